/*
 * Replaces the platform's device services with plain fields. A test sets the id and reachability
 * that the client will read, and afterwards looks at what the client copied, showed, opened or
 * asked for; nothing reaches the real system.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/session/manager/device_port.hpp"

namespace corvanta::testing {

class FakeDevice : public DevicePort {
  public:
    std::string DeviceId() const override { return deviceId; }
    std::string AppVersion() const override { return "1.0"; }
    bool NetworkReachable() const override { return reachable; }
    void CopyToClipboard(const std::string& text) override { clipboard = text; }
    // The last two arguments are dropped, so the callback does not run and a test sees only
    // "title: message".
    void ShowDialog(const std::string& title, const std::string& message, const std::string&,
                    std::function<void()>) override {
        dialogs.push_back(title + ": " + message);
    }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    void KeepScreenAwake(bool awake) override { screenKeptAwake = awake; }
    // Only records the request, so the test program carries on.
    void Quit() override { quit = true; }

    std::string deviceId = "device-1";  // a second player needs another
    bool reachable = true;
    bool screenKeptAwake = false;
    bool quit = false;
    std::string clipboard;
    std::vector<std::string> dialogs;
    std::vector<std::string> opened;
};

}  // namespace corvanta::testing
