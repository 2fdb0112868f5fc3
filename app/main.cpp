#include "commandline.h"
#include "toolkit.h"

// The command line's work needs no toolkit at all; the window loads it.
int main(int argc, char* argv[]) {
    if (commandline::WantsNoWindow(argc, argv))
        return commandline::Run(argc, argv, toolkit::MakePdf);
    return toolkit::RunWindow(argc, argv, commandline::FileToOpen(argc, argv));
}
