#pragma once
// The typed error every failing operation raises. Its number is one of the run-time error
// classes the central handler tells apart (53 file not found, 57 device I/O error, ...), so a
// platform failure is mapped onto a class where it happens.
#include <stdexcept>
#include <string>

namespace kite {

namespace errclass {
inline constexpr int kSyntax = 2;
inline constexpr int kIllegalFunction = 5;  // also an unsupported display mode
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kPrinterFault = 26;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;
inline constexpr int kPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kCommOverflow = 69;
inline constexpr int kPathNotFound = 76;
}  // namespace errclass

class KiteError : public std::runtime_error {
 public:
  KiteError(int number, const std::string& detail) : std::runtime_error(detail), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Maps an errno value of a failed system call onto the error class the operator sees.
int ClassOfErrno(int err);

}  // namespace kite
