/*
 * Checks on a real temporary folder that a file write replaces its target whole or leaves it
 * alone, and that create-once never overwrites. The write calls return an error object that tests
 * true on failure, so success is ASSERT_FALSE. The tests also look for the temporary file beside
 * the target, since a leftover is a failure too.
 */
#include "files/atomic_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/testing/temp_dir.hpp"

namespace files {
namespace {

// Binary mode and stream-buffer iterators keep each byte as stored, zero bytes and spaces
// included. A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `dir` must stay declared before `file`, whose initialiser uses its path.
class AtomicFileTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    std::filesystem::path file = dir.path() / "token";
};

TEST_F(AtomicFileTest, ReplacesTheFileForItsOwnerOnly) {
    ASSERT_FALSE(WriteFileAtomically(file, "first"));
    // The explicit length of 7 keeps the zero byte in the middle; built from the bare literal, the
    // string would stop after "sec".
    ASSERT_FALSE(WriteFileAtomically(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(Read(file), std::string("sec\0ond", 7));
    EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(file)));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AtomicFileTest, AStaleTemporaryFileIsReplaced) {
    std::ofstream(AtomicTempPath(file)) << "half written by a crash";
    ASSERT_FALSE(WriteFileAtomically(file, "whole"));
    EXPECT_EQ(Read(file), "whole");
    EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(file)));
}

// Each failure names its step and leaves the previous file, and nothing else, behind.
TEST_F(AtomicFileTest, FailureKeepsThePreviousFileAndSaysWhy) {
    ASSERT_FALSE(WriteFileAtomically(file, "kept"));
    std::filesystem::create_directory(AtomicTempPath(file));  // the temporary file cannot be made
    const WriteError blocked = WriteFileAtomically(file, "lost");
    EXPECT_TRUE(blocked);
    // rfind with position 0 can match only at the start, so this is a starts-with test and the
    // rest of the message stays free.
    EXPECT_EQ(blocked.what.rfind("open " + AtomicTempPath(file).string(), 0), 0u) << blocked.what;
    EXPECT_EQ(Read(file), "kept");
    std::filesystem::remove(AtomicTempPath(file));

    const std::filesystem::path folderAsTarget = dir.path() / "folder";
    std::filesystem::create_directories(folderAsTarget / "inside");  // rename cannot replace it
    const WriteError notReplaced = WriteFileAtomically(folderAsTarget, "lost");
    EXPECT_EQ(notReplaced.what.rfind("rename to", 0), 0u) << notReplaced.what;
    EXPECT_TRUE(std::filesystem::is_directory(folderAsTarget / "inside"));
    EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(folderAsTarget)));

    EXPECT_TRUE(WriteFileAtomically(dir.path() / "missing" / "file", "x"))
        << "the folder must exist";
}

TEST_F(AtomicFileTest, CreateFileOnceNeverReplaces) {
    // Starts as true so that the first call has to clear it.
    bool existed = true;
    ASSERT_FALSE(CreateFileOnce(file, "first", existed));
    EXPECT_FALSE(existed);
    EXPECT_FALSE(CreateFileOnce(file, "second", existed)) << "finding it there is no error";
    EXPECT_TRUE(existed);
    EXPECT_EQ(Read(file), "first");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";
}

}  // namespace
}  // namespace files
