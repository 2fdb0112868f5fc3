/*
 * Loads the window module once, on first need, and looks up its two entry points by name.
 * RunWindow starts the window through one, and MakePdf draws a PDF through the other. Either
 * reports the loader's reason when the module or the entry is not there.
 */
#include "toolkit.h"

#include "core/disk/diskfile.h"
#include "version.h"

#include <cstdio>

#include <dlfcn.h>
#include <unistd.h>

namespace toolkit {

namespace {

constexpr char ModuleFile[] = "libvarnic-window.so";

struct LoadedModule {
    void* handle = nullptr;
    std::string why; // when it could not be loaded
};

// The module beside the program, or where it is installed; when one is there
// but cannot be loaded (a library it needs is missing, a damaged file), the
// loader's reason.
const LoadedModule& Module() {
    // The static runs the search once, and a failure is remembered too, so later calls never retry
    // it.
    static const LoadedModule module = [] {
        const std::string here = files::ProgramFolder().local();
        LoadedModule found{nullptr, std::string(ModuleFile) + " is missing"};
        // The program's own folder is tried first, then the install folder beneath it, and the
        // first that loads wins.
        for (const std::string& folder : {here, here + "/" VARNIC_MODULE_DIR}) {
            const std::string file = folder + '/' + ModuleFile;
            if ((found.handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL)))
                return found;
            const char* error = ::dlerror();
            // A file that exists but failed to load keeps the loader's message. When no file is
            // found at either place, the reason stays that the module is missing.
            if (error && ::access(file.c_str(), F_OK) == 0)
                found.why = error;
        }
        return found;
    }();
    return module;
}

template <typename Function> Function* Entry(const char* name, std::string& why) {
    const LoadedModule& module = Module();
    if (!module.handle) {
        why = module.why;
        return nullptr;
    }
    auto* entry = reinterpret_cast<Function*>(::dlsym(module.handle, name));
    if (!entry)
        why = std::string(ModuleFile) + " has no " + name;
    return entry;
}

} // namespace

int RunWindow(int argc, char* argv[], const files::FilePath& file) {
    using Window = int(int, char**, const char*);
    std::string why;
    Window* const window = Entry<Window>("VarnicWindowMain", why);
    if (!window) {
        std::fprintf(stderr, "VarnicCodes: cannot start the window: %s\n", why.c_str());
        return 1;
    }
    // An empty path is passed as null, which the window takes as no file to open.
    return window(argc, argv, file.empty() ? nullptr : file.c_str());
}

std::optional<std::string> MakePdf(const std::vector<std::string>& lines, const std::string& title,
                                   std::string& why) {
    using Pdf = bool(const std::vector<std::string>&, const std::string&, std::string&);
    Pdf* const draw = Entry<Pdf>("VarnicDrawPdf", why);
    std::string pdf;
    if (!draw)
        return std::nullopt;
    if (!draw(lines, title, pdf)) {
        why = "the page could not be drawn";
        return std::nullopt;
    }
    return pdf;
}

} // namespace toolkit
