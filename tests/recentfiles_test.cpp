// The files last opened or saved: kept newest first, once each, ten at most,
// in a file that may hold anything by the time it is read, and in a state
// folder that may not be there, or not be writable.

#include "core/state/recentfiles.h"
#include "scratch.h"
#include "watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;

namespace files {
// A failed comparison shows the names.
void PrintTo(const FilePath& path, std::ostream* out) {
    *out << '"' << path.local() << '"';
}
} // namespace files

namespace {

// A scratch folder with files to note, and the state folder beside them.
class RecentFilesTest : public ::testing::Test {
public:
    scratch::Folder root;
    const files::FilePath state{root / "state/varnic-codes"};

    std::string listFile() const { return state.local() + "/recent"; }
    // A file of the scratch folder, made if missing.
    files::FilePath file(const std::string& name) const {
        if (::access((root / name).c_str(), F_OK) != 0)
            scratch::Write(root / name, "000 42 STO\r\n");
        return files::FilePath(root / name);
    }
    std::vector<files::FilePath> made(const std::vector<std::string>& names) const {
        std::vector<files::FilePath> made;
        for (const std::string& name : names)
            made.push_back(file(name));
        return made;
    }
    void makeStateFolder() const {
        ::mkdir((root / "state").c_str(), 0700);
        ::mkdir(state.c_str(), 0700);
    }
    std::vector<files::FilePath> recent() const { return files::RecentFiles(state); }
};

// The ten file names f0 ... f9, and more.
std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n)
        names.push_back("f" + std::to_string(n));
    return names;
}

struct NotingCase {
    const char* name;
    std::vector<std::string> noted; // in this order
    std::vector<std::string> kept;  // newest first
};

TEST_F(RecentFilesTest, NewestFirstOnceEachTenAtMost) {
    std::vector<std::string> twelve = Numbered(0, 11);
    std::vector<std::string> lastTen = Numbered(2, 11);
    std::reverse(lastTen.begin(), lastTen.end());
    const NotingCase cases[] = {
        {"nothing noted", {}, {}},
        {"one", {"a"}, {"a"}},
        {"newest first", {"a", "b", "c"}, {"c", "b", "a"}},
        {"noted again: at its newest place only", {"a", "b", "c", "a"}, {"a", "c", "b"}},
        {"the newest noted twice", {"a", "b", "b"}, {"b", "a"}},
        {"ten at most: the oldest go", twelve, lastTen},
    };
    for (const NotingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(listFile().c_str());
        for (const std::string& name : c.noted)
            files::NoteRecentFile(state, file(name));
        EXPECT_EQ(recent(), made(c.kept));
    }
}

// Each name followed by a NUL, newest first: the file another run reads.
TEST_F(RecentFilesTest, IsKeptAsNamesEndedByNul) {
    files::NoteRecentFile(state, file("a.lst"));
    files::NoteRecentFile(state, file("b.txt"));
    EXPECT_EQ(scratch::Read(listFile()), root / "b.txt" + "\0"s + root / "a.lst" + "\0"s);
}

// Any byte but NUL may be in a name; the name is kept as the system gave it.
TEST_F(RecentFilesTest, ANameIsKeptByteForByte) {
    const std::vector<std::string> names = {"caf\xe9.lst", "new\nline.lst", "tab\t&.lst"};
    for (const std::string& name : names)
        files::NoteRecentFile(state, file(name));
    EXPECT_EQ(recent(), made({names.rbegin(), names.rend()}));
}

TEST_F(RecentFilesTest, ARelativeNameIsNotedFromTheCurrentFolder) {
    const files::FilePath absolute = file("here.lst");
    char* before = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(root.path().c_str()), 0);
    files::NoteRecentFile(state, files::FilePath("here.lst"));
    EXPECT_EQ(::chdir(before), 0);
    std::free(before);
    EXPECT_EQ(recent(), std::vector<files::FilePath>{absolute});
}

struct ReadCase {
    const char* name;
    std::string bytes; // "@" stands for the scratch folder
    std::vector<std::string> kept;
};

