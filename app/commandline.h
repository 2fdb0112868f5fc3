#pragma once
// The program from a script or a file manager. Given only a file, it starts
// its window and opens the file as Open does. Given options, it works
// without a window or a display, with the editor's own rules and the
// settings file beside the program:
//
//   VarnicCodes --to-listing IN [-o OUT] [--first-step NNN]
//   VarnicCodes --to-codes IN [-o OUT]
//   VarnicCodes --check FILE
//   VarnicCodes --pdf IN -o OUT
//
// Exit status: 0 done; 1 a file could not be read or written; 2 the
// arguments are wrong; 3 lines of the input were left out (listed on the
// standard output by --check, on the standard error otherwise).

#include <QString>
#include <QStringList>

namespace commandline {

enum Status { Done = 0, FileError = 1, UsageError = 2, LinesLeftOut = 3 };

// The arguments as text: each as UTF-8 when it is, else as Latin-1, so that
// a file name from an older system still finds its file.
QStringList Arguments(int argc, char* argv[]);

// True when the arguments ask for work without the window: any option.
bool WantsNoWindow(const QStringList& arguments);

// Does that work, making the application it needs; gives the exit status.
// `arguments` are argv's, as Arguments gives them.
int Run(int argc, char* argv[], const QStringList& arguments);

// The file the window is to open, if one was named.
QString FileToOpen(const QStringList& arguments);

} // namespace commandline
