/*
 * Fakes sharing, address opening and dialog presses purely in memory, leaving the results in
 * public members for a test to inspect.
 */
#include "engine/device/recording_device.hpp"

#include "engine/device/address.hpp"

namespace engine {

ShareReport RecordingDevice::Share(const ShareRequest& request) {
    shares.push_back(request);
    clipboard = request.text;
    ShareReport report{request.subject, request.text, std::nullopt};
    if (!request.attachment.empty()) {
        // The path is echoed back as if saved; no file is copied.
        report.savedAttachment = request.attachment;
    }
    return report;
}

bool RecordingDevice::OpenAddress(std::string_view address) {
    requestedAddresses.emplace_back(address);
    if (!IsOpenableAddress(address)) {
        return false;
    }
    openedAddresses.emplace_back(address);
    return true;
}

bool RecordingDevice::PressDialogButton() {
    if (dialogs.empty()) {
        return false;
    }
    // Taken off the queue before its callback runs, so the callback may queue another dialog
    // without disturbing this one.
    DialogRequest shown = std::move(dialogs.front());
    dialogs.pop_front();
    if (shown.onButton) {
        shown.onButton();
    }
    return true;
}

}  // namespace engine
