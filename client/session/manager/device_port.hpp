#pragma once

#include <functional>
#include <string>

namespace corvanta {

// The device services the session uses.
class DevicePort {
  public:
    virtual ~DevicePort() = default;
    virtual std::string DeviceId() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual bool NetworkReachable() const = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual void ShowDialog(const std::string& title, const std::string& message,
                            const std::string& button, std::function<void()> done) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    // Keeps the screen from dimming or sleeping while the game runs.
    virtual void KeepScreenAwake(bool awake) = 0;
    virtual void Quit() = 0;
};

}  // namespace corvanta
