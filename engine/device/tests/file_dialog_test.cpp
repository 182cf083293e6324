/*
 * Drives FileDialog with shell scripts in place of the desktop's choosers. Each script writes its
 * arguments to a file, then runs a body that prints a path, exits or hangs; the tests compare the
 * dialog's answer and, where it matters, the recorded arguments. The script's file name, zenity or
 * kdialog, decides which command line is expected.
 */
#include "engine/device/file_dialog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stand-in choosers: shell scripts named like the real ones, recording their arguments.
class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest runs the cases side by side: each gets its own folder.
        folder_ = fs::path(::testing::TempDir()) /
                  (std::string("corvanta-file-dialog-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Chooser(const std::string& name, const std::string& body) {
        const fs::path script = folder_ / name;
        // The arguments are written one per line before the body runs, so they are there even when
        // the body exits early. The stream is a temporary that closes here, before the script is
        // made executable and started.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << Args().string() << "'\n"
                              << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }
    fs::path Args() const { return folder_ / "args"; }
    std::string RecordedArgs() const {
        std::ifstream in(Args());
        return {std::istreambuf_iterator<char>(in), {}};
    }

    const FileDialogRequest request_{"Select Profile", "Pictures", {"*.png", "*.jpg"}};
    fs::path folder_;
};

// An empty string means the dialog closed without a choice, while no value means there is nothing
// to report, so the two Poll checks in the loop tell different states apart.
TEST_F(FileDialogTest, GivesTheChosenPathOrEmptyOnCancel) {
    const struct {
        const char* name;
        const char* body;
        const char* chosen;
        const char* args;
    } cases[] = {
        {"zenity", "echo '/home/p/my photo.png'", "/home/p/my photo.png",
         "--file-selection\n--title=Select Profile\n--file-filter=Pictures | *.png *.jpg\n"},
        {"kdialog", "echo /home/p/a.jpg", "/home/p/a.jpg",
         "--title\nSelect Profile\n--getopenfilename\n.\n*.png *.jpg|Pictures\n"},
        // A cancelled chooser exits 1, whatever it printed.
        {"zenity", "echo /home/p/a.png; exit 1", "", nullptr},
        {"zenity", "exit 0", "", nullptr},
    };
    for (const auto& c : cases) {
        std::unique_ptr<FileDialog> dialog = FileDialog::Open(request_, {Chooser(c.name, c.body)});
        ASSERT_TRUE(dialog) << c.body;
        dialog->WaitUntilClosed();
        EXPECT_EQ(dialog->Poll(), c.chosen) << c.body;
        EXPECT_FALSE(dialog->Poll()) << "the answer comes once";
        // A null pointer marks the rows that are only about the answer.
        if (c.args) {
            EXPECT_EQ(RecordedArgs(), c.args);
        }
    }
}

TEST_F(FileDialogTest, TriesTheNextChooserAndIsNullWhenNoneStarts) {
    // No script is written at this path, so starting it fails and the next chooser in the list
    // gets its turn.
    const std::string missing = (folder_ / "zenity").string();
    std::unique_ptr<FileDialog> dialog =
        FileDialog::Open(request_, {missing, Chooser("kdialog", "echo /p/b.png")});
    ASSERT_TRUE(dialog);
    dialog->WaitUntilClosed();
    EXPECT_EQ(dialog->Poll(), "/p/b.png");
    EXPECT_FALSE(FileDialog::Open(request_, {missing, "corvanta-no-such-chooser"}));
}

TEST_F(FileDialogTest, StaysQuietWhileOpenAndClosesTheChooserWhenDropped) {
    // exec replaces the shell, so the chooser is a single process that never ends by itself, and
    // ending it leaves no child of the script behind.
    std::unique_ptr<FileDialog> dialog =
        FileDialog::Open(request_, {Chooser("zenity", "exec tail -f /dev/null")});
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->Poll());
    EXPECT_FALSE(dialog->Poll());
    dialog.reset();  // must not wait for a chooser nobody answers
}

}  // namespace
}  // namespace engine
