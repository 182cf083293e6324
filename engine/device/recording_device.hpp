#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/device/device.hpp"

namespace engine {

// Device services for tests: nothing leaves the process; every call is recorded, and the test
// sets what the device reports and presses dialog buttons itself.
class RecordingDevice final : public Device {
  public:
    std::string DeviceId() const override { return deviceId; }
    const AppIdentity& App() const override { return app; }
    Reachability CurrentReachability() const override { return reachability; }
    void Vibrate() override { ++vibrations; }
    void SetClipboard(std::string_view text) override { clipboard = std::string(text); }
    std::string Clipboard() const override { return clipboard; }
    ShareReport Share(const ShareRequest& request) override;
    // Records every address asked for; opens (records as opened) only those a real device would.
    bool OpenAddress(std::string_view address) override;
    void ShowDialog(DialogRequest request) override { dialogs.push_back(std::move(request)); }
    void KeepScreenAwake(bool awake) override { screenKeptAwake = awake; }

    // Presses the button of the oldest dialog still showing; false when none shows.
    bool PressDialogButton();

    std::string deviceId = "test-device";
    AppIdentity app{"Corvanta", "1.0", "com.corvanta.rummy"};
    Reachability reachability = Reachability::ViaLocalNetwork;
    int vibrations = 0;
    std::string clipboard;
    std::vector<ShareRequest> shares;
    std::vector<std::string> requestedAddresses;
    std::vector<std::string> openedAddresses;
    std::deque<DialogRequest> dialogs;
    bool screenKeptAwake = false;
};

}  // namespace engine
