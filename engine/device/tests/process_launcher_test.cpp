/*
 * Runs real programs (touch, true and false) through the launcher and checks what they leave
 * behind and how many clean exits are counted. Launch returns without waiting for the program, so
 * results are looked at only after WaitForAll.
 */
#include "engine/device/process_launcher.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

namespace engine {
namespace {

TEST(ProcessLauncher, PassesArgumentsVerbatimWithoutAShell) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "corvanta-launcher-test";
    // A file left by an aborted run would let the existence check pass without touch having done
    // anything.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A shell would split this at ";" and expand "$(...)"; an argument vector keeps it one name.
    const std::filesystem::path odd = folder / "a;b $(touch c) 'd'";
    ProcessLauncher launcher;
    ASSERT_TRUE(launcher.Launch({"touch", odd.string()}));
    EXPECT_EQ(launcher.WaitForAll(), 1);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(folder / "c"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST(ProcessLauncher, ReportsProgramsThatCannotStart) {
    ProcessLauncher launcher;
    EXPECT_FALSE(launcher.Launch({"corvanta-no-such-program"}));
    EXPECT_FALSE(launcher.Launch({}));
    // Neither failure left a child to wait for, so this returns at once with 0.
    EXPECT_EQ(launcher.WaitForAll(), 0);
}

TEST(ProcessLauncher, CountsOnlyCleanExits) {
    ProcessLauncher launcher;
    ASSERT_TRUE(launcher.Launch({"true"}));
    ASSERT_TRUE(launcher.Launch({"false"}));
    EXPECT_EQ(launcher.WaitForAll(), 1);
}

TEST(ProcessLauncher, CountsACleanExitReapedByTheNextLaunch) {
    ProcessLauncher launcher;
    ASSERT_TRUE(launcher.Launch({"true"}));
    // Block until the child has exited, leaving it for the launcher to reap.
    siginfo_t info{};
    // WNOWAIT leaves the child waitable, so the next Launch reaps it and counts 1. The failing
    // program adds nothing, the first wait returns that 1 and resets the count, and the second
    // returns 0.
    ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    ASSERT_TRUE(launcher.Launch({"false"}));
    EXPECT_EQ(launcher.WaitForAll(), 1);
    EXPECT_EQ(launcher.WaitForAll(), 0);
}

}  // namespace
}  // namespace engine
