/*
 * Exercises DesktopDevice with no window and no real programs: the fixture builds devices whose
 * launch function only records argument vectors, and whose files lie in a temporary folder made
 * for each test. The tests then compare return values, files on disk, the clipboard text, recorded
 * launches and the dialogs passed to the in-scene handler. A test makes its Preferences first and
 * keeps it alive as long as the device built on it.
 */
#include "engine/device/desktop_device.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so launched_ starts empty and launches succeed
// until a test says otherwise.
class DesktopDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps runs of the suite from other checkouts apart.
        folder_ = fs::path(::testing::TempDir()) /
                  ("corvanta-device-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        // Clears whatever an aborted run with the same test name and process id left behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A headless device whose opener only records what it was asked to start.
    std::unique_ptr<DesktopDevice> MakeDevice(Preferences& preferences,
                                              bool withShareFolder = true) {
        DesktopDeviceOptions options;
        options.app = {"Corvanta", "2.1", "com.corvanta.rummy"};
        if (withShareFolder) {
            // The folder is only named here, not created, so a successful save also shows that the
            // device made it.
            options.shareFolder = folder_ / "shared";
        }
        options.headless = true;
        // Captures the fixture, so launchSucceeds_ is read at each launch and a test can flip it
        // after the device is built. The device must not outlive the fixture, which holds because
        // the tests keep it in a local or a temporary.
        options.launch = [this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return launchSucceeds_;
        };
        return std::make_unique<DesktopDevice>(preferences, std::move(options));
    }

    fs::path folder_;
    std::vector<std::vector<std::string>> launched_;
    bool launchSucceeds_ = true;
};

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails instead of throwing. Binary mode keeps the bytes as they are, including the final newline.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Makes an id once, then disturbs the preferences in several ways and asks again, each time
// through a new Preferences and a new device.
TEST_F(DesktopDeviceTest, DeviceIdIsMadeOnceInItsOwnFileAndSurvivesAnyPreferencesFault) {
    const fs::path prefsFile = folder_ / "prefs.json";
    std::string first;
    {
        // The scope ends these preferences before the loop below edits the same file.
        Preferences preferences(prefsFile);
        first = MakeDevice(preferences)->DeviceId();
    }
    EXPECT_EQ(first.size(), 32u);
    // npos means that no character other than a lowercase hexadecimal digit was found.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ReadText(folder_ / "device_id"), first + "\n");

    struct Case {
        const char* fault;
        void (*apply)(const fs::path& prefs);
    };
    // The rows work on one folder with no reset between them, so each fault meets what the row
    // before left. Removing a file that is already gone is not an error for fs::remove.
    const Case cases[] = {
        {"none", [](const fs::path&) {}},
        {"corrupt preferences", [](const fs::path& p) { std::ofstream(p) << "{ torn"; }},
        {"preferences gone", [](const fs::path& p) { fs::remove(p); }},
        {"another id in the preferences",
         [](const fs::path& p) { std::ofstream(p) << R"({"device_id": "someone-else"})"; }},
    };
    for (const Case& c : cases) {
        c.apply(prefsFile);
        Preferences preferences(prefsFile);
        EXPECT_EQ(MakeDevice(preferences)->DeviceId(), first) << c.fault;
        EXPECT_EQ(ReadText(folder_ / "device_id"), first + "\n") << c.fault << ": never rewritten";
    }

    // The options are the same and only the preferences folder differs: the id belongs to the
    // place where the preferences lie, so a new one is made here.
    fs::create_directories(folder_ / "elsewhere");
    Preferences elsewhere(folder_ / "elsewhere" / "prefs.json");
    EXPECT_NE(MakeDevice(elsewhere)->DeviceId(), first);
}

TEST_F(DesktopDeviceTest, AnOlderInstallKeepsTheIdItsPreferencesHeld) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Preferences opens the file.
    std::ofstream(folder_ / "prefs.json") << R"({"device_id": "0123456789abcdef0123456789abcdef"})";
    Preferences preferences(folder_ / "prefs.json");
    EXPECT_EQ(MakeDevice(preferences)->DeviceId(), "0123456789abcdef0123456789abcdef");
    // The old id is also written to its own file, followed by a newline like one made from
    // scratch.
    EXPECT_EQ(ReadText(folder_ / "device_id"), "0123456789abcdef0123456789abcdef\n");
}

TEST_F(DesktopDeviceTest, AnUnreadableIdFileIsKeptAsideAndANewIdMade) {
    // The explicit length writes exactly these three bytes, none of which is a hexadecimal digit.
    std::ofstream(folder_ / "device_id") << std::string("\x01\x02\xff", 3);
    Preferences preferences(folder_ / "prefs.json");
    const std::string id = MakeDevice(preferences)->DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadText(folder_ / "device_id"), id + "\n");
    // The name of the set-aside file ends in a part the test does not know, so entries are counted
    // by prefix; a count of 1 shows the old file was kept exactly once.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        kept += entry.path().filename().string().starts_with("device_id.corrupt-") ? 1 : 0;
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(DesktopDeviceTest, OpensOnlyAllowedAddressesThroughTheSystemOpener) {
    Preferences preferences(folder_ / "prefs.json");
    auto device = MakeDevice(preferences);
    EXPECT_TRUE(device->OpenAddress("market://details?id=com.corvanta.rummy"));
    EXPECT_FALSE(device->OpenAddress("file:///etc/passwd"));
    EXPECT_FALSE(device->OpenAddress("https://example.com/;rm -rf ~"));
    // One launch after three calls shows that the refused addresses never reached the opener.
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0],
              (std::vector<std::string>{"xdg-open", "market://details?id=com.corvanta.rummy"}));

    // An allowed address must still report false when the opener cannot be started.
    launchSucceeds_ = false;
    EXPECT_FALSE(device->OpenAddress("https://example.com"));
}

