#pragma once
// Pictures of the screen taken while the program runs: the PrintScreen key, and the dumps a key
// script asks for. Both show the screen as it stands while the program waits for a key, an
// open menu or question included.
#include <string>

#include "app/command_line.h"
#include "station/world.h"

namespace kite::app {

// Where the PrintScreen key saves its pictures, inside the installation tree.
inline constexpr const char* kScreensFolder = "SCREENS";

// The screen as a PNG picture and its text rows, to the files given (an empty name writes
// none); false with a message on the standard error when one cannot be written.
bool WriteScreenFiles(station::World& w, const std::string& png, const std::string& txt);

// A key script's "<dump NAME>": NAME.png beside the --snapshot file and NAME.txt beside the
// --dump-screen file (beside the one of them given, or in the current directory). False with a
// message on the standard error when a file cannot be written.
bool DumpScreenAs(station::World& w, const Options& o, const std::string& name);

// The PrintScreen key: the screen as SCREENS\SCRNnnnn.PNG and its text rows as SCRNnnnn.TXT,
// at the first number that is free, and a one-line notice of what was saved.
void PrintScreen(station::World& w);

// Makes the keyboard's captures these two.
void InstallScreenCaptures(station::World& w, const Options& o);

}  // namespace kite::app
