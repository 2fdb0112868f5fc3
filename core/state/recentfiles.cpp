#include "recentfiles.h"

#include "core/disk/diskfile.h"
#include "core/state/recoveryfolder.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace files {

namespace {

constexpr std::string_view ListName = "recent";
// Room for as many of the longest names the system opens: anything larger
// was not written by the program, and is not read.
constexpr std::size_t MaxListBytes = MaxRecentFiles * (PATH_MAX + 1);

FilePath ListFile(const FilePath& stateFolder) {
    return stateFolder / ListName;
}

// Named from the root, and still a file the editor may open: a name that is
// gone, or is now a folder or a pipe, has no place in the list.
bool IsFileStill(const std::string& name) {
    struct stat info {};
    return name.starts_with('/') && ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFull(const std::vector<FilePath>& list) {
    return list.size() >= MaxRecentFiles;
}

// After the newer ones; a file already there keeps its newer place.
void Append(std::vector<FilePath>& list, FilePath file) {
    if (!IsFull(list) && std::find(list.begin(), list.end(), file) == list.end())
        list.push_back(std::move(file));
}

// The names the bytes hold, each ended by a NUL. What follows the last NUL
// is a name cut short, and is left out.
std::vector<FilePath> ReadList(std::string_view bytes) {
    std::vector<FilePath> list;
    for (std::size_t end = bytes.find('\0'); end != std::string_view::npos && !IsFull(list);
         end = bytes.find('\0')) {
        std::string name(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
        if (IsFileStill(name))
            Append(list, FilePath(std::move(name)));
    }
    return list;
}

std::string WriteList(const std::vector<FilePath>& list) {
    std::string bytes;
    for (const FilePath& file : list) {
        bytes += file.local();
        bytes += '\0';
    }
    return bytes;
}

} // namespace

std::vector<FilePath> RecentFiles(const FilePath& stateFolder) {
    const ReadResult file = ReadRegularFile(ListFile(stateFolder), MaxListBytes, Oversize::Refuse);
    return file.error ? std::vector<FilePath>() : ReadList(file.bytes);
}

void NoteRecentFile(const FilePath& stateFolder, const FilePath& file) {
    // A NUL would end the name early, and make two of it.
    if (file.empty() || file.local().find('\0') != std::string::npos)
        return;
    std::vector<FilePath> list{AbsolutePath(file)};
    for (FilePath& kept : RecentFiles(stateFolder))
        Append(list, std::move(kept));
    if (MakeFolders(stateFolder))
        (void)ReplaceOwnFile(ListFile(stateFolder), WriteList(list));
}

} // namespace files
