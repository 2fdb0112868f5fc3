// Where recovery files live and who holds them: the state folder the
// desktop names, a lock that a running window holds and a dead one lets go.

#include "core/state/recoveryfolder.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for the life of the object, and puts it back.
class Environment {
public:
    Environment(const char* name, std::optional<std::string> value)
        : name(name) {
        if (const char* old = std::getenv(name))
            before = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        if (before)
            ::setenv(name, before->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> before;
};

struct FolderCase {
    const char* name;
    std::optional<std::string> state; // XDG_STATE_HOME
    std::string folder;
};

TEST(StateFolder, FollowsTheDesktopsVariableOrItsDefault) {
    const Environment home("HOME", "/home/ana");
    const FolderCase cases[] = {
        {"set", "/var/state", "/var/state/varnic-codes"},
        {"unset", std::nullopt, "/home/ana/.local/state/varnic-codes"},
        {"empty", "", "/home/ana/.local/state/varnic-codes"},
        {"relative: ignored", "state", "/home/ana/.local/state/varnic-codes"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Environment state("XDG_STATE_HOME", c.state);
        EXPECT_EQ(files::StateFolder().local(), c.folder);
    }
}

// A running window's slot is its own; once it goes without a word, its
// listing is found, newest first; once released, nothing is left.
TEST(RecoverySlots, AreOfferedOnlyOnceTheirWindowIsGone) {
    const scratch::Folder scratchFolder;
    const files::FilePath folder(scratchFolder / "deep/varnic-codes");
    files::RecoverySlot running = files::RecoverySlot::Claim(folder);
    files::RecoverySlot dead = files::RecoverySlot::Claim(folder);
    ASSERT_TRUE(running && dead);
    ASSERT_FALSE(running.write(files::WriteRecovery({{"000 42 STO"}, "000", "/a.lst", true, 1})));
    ASSERT_FALSE(dead.write(files::WriteRecovery({{"000 85 +  "}, "000", "/b.lst", true, 2})));
    EXPECT_TRUE(files::UnclaimedRecoveries(folder).empty());
    EXPECT_EQ(files::RunningRecoveries(folder, running.path()).size(), 1u); // the other one

    dead = files::RecoverySlot(); // its window died
    std::vector<files::FoundRecovery> found = files::UnclaimedRecoveries(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].trusted());
    EXPECT_EQ(found[0].read.state.fileName, "/b.lst");
    EXPECT_TRUE(files::UnclaimedRecoveries(folder).empty()); // held by whoever looked first
    const auto holding = files::RunningRecoveries(folder, running.path());
    ASSERT_EQ(holding.size(), 1u);
    EXPECT_EQ(holding[0].fileName, "/b.lst");

    found[0].slot.release();
    running.release();
    EXPECT_EQ(scratch::Names(folder.local()), std::vector<std::string>{});
}

} // namespace
