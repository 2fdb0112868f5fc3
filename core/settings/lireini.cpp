/*
 * Builds the mnemonic table from the built-in texts plus the first settings file found.
 * SettingsPlaces lists the places to look, in order, and LireIni tries each one, stopping at the
 * first that is a readable regular file.
 */
#include "lireini.h"

#include "core/disk/diskfile.h"
#include "core/settings/settings.h"

#include <cstdlib>
#include <string_view>

bool FichierExiste(const files::FilePath& path) {
    return files::IsReadableRegularFile(path);
}

std::vector<files::FilePath> SettingsPlaces() {
    using files::SettingsFileName;
    std::vector<files::FilePath> places{files::ProgramFolder() / SettingsFileName,
                                        files::OwnFolderIn("XDG_CONFIG_HOME", ".config") /
                                            SettingsFileName};
    // Each absolute entry of the list, in order; none at all means /etc/xdg.
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    // An unset or empty variable falls back to /etc/xdg, and the list is split at each ':'.
    std::string_view list = dirs && *dirs ? dirs : "/etc/xdg";
    while (!list.empty()) {
        const auto colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        // Relative entries, empty ones included, are skipped: "/a::b:/c" adds places under /a and
        // /c only.
        if (entry.starts_with('/'))
            places.push_back(files::FilePath(std::string(entry)) / files::OwnFolderName /
                             SettingsFileName);
        // The last entry has no colon after it, so the whole rest of the list is removed and the
        // loop ends.
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return places;
}

files::FilePath LireIni(keycodes::MnemoTable& Mnemo) {
    // The table is filled first, so it holds the built-in texts on every return path.
    keycodes::InitMnemo(Mnemo);
    for (const files::FilePath& path : SettingsPlaces()) {
        if (!FichierExiste(path))
            continue;
        const files::ReadResult file =
            files::ReadRegularFile(path, files::MaxSettingsBytes, files::Oversize::Cut);
        if (!file.error)
            files::ApplySettings(Mnemo, file.bytes);
        // The first existing file ends the search, whether or not reading it succeeds; a read
        // error leaves the built-in texts in place.
        return path;
    }
    // An empty path means no place held a file.
    return {};
}
