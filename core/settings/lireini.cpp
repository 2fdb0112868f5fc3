#include "lireini.h"

#include "core/disk/diskfile.h"
#include "core/settings/settings.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view ProgramFolderName = "varnic-codes";

// An absolute folder from the variable, or the default.
std::string FolderFrom(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    return value && *value == '/' ? std::string(value) : fallback;
}

files::FilePath In(const std::string& folder) {
    return files::FilePath(folder + '/' + std::string(ProgramFolderName) + '/' +
                           std::string(files::SettingsFileName));
}

} // namespace

bool FichierExiste(const files::FilePath& path) {
    return files::IsReadableRegularFile(path);
}

std::vector<files::FilePath> SettingsPlaces() {
    std::vector<files::FilePath> places{files::FilePath(files::ProgramFolder().local() + '/' +
                                                        std::string(files::SettingsFileName))};
    places.push_back(In(FolderFrom("XDG_CONFIG_HOME", files::HomeFolder() + "/.config")));
    // Each absolute entry of the list, in order; none at all means /etc/xdg.
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string_view list = dirs && *dirs ? dirs : "/etc/xdg";
    while (!list.empty()) {
        const auto colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (entry.starts_with('/'))
            places.push_back(In(std::string(entry)));
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return places;
}

files::FilePath LireIni(keycodes::MnemoTable& Mnemo) {
    keycodes::InitMnemo(Mnemo);
    for (const files::FilePath& path : SettingsPlaces()) {
        if (!FichierExiste(path))
            continue;
        const files::ReadResult file =
            files::ReadRegularFile(path, files::MaxSettingsBytes, files::Oversize::Cut);
        if (!file.error)
            files::ApplySettings(Mnemo, file.bytes);
        return path;
    }
    return {};
}
