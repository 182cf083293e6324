#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/preferences.hpp"
#include "engine/device/device.hpp"
#include "engine/device/process_launcher.hpp"

namespace engine {

struct DesktopDeviceOptions {
    AppIdentity app;
    // The device id's own file; empty: "device_id" beside the preferences file.
    std::filesystem::path deviceIdFile;
    // Where shared attachments are saved, as the desktop's stand-in for a share sheet.
    std::filesystem::path shareFolder;
    // No display: dialogs go to the in-scene handler instead of a system message box.
    bool headless = false;
    // Runs work on the main thread at the start of the next frame; dialog callbacks go through
    // it so they never run inside the caller. Empty: they run at once.
    std::function<void(std::function<void()>)> post;
    // Starts the system opener with an argument vector; tests replace it.
    std::function<bool(const std::vector<std::string>&)> launch;
};

// The device services of a Linux desktop.
class DesktopDevice final : public Device {
  public:
    // `preferences` only hand over the id an older install kept there.
    DesktopDevice(const Preferences& preferences, DesktopDeviceOptions options);

    std::string DeviceId() const override { return deviceId_; }
    const AppIdentity& App() const override { return options_.app; }
    Reachability CurrentReachability() const override;
    void Vibrate() override;
    void SetClipboard(std::string_view text) override;
    std::string Clipboard() const override;
    ShareReport Share(const ShareRequest& request) override;
    bool OpenAddress(std::string_view address) override;
    void ShowDialog(DialogRequest request) override;
    void KeepScreenAwake(bool awake) override;

    // The renderer layer shows one-button dialogs in the scene when there is no display.
    void SetInSceneDialog(std::function<void(DialogRequest)> show) {
        inSceneDialog_ = std::move(show);
    }
    void SetDialogParent(SDL_Window* window) { dialogParent_ = window; }
    bool ScreenKeptAwake() const { return keepAwake_; }

  private:
    void RunOnMainThread(std::function<void()> work);

    DesktopDeviceOptions options_;
    std::string deviceId_;
    ProcessLauncher launcher_;
    std::string clipboard_;  // used when there is no display to hold the system clipboard
    std::function<void(DialogRequest)> inSceneDialog_;
    SDL_Window* dialogParent_ = nullptr;  // not owned
    bool keepAwake_ = false;
};

}  // namespace engine