std::string Placed(const std::string& bytes, const std::string& folder) {
    std::string placed;
    for (const char ch : bytes)
        placed += ch == '@' ? folder : std::string(1, ch);
    return placed;
}

TEST_F(RecentFilesTest, WhatIsNotAFileStillIsLeftOut) {
    file("a");
    file("b");
    ::mkdir((root / "folder").c_str(), 0755);
    ::mkfifo((root / "pipe").c_str(), 0644);
    ::symlink("/dev/zero", (root / "device").c_str());
    std::string twelve;
    for (const std::string& name : Numbered(0, 11))
        twelve += "@/" + name + "\0"s;
    (void)made(Numbered(0, 11));
    const ReadCase cases[] = {
        {"two files", "@/a\0@/b\0"s, {"a", "b"}},
        {"a file gone", "@/a\0@/gone\0@/b\0"s, {"a", "b"}},
        {"a folder, a pipe, a device", "@/folder\0@/pipe\0@/device\0@/b\0"s, {"b"}},
        {"a file twice", "@/b\0@/a\0@/b\0"s, {"b", "a"}},
        {"a name not from the root", "a\0../a\0@/b\0"s, {"b"}},
        {"empty names", "\0\0@/a\0\0"s, {"a"}},
        {"NUL only", "\0"s, {}},
        {"empty", "", {}},
        {"the last name cut short", "@/a\0@/b"s, {"a"}},
        {"no NUL at all", "@/a", {}},
        {"garbage", "\xff\xfe\x01garbage\n\r\n", {}},
        {"twelve files: the first ten", twelve, Numbered(0, 9)},
    };
    makeStateFolder();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::Write(listFile(), Placed(c.bytes, root.path()));
        const Watchdog watch(c.name);
        EXPECT_EQ(recent(), made(c.kept));
    }
}

// Far larger than ten names can be: not read at all, and replaced whole by
// the next file noted.
TEST_F(RecentFilesTest, AHugeListIsIgnoredThenReplaced) {
    makeStateFolder();
    std::string huge = root / "a" + "\0"s;
    (void)file("a");
    huge += std::string(1 << 20, 'x') + "\0"s;
    scratch::Write(listFile(), huge);
    EXPECT_EQ(recent(), std::vector<files::FilePath>{});
    files::NoteRecentFile(state, file("b"));
    EXPECT_EQ(scratch::Read(listFile()), root / "b" + "\0"s);
}

struct StateCase {
    const char* name;
    std::function<bool(const RecentFilesTest&)> make; // false: cannot be made here
    std::vector<std::string> kept;                    // after b is noted
    std::function<bool(const RecentFilesTest&)> untouched;
};

// A regular file with one name, the user's alone: one the program made.
bool IsOwnFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
           (info.st_mode & 0777) == 0600;
}

