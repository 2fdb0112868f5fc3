#pragma once
// Where recovery files live, and who holds them. Each window keeps its
// listing in a recovery file of its own, NAME.recovery, and holds a lock on
// NAME.lock beside it for as long as it runs. The system lets the lock go
// when the program ends, however it ends: a recovery file whose lock can be
// taken belongs to a window that died, and is the one to offer back; one
// whose lock is held belongs to a window still running, and is left alone.
// The recovery file itself is replaced whole at each write (a new file put
// in its place), which is why the lock lives in a file of its own.

#include "core/disk/diskfile.h"
#include "core/state/recovery.h"

#include <optional>
#include <string_view>
#include <vector>

namespace files {

// The folder of what the program keeps for its user between runs:
// $XDG_STATE_HOME/varnic-codes, or ~/.local/state/varnic-codes when that
// variable is unset, empty or not an absolute path.
FilePath StateFolder();
// Makes the folder and any missing parent, which only the user may enter:
// what is kept there is theirs. False when the folder is not there after.
bool MakeFolders(const FilePath& folder);

// A lock on a file, held until the object goes (or the process ends).
class HeldLock {
public:
    HeldLock() = default;
    // Takes the lock without waiting; an empty lock when another holds it,
    // or when the file cannot be made.
    static HeldLock Take(const FilePath& path);
    HeldLock(HeldLock&& other) noexcept;
    HeldLock& operator=(HeldLock&& other) noexcept;
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock();

    explicit operator bool() const { return fd >= 0; }

private:
    int fd = -1;
};

// One window's recovery file, with its lock held.
class RecoverySlot {
public:
    RecoverySlot() = default;
    RecoverySlot(FilePath data, FilePath lockFile, HeldLock lock);
    // A new slot in `folder`, made with its parents (only the user may enter
    // it) if missing. Empty when the folder cannot be made or written, and
    // `why` then says why.
    static RecoverySlot Claim(const FilePath& folder, FileError* why = nullptr);

    explicit operator bool() const { return static_cast<bool>(lock); }
    const FilePath& path() const { return data; }

    // Puts the bytes in the recovery file whole, or leaves it as it was;
    // whatever stood in its place is replaced, never written through.
    FileError write(std::string_view bytes) const;
    // Removes the recovery file; the slot stays this window's.
    void discard() const;
    // Removes the recovery file and the lock file, and lets the lock go: the
    // window closed as it should.
    void release();
    // Moves a recovery file that cannot be trusted out of the way, as
    // NAME.damaged beside it, for the user to look at; lets the lock go.
    void setAside();

private:
    FilePath data;
    FilePath lockFile;
    HeldLock lock;
};

// A recovery file no running window holds, now held by the caller.
struct FoundRecovery {
    RecoverySlot slot;
    FileError error;   // when it could not be read: a link, a pipe, too large...
    RecoveryRead read; // what it holds, or why it cannot be trusted
    bool trusted() const { return !error && static_cast<bool>(read); }
};

// The recovery files of windows that died, newest first; damaged ones too,
// for the caller to set aside.
std::vector<FoundRecovery> UnclaimedRecoveries(const FilePath& folder);

// What the running windows other than `own` keep in their recovery files:
// the listings they have changed and not saved.
std::vector<RecoveryState> RunningRecoveries(const FilePath& folder, const FilePath& own);

} // namespace files
