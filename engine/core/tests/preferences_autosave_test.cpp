#include "engine/core/preferences_autosave.hpp"

#include <gtest/gtest.h>

#include "engine/core/tests/engine_fixture.hpp"
#include "files/testing/temp_dir.hpp"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class PreferencesAutosaveTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        engine.root().AddChild("autosave").AddComponent<PreferencesAutosave>(prefs);
        Step(kFrame);
    }
    // What a process killed now would find on the disk.
    int OnDisk(const char* key) {
        prefs.Save();  // waits for the background writer; writes nothing new when not dirty
        return Preferences(dir.path() / "prefs.json").GetInt(key, -1);
    }
    bool Written() { return !prefs.dirty(); }

    files::testing::TempDir dir;
    Preferences prefs{dir.path() / "prefs.json"};
};

TEST_F(PreferencesAutosaveTest, AChangeIsSavedHalfASecondAfterItCame) {
    prefs.SetInt("sound", 0);
    Step(kFrame, 20);  // a third of a second
    EXPECT_FALSE(Written());
    Step(kFrame, 12);
    EXPECT_TRUE(Written());
    EXPECT_EQ(OnDisk("sound"), 0);
}

TEST_F(PreferencesAutosaveTest, ChangesThatKeepComingAreSavedWithinTwoSeconds) {
    int frames = 0;
    do {
        prefs.SetInt("volume", frames);  // a slider dragged for ever
        Step(kFrame);
        ++frames;
    } while (!Written() && frames < 600);
    EXPECT_GE(frames, static_cast<int>(PreferencesAutosave::kLongest / kFrame) - 1);
    EXPECT_LE(frames, static_cast<int>(PreferencesAutosave::kLongest / kFrame) + 2);
    EXPECT_EQ(OnDisk("volume"), frames - 1);
}

TEST_F(PreferencesAutosaveTest, NothingIsWrittenWhileNothingChanges) {
    Step(kFrame, 120);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
}

}  // namespace
}  // namespace engine