// Whatever stands in the way, noting a file returns: the list is noted, or
// left as it was, and nothing else changes. What stands in the list's place
// (a pipe, a link) is replaced, never written through.
TEST_F(RecentFilesTest, AnUnwritableStateFolderIsIgnored) {
    const StateCase cases[] = {
        {"no state folder yet: made, for the user only",
         [](const RecentFilesTest&) { return true; },
         {"b"},
         [](const RecentFilesTest& t) {
             struct stat info {};
             return ::stat(t.state.c_str(), &info) == 0 && (info.st_mode & 0777) == 0700;
         }},
        {"a file where the state folder's parent should be",
         [](const RecentFilesTest& t) {
             scratch::Write(t.root / "state", "mine");
             return true;
         },
         {},
         [](const RecentFilesTest& t) { return scratch::Read(t.root / "state") == "mine"; }},
        {"a read-only state folder",
         [](const RecentFilesTest& t) {
             t.makeStateFolder();
             files::NoteRecentFile(t.state, t.file("a"));
             return scratch::MakeReadOnly(t.state.local());
         },
         {"a"},
         [](const RecentFilesTest& t) { return scratch::Names(t.state.local()).size() == 1; }},
        {"a read-only list",
         [](const RecentFilesTest& t) {
             t.makeStateFolder();
             files::NoteRecentFile(t.state, t.file("a"));
             return scratch::MakeReadOnly(t.listFile());
         },
         {"a"},
         [](const RecentFilesTest& t) { return scratch::Names(t.state.local()).size() == 1; }},
        {"a pipe named recent: replaced, never written into",
         [](const RecentFilesTest& t) {
             t.makeStateFolder();
             return ::mkfifo(t.listFile().c_str(), 0600) == 0;
         },
         {"b"},
         [](const RecentFilesTest& t) { return IsOwnFile(t.listFile()); }},
        {"a folder named recent",
         [](const RecentFilesTest& t) {
             t.makeStateFolder();
             return ::mkdir(t.listFile().c_str(), 0700) == 0;
         },
         {},
         [](const RecentFilesTest& t) { return scratch::Names(t.listFile()).empty(); }},
        {"recent a link to a device: replaced, not followed",
         [](const RecentFilesTest& t) {
             t.makeStateFolder();
             return ::symlink("/dev/zero", t.listFile().c_str()) == 0;
         },
         {"b"},
         [](const RecentFilesTest& t) { return IsOwnFile(t.listFile()); }},
        {"recent a link to a precious file: the file stays as it was",
         [](const RecentFilesTest& t) {
             t.makeStateFolder();
             scratch::Write(t.root / "precious", "mine");
             return ::symlink((t.root / "precious").c_str(), t.listFile().c_str()) == 0;
         },
         {"b"},
         [](const RecentFilesTest& t) {
             return scratch::Read(t.root / "precious") == "mine" && IsOwnFile(t.listFile());
         }},
        {"recent a second name of a precious file: the file stays as it was",
         [](const RecentFilesTest& t) {
             t.makeStateFolder();
             scratch::Write(t.root / "precious", "mine");
             return ::link((t.root / "precious").c_str(), t.listFile().c_str()) == 0;
         },
         {"b"},
         [](const RecentFilesTest& t) {
             return scratch::Read(t.root / "precious") == "mine" && IsOwnFile(t.listFile());
         }},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::MakeWritable(state.local());
        scratch::MakeWritable(listFile());
        std::error_code ignored;
        std::filesystem::remove_all(root / "state", ignored);
        if (!c.make(*this)) {
            std::printf("skipped: %s cannot be made on this file system\n", c.name);
            continue;
        }
        {
            const Watchdog watch(c.name);
            files::NoteRecentFile(state, file("b"));
            EXPECT_EQ(recent(), made(c.kept));
        }
        EXPECT_TRUE(c.untouched(*this));
        scratch::MakeWritable(listFile());
        scratch::MakeWritable(state.local());
    }
}

// Two windows noting files at once: each puts its own list in whole, so
// the file holds one list or the other, never a mix or a part of one.
TEST_F(RecentFilesTest, TwoWritersAtOnceNeverLeaveAHalfWrittenList) {
    const std::vector<std::vector<files::FilePath>> sets = {made(Numbered(0, 9)),
                                                            made(Numbered(10, 19))};
    std::set<std::string> known;
    for (const auto& set : sets)
        for (const files::FilePath& f : set)
            known.insert(f.local());
    std::vector<pid_t> writers;
    for (const auto& set : sets) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int round = 0; round < 5; ++round)
                for (const files::FilePath& f : set)
                    files::NoteRecentFile(state, f);
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    const auto whole = [&known](const std::string& bytes) {
        if (bytes.empty() || bytes.back() != '\0')
            return false;
        for (std::size_t at = 0, end; (end = bytes.find('\0', at)) != bytes.npos; at = end + 1)
            if (!known.contains(bytes.substr(at, end - at)))
                return false;
        return true;
    };
    std::vector<std::string> torn;
    int reads = 0;
    for (std::size_t running = writers.size(); running > 0;) {
        const std::string bytes = scratch::Read(listFile());
        if (bytes != "<unreadable>") { // once written
            ++reads;
            if (!whole(bytes))
                torn.push_back(bytes);
        }
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                pid = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(torn, std::vector<std::string>{});
    EXPECT_GT(reads, 0);
    EXPECT_EQ(recent().size(), files::MaxRecentFiles);
}

} // namespace
