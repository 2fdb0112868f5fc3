#include "diskfile.h"

#include "core/disk/hash.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// A file descriptor that is closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool valid() const { return fd >= 0; }
    int get() const { return fd; }
    // Closes it now. Some file systems report a failed write only here, so
    // the answer counts: 0, or the error number.
    int close() {
        const int result = ::close(std::exchange(fd, -1));
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd;
};

// Opens without waiting: a pipe with no writer would otherwise hold the
// program for good.
Descriptor OpenForReading(const FilePath& path) {
    return Descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

// Writes every byte at `offset` onwards: 0, or the error number.
int WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return 0;
}

// Reads to the end, or until more than `limit` bytes have come: 0, or the
// error number.
int ReadAtMost(int fd, std::size_t limit, std::string& bytes) {
    constexpr std::size_t Chunk = 64 * 1024;
    while (bytes.size() <= limit) {
        const std::size_t at = bytes.size();
        bytes.resize(at + std::min(Chunk, limit + 1 - at));
        const ssize_t got = ::read(fd, bytes.data() + at, bytes.size() - at);
        if (got < 0) {
            bytes.resize(at);
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    return 0;
}

// The file a path leads to once every symbolic link is followed, or the path
// itself when it leads nowhere yet.
FilePath Resolved(const FilePath& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? FilePath(real.get()) : path;
}

// What a new file gets: read and write for everyone, less the user's mask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Best effort: the rename itself reaches the disk.
void SyncFolder(const FilePath& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// The owner, group and mode a saved file takes.
struct Identity {
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool keepOwner; // a file existed: try to keep its owner and group
};

Identity IdentityOf(const struct stat& old, bool keepOwner) {
    return {old.st_uid, old.st_gid, static_cast<mode_t>(old.st_mode & 07777), keepOwner};
}

// The pattern of a temporary file's name in `folder`, for mkostemp.
std::string TemporaryIn(const FilePath& folder) {
    return (folder / TemporaryPrefix).local() + "XXXXXX";
}

// Writes `bytes` to a new file in `folder`, flushed to the disk and closed,
// and tells its name. Leaves nothing behind on failure. The temporary name is
// short, so that it fits wherever the final name does.
FileError WriteAside(const FilePath& folder, std::string_view bytes, const Identity& identity,
                     std::string& written) {
    std::string name = TemporaryIn(folder);
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.valid())
        return ErrorOf(errno);
    const auto fail = [&name](int code) {
        ::unlink(name.c_str());
        return ErrorOf(code);
    };
    if (const int code = WriteAllAt(fd.get(), bytes, 0))
        return fail(code);
    // Owner first: changing it may clear the set-id bits of the mode. Where
    // the process may not give the file away, it stays the process's own.
    if (identity.keepOwner)
        (void)::fchown(fd.get(), identity.owner, identity.group);
    if (::fchmod(fd.get(), identity.mode) != 0)
        return fail(errno);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (const int code = fd.close())
        return fail(code);
    written = std::move(name);
    return {};
}

// A file with several names is rewritten in place so that all of them keep
// it. The new content is first written aside, which proves that the disk
// holds it; if the rewrite fails all the same, the old content is put back.
SaveResult RewriteInPlace(const FilePath& target, std::string_view bytes, const struct stat& old) {
    std::string probe;
    if (const FileError error = WriteAside(target.folder(), bytes, IdentityOf(old, false), probe))
        return {error, true};
    ::unlink(probe.c_str());

    const ReadResult previous =
        ReadRegularFile(target, static_cast<std::size_t>(old.st_size), Oversize::Cut);
    if (previous.error)
        return {previous.error, true};
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid())
        return {ErrorOf(errno), true};
    const auto replaceWith = [&fd](std::string_view content) {
        if (const int code = WriteAllAt(fd.get(), content, 0))
            return code;
        if (::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0)
            return errno;
        return ::fsync(fd.get()) == 0 ? 0 : errno;
    };
    if (const int code = replaceWith(bytes)) {
        const bool restored = replaceWith(previous.bytes) == 0;
        return {ErrorOf(code), restored};
    }
    if (const int code = fd.close())
        return {ErrorOf(code), false};
    return {};
}

} // namespace

FileError ErrorOf(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return {FileProblem::NotFound, code};
    case EACCES:
    case EPERM:
        return {FileProblem::Denied, code};
    case EISDIR:
        return {FileProblem::NotRegular, code};
    case ENOSPC:
    case EDQUOT:
        return {FileProblem::DiskFull, code};
    case EROFS:
        return {FileProblem::ReadOnly, code};
    case ENAMETOOLONG:
        return {FileProblem::NameTooLong, code};
    case EIO:
        return {FileProblem::Io, code};
    default:
        return {FileProblem::Other, code};
    }
}

