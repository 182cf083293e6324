/*
 * Presents the engine's device layer to the session as a DevicePort, mostly by forwarding each
 * call to one engine::Device. That device is held by reference, so it must outlive the adapter;
 * Quit alone goes round it and posts an SDL event.
 */
#pragma once

#include "client/session/manager/device_port.hpp"
#include "engine/device/device.hpp"

namespace corvanta {

// The session's device services on the engine's device layer.
class DeviceAdapter : public DevicePort {
  public:
    explicit DeviceAdapter(engine::Device& device) : device_(device) {}

    std::string DeviceId() const override { return device_.DeviceId(); }
    std::string AppVersion() const override { return device_.App().version; }
    // Any state but NotReachable counts as a network, so callers cannot tell one kind of
    // connection from another.
    bool NetworkReachable() const override {
        return device_.CurrentReachability() != engine::Reachability::NotReachable;
    }
    void CopyToClipboard(const std::string& text) override { device_.SetClipboard(text); }
    void ShowDialog(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> done) override {
        device_.ShowDialog({title, message, button, std::move(done)});
    }
    void OpenUrl(const std::string& url) override { device_.OpenAddress(url); }
    void KeepScreenAwake(bool awake) override { device_.KeepScreenAwake(awake); }
    void Quit() override;

  private:
    engine::Device& device_;
};

}  // namespace corvanta
