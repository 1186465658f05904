/*
 * Hands the arguments after the program name to RunStation, whose result becomes the exit status.
 */
#include <string>
#include <vector>

#include "core/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kite::core::RunStation(args);
}
