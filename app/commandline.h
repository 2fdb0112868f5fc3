#pragma once
// The program from a script or a file manager. Given only a file, it starts
// its window and opens the file as Open does; Qt's own window options
// (-platform, -style and the like) go to the window. Given an option of its
// own, it works without a window or a display, with the editor's own rules
// and the settings file the window would read:
//
//   VarnicCodes --to-listing IN [-o OUT] [--first-step NNN]
//   VarnicCodes --to-codes IN [-o OUT]
//   VarnicCodes --check FILE
//   VarnicCodes --pdf IN -o OUT
//
// The work is the toolkit-free core's: only --pdf, which draws, needs the
// toolkit, and is handed the listing to draw. File names are taken byte for
// byte, whatever their encoding, and so are they written in messages.
//
// Exit status: 0 done; 1 a file could not be read or written; 2 the
// arguments are wrong; 3 lines of the input were left out (listed on the
// standard output by --check, on the standard error otherwise).

#include "core/disk/filepath.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace commandline {

enum Status { Done = 0, FileError = 1, UsageError = 2, LinesLeftOut = 3 };

// True when the arguments ask for work without the window: an option that
// is not one of Qt's window options, or more than one file.
bool WantsNoWindow(int argc, char* argv[]);

// The file the window is to open, if one was named.
files::FilePath FileToOpen(int argc, char* argv[]);

// The listing's lines as a PDF document headed with `title` (a file's name,
// as bytes); nothing when it cannot be drawn, with `why` saying why.
using PdfMaker = std::function<std::optional<std::string>(
    const std::vector<std::string>& lines, const std::string& title, std::string& why)>;

// Does that work; gives the exit status.
int Run(int argc, char* argv[], const PdfMaker& pdf);

} // namespace commandline
