#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the desktop's own file chooser is asked for.
struct FileDialogRequest {
    std::string title;
    std::string filterName;             // e.g. "Pictures"
    std::vector<std::string> patterns;  // e.g. "*.png"
};

// The desktop's own chooser for one file to open (zenity or kdialog, whichever starts first),
// run as a child so the game keeps drawing and talking to the server while it is open. Closing
// the dialog object closes a chooser still open.
class FileDialog {
  public:
    // The chooser programs tried in order; each is named or a path ending in "zenity" or
    // "kdialog", which decides its arguments.
    static std::vector<std::string> DesktopChoosers();
    // Null when none of `programs` could be started: the desktop has no chooser.
    static std::unique_ptr<FileDialog> Open(const FileDialogRequest& request,
                                            const std::vector<std::string>& programs);

    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;
    ~FileDialog();

    // Never blocks: nothing while the chooser is open, then the chosen path (empty when the
    // player cancelled), once.
    std::optional<std::string> Poll();
    // Blocks until the chooser closes; the next Poll gives its answer.
    void WaitUntilClosed();

  private:
    FileDialog(pid_t child, int output) : child_(child), output_(output) {}
    void Read(bool block);
    void Finish();

    pid_t child_;
    int output_;
    std::string chosen_;
    bool closed_ = false;
    std::optional<std::string> answer_;
};

}  // namespace engine
