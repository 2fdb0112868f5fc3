#pragma once
// A scratch folder for tests that touch real files, and the few file system
// tricks they need: a full disk, a file no one may change, another owner.

#include <string>
#include <string_view>
#include <vector>

namespace scratch {

// A new folder under the system's temporary folder, removed with all it
// holds when the object goes.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& path() const { return root; }
    std::string operator/(std::string_view name) const { return root + '/' + std::string(name); }

private:
    std::string root;
};

void Write(const std::string& path, std::string_view bytes);
// The file's bytes, or "<unreadable>".
std::string Read(const std::string& path);
// What a folder holds, hidden names included, in order.
std::vector<std::string> Names(const std::string& folder);

bool IsRoot();
// Makes a file or folder that even root may not change (chattr +i) when run
// as root, or takes away the write permission otherwise. False when the
// file system cannot do it.
bool MakeReadOnly(const std::string& path);
void MakeWritable(const std::string& path);

// A small tmpfs mounted on an empty folder, to be filled up once the files
// that must be there are written. Needs root: `mounted()` says whether it
// worked.
class FullDisk {
public:
    explicit FullDisk(const std::string& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return isMounted; }
    // Fills all that is left but `freeBytes`.
    void fill(std::size_t freeBytes = 0);

private:
    std::string where;
    bool isMounted = false;
};

} // namespace scratch
