/*
 * Takes a directory's lock with one FolderLock, checks that a second is refused while the first
 * holds it, then releases it and lets a third take it. Both holders live in this process, so the
 * reported owner is the test's own process id.
 */
#include <gtest/gtest.h>

#include "engine/io/FolderLock.h"
#include "tests/support/TempDir.h"

using engine::FolderLock;

TEST(FolderLockTest, OneHolderAtATimeAndTheHoldEndsWithIt) {
    TempDir dir;
    FolderLock first;
    ASSERT_EQ(first.Acquire(dir.path()), FolderLock::Outcome::Held);
    {
        FolderLock second;
        std::string who;
        EXPECT_EQ(second.Acquire(dir.path(), &who), FolderLock::Outcome::HeldByOther);
        EXPECT_EQ(who, "process " + std::to_string(::getpid()));
        EXPECT_FALSE(second.held());
    }
    first.Release();
    FolderLock third;
    EXPECT_EQ(third.Acquire(dir.path()), FolderLock::Outcome::Held);
    EXPECT_TRUE(std::filesystem::exists(dir / FolderLock::kFileName)) << "the file stays";

    std::string why;
    EXPECT_EQ(FolderLock().Acquire(dir / "missing", &why), FolderLock::Outcome::Unavailable);
    EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
}
