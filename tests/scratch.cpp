/*
 * Gives the tests real file system helpers: a temporary folder made with mkdtemp and removed
 * through shell commands, whole-file reads and writes, sorted folder listings, and ways to make a
 * path read-only or a disk full. When the effective user is root these use chattr and a tmpfs
 * mount, and otherwise plain permission bits. Every shell command goes through Run, which hides
 * all output and reports only success, and every path handed to the shell passes through Quoted
 * first.
 */
#include "scratch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scratch {

namespace {

// True only when the shell reports exit status zero, so a command that is missing, such as chattr,
// also counts as failure.
bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Single-quotes the whole path and turns each embedded quote into close, backslash-quote, reopen,
// so a'b becomes 'a'\''b'.
std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    for (char ch : path)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

} // namespace

Folder::Folder() {
    std::string name = "/tmp/varnic-test-XXXXXX";
    if (const char* tmp = std::getenv("TMPDIR"))
        name = std::string(tmp) + "/varnic-test-XXXXXX";
    // mkdtemp rewrites the XXXXXX in the buffer itself; if it fails, root stays empty and the
    // destructor does nothing.
    if (::mkdtemp(name.data()))
        root = name;
}

Folder::~Folder() {
    if (root.empty())
        return;
    // Whatever a test left unchangeable or mounted is undone first.
    Run("chattr -R -i " + Quoted(root));
    // Restores permission bits so rm can enter and empty folders that a test made read-only.
    Run("chmod -R u+rwx " + Quoted(root));
    Run("rm -rf " + Quoted(root));
}

void Write(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<unreadable>";
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRoot() {
    return ::geteuid() == 0;
}

bool MakeReadOnly(const std::string& path) {
    if (IsRoot())
        return Run("chattr +i " + Quoted(path));
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    // Folders get 0555, so they can still be listed and entered; files get 0444.
    return ::chmod(path.c_str(), S_ISDIR(info.st_mode) ? 0555 : 0444) == 0;
}

// Sets 0755 or 0644, not whatever bits the path had before MakeReadOnly.
void MakeWritable(const std::string& path) {
    if (IsRoot())
        Run("chattr -i " + Quoted(path));
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        ::chmod(path.c_str(), S_ISDIR(info.st_mode) ? 0755 : 0644);
}

FullDisk::FullDisk(const std::string& folder)
    : where(folder) {
    ::mkdir(folder.c_str(), 0755);
    // False without root or when the mount fails, so a test must check mounted() before counting
    // on a full disk.
    isMounted = IsRoot() && Run("mount -t tmpfs -o size=64k tmpfs " + Quoted(folder));
}

FullDisk::~FullDisk() {
    // A process whose current folder is on the disk keeps it busy: it is
    // then let go as soon as nothing uses it.
    if (isMounted && !Run("umount " + Quoted(where)))
        Run("umount -l " + Quoted(where));
}

void FullDisk::fill(std::size_t freeBytes) {
    const std::string filler = where + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    const std::string block(1024, 'f');
    // Writes 1 KiB blocks until the disk refuses, then single bytes to use up the last partial
    // block.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
    // Truncating gives back room for later writes; for example, a 60000-byte filler with freeBytes
    // 100 is cut to 59900, and anything larger than the file cuts it to zero.
    if (freeBytes > 0) {
        struct stat info {};
        ::stat(filler.c_str(), &info);
        ::truncate(filler.c_str(),
                   info.st_size > off_t(freeBytes) ? info.st_size - off_t(freeBytes) : 0);
    }
}

} // namespace scratch
