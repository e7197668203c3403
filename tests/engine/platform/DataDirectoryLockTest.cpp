/*
 * Checks that one lock object at a time can hold a data folder, and that a folder in use is told
 * apart from one that cannot be created. A lock lasts as long as its object, so the tests steer it
 * with scopes.
 */
#include "engine/platform/DataDirectoryLock.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using engine::DataDirectoryLock;

TEST(DataDirectoryLockTest, OneHolderAtATimeAndTheNextOnceTheFirstIsGone)
{
    support::TempDirectory folder;
    const std::filesystem::path data = folder.Path() / "new" / "data";
    {
        const DataDirectoryLock first(data);
        ASSERT_TRUE(first.IsHeld()) << first.Problem();
        EXPECT_TRUE(std::filesystem::is_directory(data)) << "a missing folder is made";
        EXPECT_TRUE(std::filesystem::is_empty(data)) << "the lock leaves nothing in the folder";

        // Tried while the first lock is alive, so even two locks in one process exclude each
        // other.
        const DataDirectoryLock second(data);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(second.IsTakenByAnother());
        EXPECT_NE(second.Problem().find(data.string()), std::string::npos) << second.Problem();
        EXPECT_NE(second.Problem().find("in use by another running game"), std::string::npos);
    }
    // The scope above has ended, and with it the first lock.
    const DataDirectoryLock later(data);
    EXPECT_TRUE(later.IsHeld()) << later.Problem();
}

TEST(DataDirectoryLockTest, AFolderThatCannotBeMadeIsAProblemButNotAnotherHolder)
{
    support::TempDirectory folder;
    // A regular file where a parent folder is needed makes creating the data folder fail.
    std::ofstream(folder.Path() / "file") << "x";

    const DataDirectoryLock lock(folder.Path() / "file" / "data");

    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.IsTakenByAnother());
    EXPECT_NE(lock.Problem().find("could not create the data folder"), std::string::npos) << lock.Problem();
}

} // namespace