TEST_F(DesktopDeviceTest, ShareCopiesTheTextAndSavesTheAttachmentInTheShareFolder) {
    Preferences preferences(folder_ / "prefs.json");
    auto device = MakeDevice(preferences);
    const fs::path icon = folder_ / "icon.png";
    std::ofstream(icon) << "png bytes";

    // A given name keeps only its last part, so ../../escape.png is saved as escape.png. An empty
    // name or .. leaves no usable file name, and the source file's own name, icon.png, takes over.
    struct Case {
        std::string attachmentName;
        fs::path expectedName;
    };
    // A name from elsewhere never steers the file out of the share folder.
    for (const Case& c : {Case{"Image.png", "Image.png"}, Case{"../../escape.png", "escape.png"},
                          Case{"", "icon.png"}, Case{"..", "icon.png"}}) {
        SCOPED_TRACE(c.attachmentName);
        const ShareReport report =
            device->Share({"Corvanta2.1", "Join me\t\nhttps://x", icon, c.attachmentName});
        EXPECT_EQ(report.subject, "Corvanta2.1");
        EXPECT_EQ(device->Clipboard(), "Join me\t\nhttps://x");
        ASSERT_TRUE(report.savedAttachment.has_value());
        // The last two rows both end at icon.png, so saving must also succeed when that file is
        // already there.
        EXPECT_EQ(*report.savedAttachment, folder_ / "shared" / c.expectedName);
        std::ifstream saved(*report.savedAttachment);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "png bytes");
    }
    EXPECT_FALSE(fs::exists(folder_ / "escape.png"));
}

TEST_F(DesktopDeviceTest, ShareThatCannotSaveTheAttachmentStillSharesTheText) {
    Preferences preferences(folder_ / "prefs.json");
    const fs::path icon = folder_ / "icon.png";
    std::ofstream(icon) << "png bytes";
    // The save fails in two ways: the source file does not exist, or the device was given no share
    // folder.
    struct Case {
        const char* what;
        fs::path attachment;
        bool withShareFolder;
    };
    for (const Case& c :
         {Case{"missing file", folder_ / "gone.png", true}, Case{"no share folder", icon, false}}) {
        SCOPED_TRACE(c.what);
        auto device = MakeDevice(preferences, c.withShareFolder);
        const ShareReport report =
            device->Share({"Subject", "code 1234", c.attachment, "Image.png"});
        EXPECT_FALSE(report.savedAttachment.has_value());
        EXPECT_EQ(device->Clipboard(), "code 1234");
    }
    // This path is relative: without a share folder the attachment must not land in the working
    // directory instead.
    EXPECT_FALSE(fs::exists("Image.png"));
}

TEST_F(DesktopDeviceTest, HeadlessDialogsGoToTheSceneHandler) {
    Preferences preferences(folder_ / "prefs.json");
    auto device = MakeDevice(preferences);
    int pressed = 0;
    // Nobody to show it yet: dropped, and its callback never runs.
    device->ShowDialog({"Alert", "No handler", "Ok", [&] { ++pressed; }});
    EXPECT_EQ(pressed, 0);

    std::vector<DialogRequest> shown;
    // The handler takes over the whole request, callback included, so the test decides when the
    // button is pressed.
    device->SetInSceneDialog([&](DialogRequest request) { shown.push_back(std::move(request)); });
    device->ShowDialog({"Alert", "Sign-in failed", "Ok", [&] { ++pressed; }});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Alert");
    EXPECT_EQ(shown[0].message, "Sign-in failed");
    EXPECT_EQ(shown[0].button, "Ok");
    // Showing the dialog must not run the callback; only the explicit call below raises the count
    // to 1.
    EXPECT_EQ(pressed, 0);
    shown[0].onButton();
    EXPECT_EQ(pressed, 1);
}

// With no share sheet and no opener, what happened shows on screen, not only in the log.
TEST_F(DesktopDeviceTest, ShareAndAnAddressThatWouldNotOpenSaySoInADialog) {
    Preferences preferences(folder_ / "prefs.json");
    auto device = MakeDevice(preferences);
    std::vector<DialogRequest> shown;
    device->SetInSceneDialog([&](DialogRequest request) { shown.push_back(std::move(request)); });
    // The attachment path is empty, so this dialog is about the copied text alone.
    device->Share({"Subject", "code 1234", {}, ""});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Share");
    EXPECT_NE(shown[0].message.find("clipboard"), std::string::npos);
    EXPECT_TRUE(device->OpenAddress("https://example.com/a"));
    EXPECT_EQ(shown.size(), 1u) << "an address that opened needs no word";
    launchSucceeds_ = false;
    EXPECT_FALSE(device->OpenAddress("https://example.com/b"));
    ASSERT_EQ(shown.size(), 2u);
    // The second dialog names the address that failed, not the one that opened before it.
    EXPECT_NE(shown[1].message.find("https://example.com/b"), std::string::npos);
}

// The identity comes from the options set in MakeDevice. The awake flag is switched both ways, so
// a value stuck in either state fails the test.
TEST_F(DesktopDeviceTest, ReportsItsAppIdentityAndScreenState) {
    Preferences preferences(folder_ / "prefs.json");
    auto device = MakeDevice(preferences);
    EXPECT_EQ(device->App().version, "2.1");
    EXPECT_EQ(device->App().identifier, "com.corvanta.rummy");
    device->KeepScreenAwake(true);
    EXPECT_TRUE(device->ScreenKeptAwake());
    device->KeepScreenAwake(false);
    EXPECT_FALSE(device->ScreenKeptAwake());
}

}  // namespace
}  // namespace engine