ReadResult ReadRegularFile(const FilePath& path, std::size_t limit, Oversize oversize) {
    ReadResult result;
    const Descriptor fd = OpenForReading(path);
    if (!fd.valid()) {
        result.error = ErrorOf(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = ErrorOf(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = {FileProblem::NotRegular, 0};
        return result;
    }
    const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    if (oversize == Oversize::Refuse && size > limit) {
        result.error = {FileProblem::TooLarge, 0};
        return result;
    }
    // The size may have changed since, or be unknown (files of /proc say 0).
    result.bytes.reserve(std::min(size, limit) + 1);
    if (const int code = ReadAtMost(fd.get(), limit, result.bytes)) {
        result.bytes.clear();
        result.error = ErrorOf(code);
        return result;
    }
    if (result.bytes.size() > limit) {
        if (oversize == Oversize::Refuse) {
            result.bytes = std::string();
            result.error = {FileProblem::TooLarge, 0};
        } else {
            result.bytes.resize(limit);
        }
    }
    return result;
}

bool IsReadableRegularFile(const FilePath& path) {
    if (path.empty())
        return false;
    const Descriptor fd = OpenForReading(path);
    struct stat info {};
    return fd.valid() && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
}

SaveResult SaveFileSafely(const FilePath& path, std::string_view bytes) {
    const FilePath target = Resolved(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (!existed && errno != ENOENT)
        return {ErrorOf(errno), false};
    if (existed && !S_ISREG(old.st_mode))
        return {{FileProblem::NotRegular, 0}, true};
    // A file its owner made read-only is not replaced behind their back,
    // although its folder would allow it.
    if (existed && ::access(target.c_str(), W_OK) != 0)
        return {ErrorOf(errno), true};
    if (existed && old.st_nlink > 1)
        return RewriteInPlace(target, bytes, old);

    const Identity identity =
        existed ? IdentityOf(old, true) : Identity{0, 0, NewFileMode(), false};
    const FilePath folder = target.folder();
    std::string written;
    if (const FileError error = WriteAside(folder, bytes, identity, written))
        return {error, existed};
    if (::rename(written.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(written.c_str());
        return {ErrorOf(code), existed};
    }
    SyncFolder(folder);
    return {};
}

FileError ReplaceOwnFile(const FilePath& path, std::string_view bytes) {
    std::string name = TemporaryIn(path.folder());
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC)); // the user's alone: mode 0600
    if (!fd.valid())
        return ErrorOf(errno);
    // Held until the file has its name: a temporary found unlocked was left
    // by a writer that died (RemoveLeftoverTemporaries).
    (void)::flock(fd.get(), LOCK_EX | LOCK_NB);
    const auto fail = [&name](int code) {
        ::unlink(name.c_str());
        return ErrorOf(code);
    };
    if (const int code = WriteAllAt(fd.get(), bytes, 0))
        return fail(code);
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    // A rename replaces the entry itself, whatever it is: a link is not
    // followed, a file with other names keeps its content under them.
    if (::rename(name.c_str(), path.c_str()) != 0)
        return fail(errno);
    SyncFolder(path.folder());
    return {};
}

void RemoveLeftoverTemporaries(const FilePath& folder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), &::closedir);
    if (!entries)
        return;
    const std::size_t nameSize = TemporaryPrefix.size() + 6;
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string_view name = entry->d_name;
        if (name.size() != nameSize || !name.starts_with(TemporaryPrefix))
            continue;
        const FilePath file = folder / name;
        const Descriptor fd(
            ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat info {};
        if (fd.valid() && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(file.c_str());
    }
}

namespace {

std::int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity FromStat(const struct stat& info, std::uint64_t hash) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), Nanoseconds(info.st_mtim),
            Nanoseconds(info.st_ctim), hash};
}

} // namespace

FileIdentity IdentityOf(const FilePath& path, std::string_view bytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return FromStat(info, ContentHash(bytes));
}

DiskState StateOnDisk(const FilePath& path, const FileIdentity& known) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? DiskState::Gone : DiskState::Changed;
    if (FromStat(info, known.hash) == known)
        return DiskState::Unchanged;
    const ReadResult now = ReadRegularFile(path, MaxOpenBytes, Oversize::Refuse);
    return !now.error && ContentHash(now.bytes) == known.hash ? DiskState::Unchanged
                                                              : DiskState::Changed;
}

FilePath ProgramFolder() {
    std::string program(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
    if (length <= 0 || std::size_t(length) >= program.size())
        return FilePath(".");
    program.resize(std::size_t(length));
    return FilePath(program).folder();
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

FilePath OwnFolderIn(const char* variable, std::string_view underHome) {
    const char* base = std::getenv(variable);
    const FilePath folder(base && *base == '/' ? std::string(base)
                                               : HomeFolder() + '/' + std::string(underHome));
    return folder / OwnFolderName;
}

FilePath AbsolutePath(const FilePath& path) {
    if (path.local().starts_with('/'))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
    return here ? FilePath(here.get()) / path.local() : path;
}

bool SameFile(const FilePath& a, const FilePath& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace files
