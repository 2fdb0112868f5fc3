#pragma once
// The window, and the drawing of a PDF, need the toolkit; the command line's
// conversions do not. The toolkit's part of the program is a module of its
// own, loaded only when it is needed, so that a conversion starts as fast as
// a program that never heard of the toolkit. It lies beside the program in
// its build folder, and in the program's library folder once installed.

#include "core/disk/filepath.h"

#include <optional>
#include <string>
#include <vector>

namespace toolkit {

// Starts the window, with `file` to open when it is not empty; gives the
// program's exit status.
int RunWindow(int argc, char* argv[], const files::FilePath& file);

// The listing's lines as a PDF document headed with `title`; nothing when the
// module cannot be loaded, with `why` saying why.
std::optional<std::string> MakePdf(const std::vector<std::string>& lines, const std::string& title,
                                   std::string& why);

} // namespace toolkit
