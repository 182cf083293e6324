#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };

// Who this build is; the values come from the settings.
struct AppIdentity {
    std::string productName;
    std::string version;
    std::string identifier;  // the package identifier the store knows the app by
};

struct ShareRequest {
    std::string subject;
    std::string text;
    std::filesystem::path attachment;  // a file to share; empty for none
    std::string attachmentName;        // the name it is shared under, e.g. "Image.png"
};

// What a share actually handed over.
struct ShareReport {
    std::string subject;
    std::string text;
    std::optional<std::filesystem::path> savedAttachment;
};

struct DialogRequest {
    std::string title;
    std::string message;
    std::string button;
    std::function<void()> onButton;  // may be empty
};

// The phone's services the game uses, behind one interface so a desktop build and tests can
// each supply their own. Main thread only.
class Device {
  public:
    virtual ~Device() = default;

    // Stable for this installation: the same on every run.
    virtual std::string DeviceId() const = 0;
    virtual const AppIdentity& App() const = 0;
    // A cheap local answer: is there any network at all.
    virtual Reachability CurrentReachability() const = 0;
    virtual void Vibrate() = 0;
    virtual void SetClipboard(std::string_view text) = 0;
    virtual std::string Clipboard() const = 0;
    virtual ShareReport Share(const ShareRequest& request) = 0;
    // Only http, https, market and mailto addresses are opened; false when refused or failed.
    virtual bool OpenAddress(std::string_view address) = 0;
    // A dialog with one button; onButton runs after the button is pressed.
    virtual void ShowDialog(DialogRequest request) = 0;
    virtual void KeepScreenAwake(bool awake) = 0;
};

}  // namespace engine
