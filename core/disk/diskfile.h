#pragma once
// Reading and writing whole files without ever blocking on a special file,
// reading more than a program can hold, or leaving a user's file damaged.
// Paths are the bytes the system uses, whatever their encoding.

#include "core/disk/filepath.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// Why a file could not be read or written, in terms the window can put into
// words in either language.
enum class FileProblem {
    None,
    NotFound,    // no such file, or a folder on the way is missing
    Denied,      // the system refused access
    NotRegular,  // a folder, a pipe, a device or a socket
    TooLarge,    // beyond what the reader takes
    DiskFull,    // no space or quota left
    ReadOnly,    // a read-only file system
    NameTooLong, // the name, or the path, is longer than the system allows
    Io,          // the disk could not be read or written
    Other,
};

struct FileError {
    FileProblem problem = FileProblem::None;
    int code = 0; // the system's error number, when there was one

    explicit operator bool() const { return problem != FileProblem::None; }
};

// The problem a system error number stands for.
FileError ErrorOf(int code);

// A listing of every position with long comments stays far below this; a
// file larger than this is not a program and is refused rather than read.
inline constexpr std::size_t MaxOpenBytes = 16u * 1024 * 1024;

struct ReadResult {
    std::string bytes;
    FileError error;
};

// What to do with a file longer than the limit.
enum class Oversize {
    Refuse, // TooLarge, nothing read
    Cut,    // its first `limit` bytes
};

// The bytes of a regular file, at most `limit` of them. Never blocks: a pipe,
// a device, a socket or a folder is refused before anything is read.
ReadResult ReadRegularFile(const FilePath& path, std::size_t limit, Oversize oversize);

// True when the path names a regular file that may be opened for reading.
bool IsReadableRegularFile(const FilePath& path);

struct SaveResult {
    FileError error;
    bool previousKept = false; // after a failure: a file of that name is left as it was
};

// Puts `bytes` in the file at `path`, or leaves the file as it was.
// - The new content is written aside and flushed to the disk, every write
//   checked, and only then takes the place of the old file; a failure leaves
//   the old file byte for byte.
// - The new file keeps the old one's owner, group and mode where the process
//   may set them; a new file gets the usual mode for new files.
// - A symbolic link is followed, so the file it names is saved.
// - A file with other hard links is rewritten in place, so that every name
//   keeps it; the content is first proven to fit the disk.
// - Anything but a regular file is refused, and so is a file that may not be
//   written.
SaveResult SaveFileSafely(const FilePath& path, std::string_view bytes);

// A file as the editor last read or wrote it, to notice that another program
// changed it since: where it lives, its size and times, and its bytes' hash.
// The modification time can be set back by any program (touch -r); the
// time of the last change to the file's inode cannot, so a write that
// leaves size and modification time as they were still moves it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modified = 0;       // nanoseconds since the epoch
    std::int64_t statusChanged = 0;  // the same, for the inode's change time
    std::uint64_t hash = 0;

    bool operator==(const FileIdentity&) const = default;
};
// The file at `path` now, which holds `bytes` (as just read or written).
FileIdentity IdentityOf(const FilePath& path, std::string_view bytes);

enum class DiskState {
    Unchanged, // the same bytes, whatever touched it
    Changed,   // other bytes, or no longer a file the editor can read
    Gone,      // no such file any more
};
// What became of the file since it was `known`. Its bytes are read again
// only when its size, either time or place on the disk moved.
DiskState StateOnDisk(const FilePath& path, const FileIdentity& known);

// Puts `bytes` in a file the program keeps for itself (in its state
// folder): a new file, made by the program and readable by the user alone,
// takes the name whole, flushed to the disk first. Whatever stood at that
// name (a symbolic link, a pipe, a file with other names) is replaced,
// never written through. A failure leaves the name as it was.
FileError ReplaceOwnFile(const FilePath& path, std::string_view bytes);

// Files being written are made beside their final name as ".varnic-XXXXXX"
// and renamed once complete. A program killed in between leaves one behind.
inline constexpr std::string_view TemporaryPrefix = ".varnic-";
// Removes the temporary files of `folder` that no running program is
// writing: those ReplaceOwnFile made and whose writer died.
void RemoveLeftoverTemporaries(const FilePath& folder);

// The folder that holds the program's own file, byte for byte.
FilePath ProgramFolder();
// The user's home folder: $HOME, or the system's record of the user.
std::string HomeFolder();
// The program's own folder in one of the desktop's base folders: in the
// folder `variable` names when it names one from the root, in `underHome`
// of the home folder otherwise ("XDG_STATE_HOME" and ".local/state" give
// ~/.local/state/varnic-codes).
FilePath OwnFolderIn(const char* variable, std::string_view underHome);
inline constexpr std::string_view OwnFolderName = "varnic-codes";

// A relative path as seen from the current folder; an absolute one as it is.
FilePath AbsolutePath(const FilePath& path);

// The same file: device and inode, following links. False when either does
// not exist.
bool SameFile(const FilePath& a, const FilePath& b);

} // namespace files
