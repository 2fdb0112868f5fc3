/*
 * Manages the recovery files of the state folder, a pair per window: NAME.recovery holds the data
 * and NAME.lock carries an flock that marks its window as running. Claim makes a unique lock file
 * and holds its lock through a HeldLock, whose descriptor releases the lock when closed, including
 * when the process ends. UnclaimedRecoveries takes the free locks of windows that are gone and
 * hands their slots to the caller, while RunningRecoveries reads the files whose lock another
 * window still holds. release and setAside remove or rename the data before dropping the lock.
 */
#include "recoveryfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

constexpr std::string_view RecoverySuffix = ".recovery";
constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view DamagedSuffix = ".damaged";

// NAME.recovery gives NAME.lock, and so on.
FilePath Beside(const FilePath& recovery, std::string_view suffix) {
    const std::string& data = recovery.local();
    // Expects a name ending in the recovery suffix; every caller passes one found by that suffix
    // or built with it.
    return FilePath(data.substr(0, data.size() - RecoverySuffix.size()) + std::string(suffix));
}

// The recovery files of the folder, whoever holds them.
std::vector<FilePath> RecoveryFiles(const FilePath& folder) {
    std::vector<FilePath> found;
    // The directory is closed on every return.
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), &::closedir);
    if (!entries)
        return found;
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string_view name = entry->d_name;
        // A bare ".recovery" is skipped, since it would give an empty NAME.
        if (name.size() > RecoverySuffix.size() && name.ends_with(RecoverySuffix))
            found.push_back(folder / name);
    }
    return found;
}

// A recovery file is the program's own, in a folder only the user enters: a
// link or anything but a regular file there was put by someone else, and is
// not followed.
ReadResult ReadRecoveryFile(const FilePath& path) {
    struct stat info {};
    // lstat reports a link as a link, so the type check below does not follow it.
    if (::lstat(path.c_str(), &info) != 0)
        return {{}, ErrorOf(errno)};
    if (!S_ISREG(info.st_mode))
        return {{}, {FileProblem::NotRegular, 0}};
    return ReadRegularFile(path, MaxRecoveryBytes, Oversize::Refuse);
}

} // namespace

FilePath StateFolder() {
    return OwnFolderIn("XDG_STATE_HOME", ".local/state");
}

bool MakeFolders(const FilePath& folder) {
    const std::string& path = folder.local();
    struct stat info {};
    // An existing path counts only when it is a folder.
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const auto slash = path.rfind('/');
    // Parents are made first: /a/b/c makes /a, then /a/b, then /a/b/c; slash > 0 stops before the
    // root.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(FilePath(path.substr(0, slash))))
        return false;
    // EEXIST covers another process making the folder between stat and mkdir.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// ---- HeldLock ------------------------------------------------------------------

HeldLock HeldLock::Take(const FilePath& path) {
    HeldLock held;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return held;
    // Fails at once instead of waiting when another window holds the lock; this failure is how a
    // running window is recognised.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return held;
    }
    held.fd = fd;
    return held;
}

HeldLock::HeldLock(HeldLock&& other) noexcept
    : fd(std::exchange(other.fd, -1)) {}

// Closing the old descriptor drops the lock it held.
HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

HeldLock::~HeldLock() {
    if (fd >= 0)
        ::close(fd);
}

// ---- RecoverySlot ----------------------------------------------------------------

RecoverySlot::RecoverySlot(FilePath data, FilePath lockFile, HeldLock lock)
    : data(std::move(data))
    , lockFile(std::move(lockFile))
    , lock(std::move(lock)) {}

RecoverySlot RecoverySlot::Claim(const FilePath& folder, FileError* why) {
    // errno is read when fail runs, so it must be called before any later system call changes it,
    // as at the unlink below.
    const auto fail = [why]() -> RecoverySlot {
        if (why)
            *why = ErrorOf(errno);
        return {};
    };
    if (!MakeFolders(folder))
        return fail();
    std::string name = folder.local() + "/window-XXXXXX" + std::string(LockSuffix);
    // mkstemps makes a fresh file with a unique name, keeping the suffix of the given length after
    // the replaced characters.
    const int fd = ::mkstemps(name.data(), static_cast<int>(LockSuffix.size()));
    if (fd < 0)
        return fail();
    ::close(fd);
    const FilePath lockFile(name);
    HeldLock lock = HeldLock::Take(lockFile);
    if (!lock) {
        RecoverySlot none = fail();
        ::unlink(lockFile.c_str());
        return none;
    }
    const std::string data =
        name.substr(0, name.size() - LockSuffix.size()) + std::string(RecoverySuffix);
    return {FilePath(data), lockFile, std::move(lock)};
}

FileError RecoverySlot::write(std::string_view bytes) const {
    return ReplaceOwnFile(data, bytes);
}

void RecoverySlot::discard() const {
    ::unlink(data.c_str());
}

// The recovery file goes first: a program that looks meanwhile and takes
// the lock once it is free finds no file to offer.
void RecoverySlot::release() {
    // The lock is moved out below, so a second call does nothing.
    if (!lock)
        return;
    ::unlink(data.c_str());
    ::unlink(lockFile.c_str());
    lock = HeldLock();
}

void RecoverySlot::setAside() {
    if (!lock)
        return;
    ::rename(data.c_str(), Beside(data, DamagedSuffix).c_str());
    ::unlink(lockFile.c_str());
    lock = HeldLock();
}

// ---- Looking -------------------------------------------------------------------

std::vector<FoundRecovery> UnclaimedRecoveries(const FilePath& folder) {
    std::vector<FoundRecovery> found;
    for (const FilePath& data : RecoveryFiles(folder)) {
        const FilePath lockFile = Beside(data, LockSuffix);
        // Taking the lock means no window holds this file; the slot keeps the lock, so the caller
        // now owns the pair.
        HeldLock lock = HeldLock::Take(lockFile);
        if (!lock)
            continue; // its window runs
        FoundRecovery recovery{RecoverySlot(data, lockFile, std::move(lock)), {}, {}};
        const ReadResult file = ReadRecoveryFile(data);
        if (file.error)
            recovery.error = file.error;
        else
            recovery.read = ReadRecovery(file.bytes);
        found.push_back(std::move(recovery));
    }
    // Newest first; a file that was not read or was refused counts as changed at 0, and the stable
    // sort keeps the folder order among equal times.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundRecovery& a, const FoundRecovery& b) {
                         return a.read.state.changedAt > b.read.state.changedAt;
                     });
    return found;
}

std::vector<RecoveryState> RunningRecoveries(const FilePath& folder, const FilePath& own) {
    std::vector<RecoveryState> running;
    for (const FilePath& data : RecoveryFiles(folder)) {
        // A lock taken here is released at once when the temporary ends, leaving a gone window's
        // files for UnclaimedRecoveries.
        if (data == own || HeldLock::Take(Beside(data, LockSuffix)))
            continue; // ours, or its window is gone
        const ReadResult file = ReadRecoveryFile(data);
        if (file.error)
            continue;
        // Only files that read whole are offered.
        if (RecoveryRead read = ReadRecovery(file.bytes))
            running.push_back(std::move(read.state));
    }
    return running;
}

} // namespace files
