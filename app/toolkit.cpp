#include "toolkit.h"

#include "core/disk/diskfile.h"
#include "version.h"

#include <cstdio>

#include <dlfcn.h>

namespace toolkit {

namespace {

constexpr char ModuleFile[] = "libvarnic-window.so";

void* Module() {
    static void* const module = [] {
        const std::string here = files::ProgramFolder().local();
        for (const std::string& folder : {here, here + "/" VARNIC_MODULE_DIR})
            if (void* loaded =
                    ::dlopen((folder + '/' + ModuleFile).c_str(), RTLD_LAZY | RTLD_LOCAL))
                return loaded;
        return static_cast<void*>(nullptr);
    }();
    return module;
}

template <typename Function> Function* Entry(const char* name) {
    void* module = Module();
    return module ? reinterpret_cast<Function*>(::dlsym(module, name)) : nullptr;
}

} // namespace

int RunWindow(int argc, char* argv[], const files::FilePath& file) {
    using Window = int(int, char**, const char*);
    Window* const window = Entry<Window>("VarnicWindowMain");
    if (!window) {
        std::fprintf(stderr, "VarnicCodes: cannot start the window: %s is missing\n", ModuleFile);
        return 1;
    }
    return window(argc, argv, file.empty() ? nullptr : file.c_str());
}

std::optional<std::string> MakePdf(const std::vector<std::string>& lines,
                                   const std::string& title) {
    using Pdf = bool(const std::vector<std::string>&, const std::string&, std::string&);
    Pdf* const draw = Entry<Pdf>("VarnicDrawPdf");
    std::string pdf;
    if (!draw || !draw(lines, title, pdf))
        return std::nullopt;
    return pdf;
}

} // namespace toolkit
