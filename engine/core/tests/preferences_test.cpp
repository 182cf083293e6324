/*
 * Checks how Preferences keeps its values on disk, with the tests working in temporary folders.
 * Most of them change values through one Preferences object, let it save through Save,
 * SaveInBackground or its destructor, and then open a second object on the same path, so that the
 * values compared have come through the file and not from memory. The corruption and crash tests
 * put the damaged file in place before they construct the object, since it is the loading of that
 * file that they examine.
 */
#include "engine/core/preferences.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "files/atomic_file.hpp"
#include "files/testing/temp_dir.hpp"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a Preferences built on the next line reads the whole text.
    void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path) << text;
    }

    // Must stay above file: members are initialised in the order of declaration, and file is built
    // from dir.path().
    files::testing::TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.json";
};

TEST_F(PreferencesTest, ValuesSurviveARoundTrip) {
    {
        Preferences prefs(file);
        prefs.SetInt("session", 2);
        prefs.SetFloat("volume", 0.75f);
        // The quotes need escaping in the file and the symbol is not ASCII, so this value shows
        // that both come back unchanged.
        prefs.SetString("name", "Rahul \"R\" ☺");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences again(file);
    EXPECT_EQ(again.GetInt("session"), 2);
    // 0.75 is 0.5 + 0.25 and so exact in binary, which is why plain equality is enough here.
    EXPECT_EQ(again.GetFloat("volume"), 0.75f);
    EXPECT_EQ(again.GetString("name"), "Rahul \"R\" ☺");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_TRUE(again.HasKey("session"));
}

TEST_F(PreferencesTest, MissingOrMistypedKeysGiveTheDefault) {
    Preferences prefs(file);
    // No getter converts between types: the string "12" is not read as the integer 12, and the
    // integer 3 is not widened to a float, so both fall back to the caller's default.
    prefs.SetString("text", "12");
    prefs.SetInt("whole", 3);
    EXPECT_EQ(prefs.GetInt("absent", 7), 7);
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetFloat("whole", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("whole", "d"), "d");
}

TEST_F(PreferencesTest, UnsavedChangesAreSavedOnDestruction) {
    { Preferences(file).SetInt("k", 9); }
    // The object above was a temporary that died at the end of its statement without a Save, so
    // the 9 can only have been written by its destructor.
    EXPECT_EQ(Preferences(file).GetInt("k"), 9);
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheDefaultsUsed) {
    // Among these are an object cut off before its closing brace and a text that is valid JSON but
    // has an array, not an object, at the top.
    const std::string texts[] = {"{\"k\": 1", "[1, 2]", "", "\x01\xff garbage"};
    for (const std::string& text : texts) {
        files::testing::TempDir folder;
        const auto path = folder.path() / "prefs.json";
        Write(path, text);
        // The file's last write names the kept copy: 2026-03-01 10:20:30 UTC.
        std::filesystem::last_write_time(
            path,
            std::filesystem::file_time_type::clock::from_sys(
                std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{10} +
                std::chrono::minutes{20} + std::chrono::seconds{30}));
        Preferences prefs(path);
        EXPECT_FALSE(prefs.HasKey("k")) << text;
        const auto aside = folder.path() / "prefs.json.corrupt-20260301-102030";
        EXPECT_EQ(prefs.keptAside(), aside);
        // Opened as binary so that the kept copy is compared byte for byte, with no translation of
        // line ends.
        std::ifstream kept(aside, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string keptText((std::istreambuf_iterator<char>(kept)),
                                   std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, text);
        // After the damaged file is put aside, the object must still be able to save under the
        // original name and leave the copy alone.
        prefs.SetInt("k", 4);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(path).GetInt("k"), 4) << text;
        EXPECT_TRUE(std::filesystem::exists(aside)) << "the kept copy is never overwritten";
    }
}

TEST_F(PreferencesTest, ASecondCorruptFileOfTheSameTimeIsKeptBesideTheFirst) {
    // Both rounds share one time stamp, so both kept copies ask for the same name and the second
    // has to take the suffix "-1".
    const auto stamp = std::filesystem::file_time_type::clock::now();
    std::filesystem::path first;
    for (int i = 0; i < 2; ++i) {
        Write(file, "{ broken " + std::to_string(i));
        std::filesystem::last_write_time(file, stamp);
        Preferences prefs(file);
        ASSERT_FALSE(prefs.keptAside().empty());
        if (i == 0)
            first = prefs.keptAside();
        else
            EXPECT_EQ(prefs.keptAside().string(), first.string() + "-1");
        // Clears the path for the next round. remove only returns false when there is no file, so
        // this works whether or not one is still there.
        std::filesystem::remove(file);
    }
}

TEST_F(PreferencesTest, BackgroundSavesReachTheFileAndTheLastOneWins) {
    Preferences prefs(file);
    prefs.SetInt("sound", 0);
    EXPECT_TRUE(prefs.dirty());
    prefs.SaveInBackground();
    // The flag is clear as soon as SaveInBackground returns, so it tells of changes not yet handed
    // over and not of whether the write has finished.
    EXPECT_FALSE(prefs.dirty());
    prefs.SetInt("sound", 1);
    prefs.SetString("facebook_id", "42");
    // The first background write may still be under way here; whatever the timing, the file has to
    // end with 1 and not with the older 0.
    prefs.SaveInBackground();
    prefs.Save();  // waits for the writer, then writes the same values
    Preferences reread(file);
    EXPECT_EQ(reread.GetInt("sound"), 1);
    EXPECT_EQ(reread.GetString("facebook_id"), "42");
}

// A crash after the temporary file was partly written must leave the saved file whole.
TEST_F(PreferencesTest, CrashMidWriteLeavesThePreviousFileReadable) {
    {
        Preferences prefs(file);
        prefs.SetString("session", "guest");
        ASSERT_TRUE(prefs.Save());
    }
    Write(files::AtomicTempPath(file),
          "{\"session\": \"fac");  // what a crash mid-write leaves behind
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetString("session"), "guest");
        prefs.SetString("session", "google");
        ASSERT_TRUE(prefs.Save());  // the stale temporary file is simply replaced
    }
    EXPECT_EQ(Preferences(file).GetString("session"), "google");
    EXPECT_FALSE(std::filesystem::exists(files::AtomicTempPath(file)));
}

TEST_F(PreferencesTest, FailedSaveKeepsThePreviousFile) {
    {
        Preferences prefs(file);
        prefs.SetInt("k", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // A directory in the place of the temporary file makes opening it for writing fail, so the
    // save has to give up before it touches the real file. It stays until both checks are done, so
    // a further attempt by the destructor would fail too.
    std::filesystem::create_directory(
        files::AtomicTempPath(file));  // the temporary file cannot be made
    {
        Preferences prefs(file);
        prefs.SetInt("k", 2);
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_EQ(Preferences(file).GetInt("k"), 1);
    std::filesystem::remove(files::AtomicTempPath(file));
    // The file must be readable and writable by its owner alone, which is mode 0600. The mask with
    // perms::all leaves only the nine read, write and execute bits to compare.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(PreferencesTest, SaveCreatesTheDataFolder) {
    // Neither folder exists yet, so Save has to create both levels before it can write.
    Preferences prefs(dir.path() / "nested" / "deeper" / "prefs.json");
    prefs.SetInt("k", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(std::filesystem::exists(prefs.file()));
}

}  // namespace
}  // namespace engine
