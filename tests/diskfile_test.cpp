// Reading and writing whole files against what a hostile file system offers:
// pipes, devices, folders, huge files, a full disk, links, other owners.

#include "core/disk/diskfile.h"
#include "scratch.h"
#include "watchdog.h"

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using files::FileProblem;
using files::Oversize;

namespace {

// One row of the read table. make builds the file inside a fresh scratch folder and returns the
// path to read. limit and oversize go to ReadRegularFile unchanged. problem and bytes are the
// expected result. Every refusing row expects empty bytes, so a read that reports a problem but
// still hands back data fails its row.
struct ReadCase {
    const char* name;
    std::function<std::string(const scratch::Folder&)> make; // gives the path to read
    std::size_t limit;
    Oversize oversize;
    FileProblem problem;
    std::string bytes;
};

// Each row gets its own folder, so no row sees another row's files. Every row also checks
// IsReadableRegularFile: it must be true exactly when the read gave None or TooLarge. A file over
// the limit is still a readable regular file; only ReadRegularFile turns it down.
TEST(ReadRegularFile, TakesRegularFilesOnlyAndNeverWaits) {
    const ReadCase cases[] = {
        {"regular file",
         [](const scratch::Folder& f) {
             // The CRLF endings must come back byte for byte, with no translation.
             scratch::Write(f / "a", "000 42 STO\r\n");
             return f / "a";
         },
         100, Oversize::Refuse, FileProblem::None, "000 42 STO\r\n"},
        {"empty file",
         [](const scratch::Folder& f) {
             // Empty is not an error: no problem and no bytes.
             scratch::Write(f / "a", "");
             return f / "a";
         },
         100, Oversize::Refuse, FileProblem::None, ""},
        {"exactly the limit",
         [](const scratch::Folder& f) {
             // Five bytes with a limit of 5 are taken whole, so the limit is inclusive. The next
             // row's six bytes are refused.
             scratch::Write(f / "a", "12345");
             return f / "a";
         },
         5, Oversize::Refuse, FileProblem::None, "12345"},
        {"one byte over the limit",
         [](const scratch::Folder& f) {
             // Under Refuse, one byte over gives TooLarge and no partial content.
             scratch::Write(f / "a", "123456");
             return f / "a";
         },
         5, Oversize::Refuse, FileProblem::TooLarge, ""},
        {"cut at the limit",
         [](const scratch::Folder& f) {
             // The same six bytes under Cut give the first five ("12345") and no problem.
             scratch::Write(f / "a", "123456");
             return f / "a";
         },
         5, Oversize::Cut, FileProblem::None, "12345"},
        {"pipe with no writer",
         [](const scratch::Folder& f) {
             ::mkfifo((f / "p").c_str(), 0644);
             // On POSIX, opening a FIFO for reading blocks until a writer opens it. The reader
             // must therefore turn the pipe down as NotRegular rather than wait on it.
             return f / "p";
         },
         100, Oversize::Refuse, FileProblem::NotRegular, ""},
        {"link to /dev/zero",
         [](const scratch::Folder& f) {
             ::symlink("/dev/zero", (f / "z").c_str());
             // A link to an endless device is refused even under Cut, which would otherwise accept
             // the first limit bytes of it. The link is followed, and the device, not the link,
             // decides the case.
             return f / "z";
         },
         100, Oversize::Cut, FileProblem::NotRegular, ""},
        {"folder", [](const scratch::Folder& f) { return f.path(); }, 100, Oversize::Refuse,
         FileProblem::NotRegular, ""},
        {"missing file", [](const scratch::Folder& f) { return f / "none"; }, 100, Oversize::Refuse,
         FileProblem::NotFound, ""},
        {"sparse file far past the limit",
         [](const scratch::Folder& f) {
             // The file is made empty, then extended to 1 << 34 bytes (16 GiB) with truncate,
             // which allocates no blocks. The result must be TooLarge, decided from the size
             // without reading 16 GiB.
             scratch::Write(f / "big", "");
             ::truncate((f / "big").c_str(), 1L << 34); // 16 GiB, no block used
             return f / "big";
         },
         files::MaxOpenBytes, Oversize::Refuse, FileProblem::TooLarge, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const scratch::Folder folder;
        // The path comes from the row's maker, called inside this row's own folder.
        const std::string path = c.make(folder);
        // Made after the file is set up, so its scope covers only the read and the check below.
        const Watchdog watch(std::string("reading a ") + c.name);
        const files::ReadResult read =
            files::ReadRegularFile(files::FilePath(path), c.limit, c.oversize);
        EXPECT_EQ(read.error.problem, c.problem);
        EXPECT_EQ(read.bytes, c.bytes);
        // Readable means regular and present. TooLarge still counts as readable, while NotRegular
        // and NotFound do not.
        EXPECT_EQ(files::IsReadableRegularFile(files::FilePath(path)),
                  c.problem == FileProblem::None || c.problem == FileProblem::TooLarge);
    }
    // A default-constructed FilePath is never a readable file.
    EXPECT_FALSE(files::IsReadableRegularFile(files::FilePath()));
}

// ---- Saving -----------------------------------------------------------------

class SaveFileSafely : public ::testing::Test {
protected:
    // Declared before target, because target's initializer uses folder and members are built in
    // declaration order.
    scratch::Folder folder;
    const std::string target = folder / "prog.lst";
    // Twelve bytes. New is twenty-four, so saving Old over New later tests shrinking.
    static constexpr std::string_view Old = "000 42 STO\r\n";
    static constexpr std::string_view New = "000 85 +  \r\n001 91 R/S\r\n";
};

// The umask is pinned to 022 around the save only, and then restored. This makes the expected mode
// independent of the environment the test runs in.
TEST_F(SaveFileSafely, ANewFileGetsTheUsualMode) {
    const mode_t mask = ::umask(022);
    const files::SaveResult saved = files::SaveFileSafely(files::FilePath(target), New);
    ::umask(mask);
    EXPECT_FALSE(saved.error);
    EXPECT_EQ(scratch::Read(target), New);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // Only the permission bits are compared, not the file type bits.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A replaced file keeps its earlier permission bits. When running as root it also keeps an owner
// and group given away beforehand.
TEST_F(SaveFileSafely, ReplacingKeepsModeOwnerAndGroup) {
    scratch::Write(target, Old);
    ::chmod(target.c_str(), 0640);
    // Without root, the owner and group checks are skipped and only the mode is tested.
    const bool giveAway = scratch::IsRoot(); // only root may give a file to another user
    if (giveAway) {
        // 65534 is used only as an id different from the test's own user.
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }
    ASSERT_FALSE(files::SaveFileSafely(files::FilePath(target), New).error);
    EXPECT_EQ(scratch::Read(target), New);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // Masking with 07777 also takes in the setuid, setgid and sticky bits, so any extra special
    // bit fails the check.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (giveAway) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }
    // Nothing is left beside it.
    EXPECT_EQ(scratch::Names(folder.path()), std::vector<std::string>{"prog.lst"});
}

// Saving through a symbolic link writes the file it points to. lstat then confirms that the link
// itself is still a link and was not replaced by a regular file.
TEST_F(SaveFileSafely, ALinkIsFollowedAndStays) {
    scratch::Write(target, Old);
    const std::string link = folder / "link.lst";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_FALSE(files::SaveFileSafely(files::FilePath(link), New).error);
    EXPECT_EQ(scratch::Read(target), New);
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// Two names share one inode. After the save both show the new bytes and SameFile still holds, so
// the shared file was rewritten rather than one name being pointed at a new file.
TEST_F(SaveFileSafely, EveryHardLinkKeepsTheFile) {
    scratch::Write(target, Old);
    const std::string other = folder / "other.lst";
    ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
    ASSERT_FALSE(files::SaveFileSafely(files::FilePath(target), New).error);
    EXPECT_EQ(scratch::Read(target), New);
    EXPECT_EQ(scratch::Read(other), New);
    EXPECT_TRUE(files::SameFile(files::FilePath(target), files::FilePath(other)));
    // Shorter content leaves no tail of the longer one.
    ASSERT_FALSE(files::SaveFileSafely(files::FilePath(other), Old).error);
    EXPECT_EQ(scratch::Read(target), Old);
}

// One row of the refusal table. previousKept is whether the result reports an earlier file at the
// target as left intact. Rows where nothing stood at the name expect false.
struct RefusedCase {
    const char* name;
    std::function<std::string(const scratch::Folder&)> make; // gives the target
    FileProblem problem;
    bool previousKept;
};

// Every row is refused with a specific problem. A fresh folder per row keeps the pipe, link and
// folder cases apart.
TEST(SaveFileSafelyRefuses, WhatIsNotARegularWritableFile) {
    const RefusedCase cases[] = {
        {"pipe",
         [](const scratch::Folder& f) {
             ::mkfifo((f / "p").c_str(), 0644);
             // Opening a FIFO for writing with no reader blocks on POSIX, so this must be refused
             // as NotRegular without hanging.
             return f / "p";
         },
         FileProblem::NotRegular, true},
        {"link to a device",
         [](const scratch::Folder& f) {
             ::symlink("/dev/null", (f / "n").c_str());
             // A link to /dev/null is followed and refused because its target is a device.
             return f / "n";
         },
         FileProblem::NotRegular, true},
        {"folder", [](const scratch::Folder& f) { return f.path(); }, FileProblem::NotRegular,
         true},
        {"missing folder", [](const scratch::Folder& f) { return f / "none/prog.lst"; },
         FileProblem::NotFound, false},
        {"name longer than the system allows",
         [](const scratch::Folder& f) { return f / std::string(300, 'n'); },
         FileProblem::NameTooLong, false},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const scratch::Folder folder;
        const std::string target = c.make(folder);
        const Watchdog watch(std::string("saving to a ") + c.name);
        // The same short payload is used for every row. Only the problem and previousKept are
        // compared.
        const files::SaveResult saved = files::SaveFileSafely(files::FilePath(target), "42\r\n");
        EXPECT_EQ(saved.error.problem, c.problem);
        EXPECT_EQ(saved.previousKept, c.previousKept);
    }
}

// The old content must survive a refused save, and the result must say so.
TEST_F(SaveFileSafely, AReadOnlyFileStaysAsItWas) {
    scratch::Write(target, Old);
    // MakeReadOnly reports false when the mode change would not make writing fail here, and the
    // test is skipped then.
    if (!scratch::MakeReadOnly(target))
        GTEST_SKIP() << "this file system cannot make a file read-only";
    const files::SaveResult saved = files::SaveFileSafely(files::FilePath(target), New);
    EXPECT_EQ(saved.error.problem, FileProblem::Denied);
    EXPECT_TRUE(saved.previousKept);
    EXPECT_EQ(scratch::Read(target), Old);
}

// old.lst holds 3000 bytes and the save tries to write 20000. With 0 and then 8192 bytes free,
// neither fits, so both attempts must fail the same way.
TEST_F(SaveFileSafely, AFullDiskLeavesTheOldFileByteForByte) {
    const std::string disk = folder / "disk";
    scratch::FullDisk full(disk);
    if (!full.mounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const std::string old = disk + "/old.lst";
    const std::string oldBytes(3000, 'o');
    scratch::Write(old, oldBytes);
    const std::string bigger(20000, 'n');
    for (const std::size_t room : {std::size_t(0), std::size_t(8192)}) {
        SCOPED_TRACE(room);
        // Fills the small disk until only room bytes remain. A partial write can get as far as
        // that room and no further.
        full.fill(room);
        const files::SaveResult saved = files::SaveFileSafely(files::FilePath(old), bigger);
        EXPECT_EQ(saved.error.problem, FileProblem::DiskFull);
        EXPECT_TRUE(saved.previousKept);
        EXPECT_EQ(scratch::Read(old), oldBytes);
        // Only the filler and the old file remain, so any partly written temporary was removed
        // after the failure.
        EXPECT_EQ(scratch::Names(disk), (std::vector<std::string>{"filler", "old.lst"}));
    }
    // A file with a second name is rewritten in place; the disk still says no.
    ASSERT_EQ(::link(old.c_str(), (disk + "/twin.lst").c_str()), 0);
    const files::SaveResult saved = files::SaveFileSafely(files::FilePath(old), bigger);
    EXPECT_EQ(saved.error.problem, FileProblem::DiskFull);
    EXPECT_EQ(scratch::Read(old), oldBytes);
}

// ---- The program's own files ---------------------------------------------

struct OwnFileCase {
    // make puts something at place, possibly involving precious. It returns false when its system
    // call fails, and the ASSERT in the loop then stops the test.
    const char* name;
    std::function<bool(const std::string& place, const std::string& precious)> make;
    FileProblem problem;
};

// Whatever stands in the place of one of the program's own files is
// replaced by a new file, the user's alone; nothing is written through it.
TEST(ReplaceOwnFile, NeverWritesThroughWhatStandsInItsPlace) {
    // Only a folder standing at the place is refused. Links, a second hard name, a device link and
    // a pipe are all removed and replaced by a new regular file.
    const OwnFileCase cases[] = {
        {"nothing yet", [](const std::string&, const std::string&) { return true; },
         FileProblem::None},
        {"its own file", [](const std::string& place, const std::string&) {
             scratch::Write(place, "old");
             return true;
         },
         FileProblem::None},
        {"a link to a precious file",
         [](const std::string& place, const std::string& precious) {
             return ::symlink(precious.c_str(), place.c_str()) == 0;
         },
         FileProblem::None},
        {"a second name of a precious file",
         [](const std::string& place, const std::string& precious) {
             return ::link(precious.c_str(), place.c_str()) == 0;
         },
         FileProblem::None},
        {"a link to a device",
         [](const std::string& place, const std::string&) {
             return ::symlink("/dev/zero", place.c_str()) == 0;
         },
         FileProblem::None},
        {"a pipe",
         [](const std::string& place, const std::string&) {
             return ::mkfifo(place.c_str(), 0600) == 0;
         },
         FileProblem::None},
        {"a folder",
         [](const std::string& place, const std::string&) {
             return ::mkdir(place.c_str(), 0700) == 0;
         },
         FileProblem::NotRegular},
    };
    // For each row the precious file must keep its bytes. That shows nothing was written through a
    // link or a shared inode.
    for (const OwnFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const scratch::Folder folder;
        const std::string place = folder / "state";
        const std::string precious = folder / "precious.lst";
        scratch::Write(precious, "000 42 STO\r\n");
        ASSERT_TRUE(c.make(place, precious));
        const Watchdog watch(c.name);
        EXPECT_EQ(files::ReplaceOwnFile(files::FilePath(place), "kept").problem, c.problem);
        EXPECT_EQ(scratch::Read(precious), "000 42 STO\r\n");
        struct stat info {};
        // lstat examines the name itself, so a link still at the place would show as a link and
        // fail S_ISREG.
        ASSERT_EQ(::lstat(place.c_str(), &info), 0);
        if (c.problem == FileProblem::None) {
            EXPECT_TRUE(S_ISREG(info.st_mode));
            // One link means the place is no longer a second name of precious.
            EXPECT_EQ(info.st_nlink, 1u);
            // The program's own file is private to the user: mode 0600, whatever stood there
            // before.
            EXPECT_EQ(info.st_mode & 0777, 0600u);
            EXPECT_EQ(scratch::Read(place), "kept");
        }
        // Nothing is left beside it.
        EXPECT_EQ(scratch::Names(folder.path()),
                  (std::vector<std::string>{"precious.lst", "state"}));
    }
}

// A temporary file whose writer died is removed; one being written stays.
TEST(RemoveLeftoverTemporaries, TakesOnlyWhatNoWriterHolds) {
    // Five entries are set up and only dead may go. live is locked, .varnic-elsewhere has a
    // different suffix shape, .varnic-Link00 is a symbolic link, and recent lacks the prefix.
    const scratch::Folder folder;
    const std::string dead = folder / ".varnic-AbC123";
    const std::string live = folder / ".varnic-XyZ789";
    scratch::Write(dead, "half a list");
    scratch::Write(live, "being written");
    scratch::Write(folder / ".varnic-elsewhere", "not ours: another name");
    scratch::Write(folder / "recent", "kept");
    ::symlink("/dev/zero", (folder / ".varnic-Link00").c_str());
    // flock needs no write access, so a read-only descriptor is enough to hold the exclusive lock,
    // standing in for a live writer.
    const int writer = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    files::RemoveLeftoverTemporaries(files::FilePath(folder.path()));
    ::close(writer);
    // Of the five names, only .varnic-AbC123 is gone.
    EXPECT_EQ(scratch::Names(folder.path()),
              (std::vector<std::string>{".varnic-Link00", ".varnic-XyZ789", ".varnic-elsewhere",
                                        "recent"}));
}

// ---- What became of a file since the editor read or wrote it ----------------

struct DiskCase {
    // meanwhile changes the file after IdentityOf recorded it. state is what StateOnDisk must then
    // report.
    const char* name;
    std::function<void(const std::string&)> meanwhile; // done to the file since
    files::DiskState state;
};

// Unchanged bytes count as Unchanged, even after a new modification time or a new inode. Any
// change to the bytes counts as Changed, even at the same size with the modification time put
// back.
TEST(StateOnDisk, TellsChangedBytesFromATouch) {
    const DiskCase cases[] = {
        {"left alone", [](const std::string&) {}, files::DiskState::Unchanged},
        {"touched, the same bytes",
         [](const std::string& path) {
             // Rewriting the same bytes and touching the file moves the modification time but
             // leaves the content alone.
             scratch::Write(path, "000 42 STO\r\n");
             ::utime(path.c_str(), nullptr);
         },
         files::DiskState::Unchanged},
        {"replaced by a new file of the same bytes",
         [](const std::string& path) {
             ::unlink(path.c_str());
             // A new inode with the same content is still Unchanged.
             scratch::Write(path, "000 42 STO\r\n");
         },
         files::DiskState::Unchanged},
        {"other bytes of the same size",
         [](const std::string& path) { scratch::Write(path, "000 43 RCL\r\n"); },
         files::DiskState::Changed},
        {"other bytes of the same size, the modification time put back",
         [](const std::string& path) {
             // The times are saved before the rewrite so they can be restored afterwards.
             // Restoring them must not hide the changed bytes.
             struct stat before {};
             ::stat(path.c_str(), &before);
             scratch::Write(path, "003 99 PRT\r\n");
             const struct timespec times[] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         },
         files::DiskState::Changed},
        {"a pipe now",
         [](const std::string& path) {
             ::unlink(path.c_str());
             ::mkfifo(path.c_str(), 0600);
         },
         files::DiskState::Changed},
        {"deleted", [](const std::string& path) { ::unlink(path.c_str()); },
         files::DiskState::Gone},
    };
    for (const DiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const scratch::Folder folder;
        const std::string path = folder / "prog.lst";
        scratch::Write(path, "000 42 STO\r\n");
        // The identity is built from the path and from the bytes the editor holds for it.
        const files::FileIdentity known =
            files::IdentityOf(files::FilePath(path), "000 42 STO\r\n");
        c.meanwhile(path);
        // Made after meanwhile, so its scope covers only StateOnDisk. In the pipe row, reading the
        // FIFO would otherwise block.
        const Watchdog watch(c.name);
        EXPECT_EQ(files::StateOnDisk(files::FilePath(path), known), c.state);
    }
}

} // namespace
