/*
 * Implements the device services on a desktop with SDL, a launched opener program and the file
 * system. Sharing puts the text on the clipboard, copies the attachment into a folder and tells
 * the player through ShowDialog, which also reports an address that could not be opened. Dialogs
 * take one of two paths, a blocking system message box or the in-scene handler when headless.
 * After a message box the button callback passes through RunOnMainThread, while the in-scene
 * handler receives the callback inside the request.
 */
#include "engine/device/desktop_device.hpp"

#include <cctype>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/device/address.hpp"
#include "engine/device/device_id.hpp"
#include "engine/device/reachability.hpp"

namespace engine {
namespace {

// SDL's clipboard belongs to its video subsystem, so it is used only while that is initialised;
// otherwise the device's own copy serves.
bool SystemClipboardAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Only the last path component of a name chosen elsewhere, so an attachment never lands
// outside the share folder.
std::filesystem::path SafeFileName(const std::string& wanted, const std::filesystem::path& source) {
    // filename() turns "../../a.png" into "a.png". A name such as "pics/" leaves nothing and ".."
    // stays "..", so both fall back to the source file's own name.
    std::filesystem::path name = std::filesystem::path(wanted).filename();
    if (name.empty() || name == "." || name == "..") {
        name = source.filename();
    }
    return name;
}

// The scheme of a refused address, printable characters only: the rest may hold anything.
std::string SchemeForLog(std::string_view address) {
    std::string scheme;
    // Without a colon, find returns npos and the whole address is taken, which the length limit
    // below keeps short in the log.
    for (char c : address.substr(0, address.find(':'))) {
        // A 20-character scheme is logged as its first 16 characters followed by "...".
        if (scheme.size() == 16) {
            scheme += "...";
            break;
        }
        // The cast is needed because isalnum is undefined for negative char values.
        scheme += std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'
                      ? c
                      : '?';
    }
    return scheme;
}

}  // namespace

// options_ is declared before deviceId_ and so is initialised first; the id's path is read from
// the moved-in options_. Swapping the two members would read options_ before it exists.
DesktopDevice::DesktopDevice(const Preferences& preferences, DesktopDeviceOptions options)
    : options_(std::move(options)),
      deviceId_(EnsureDeviceId(options_.deviceIdFile.empty()
                                   ? preferences.file().parent_path() / "device_id"
                                   : options_.deviceIdFile,
                               preferences)) {
    if (!options_.launch) {
        // The default opener captures this, so the device must stay at the same address for as
        // long as launch can be called.
        options_.launch = [this](const std::vector<std::string>& argv) {
            return launcher_.Launch(argv);
        };
    }
}

Reachability DesktopDevice::CurrentReachability() const {
    return LocalReachability();
}

void DesktopDevice::Vibrate() {
    LogInfo("device: vibrate");
}

void DesktopDevice::SetClipboard(std::string_view text) {
    // Kept even when the system clipboard takes the text, because Clipboard falls back to this
    // copy.
    clipboard_ = std::string(text);
    if (SystemClipboardAvailable() && SDL_SetClipboardText(clipboard_.c_str()) != 0) {
        LogWarn(std::string("device: the system clipboard refused the text: ") + SDL_GetError());
    }
}

std::string DesktopDevice::Clipboard() const {
    // When the system clipboard holds no text, the last text set through this device is returned
    // instead.
    if (SystemClipboardAvailable() && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string copy = text != nullptr ? text : "";
        // SDL hands over ownership of the buffer, so it is freed here, after the copy is made.
        SDL_free(text);
        return copy;
    }
    return clipboard_;
}

ShareReport DesktopDevice::Share(const ShareRequest& request) {
    // savedAttachment starts empty and is filled only once the copy has succeeded, so the log line
    // and the dialog below mention a saved file only when there is one.
    ShareReport report{request.subject, request.text, std::nullopt};
    SetClipboard(request.text);
    if (!request.attachment.empty() && options_.shareFolder.empty()) {
        LogWarn("device: no share folder is set; the attachment is not saved");
    } else if (!request.attachment.empty()) {
        // The error_code overloads report instead of throwing. copy_file sets the same code again,
        // so a folder that could not be made shows up as a failed copy.
        std::error_code error;
        std::filesystem::create_directories(options_.shareFolder, error);
        const std::filesystem::path target =
            options_.shareFolder / SafeFileName(request.attachmentName, request.attachment);
        // An earlier share under the same name is replaced.
        std::filesystem::copy_file(request.attachment, target,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            LogWarn("device: the shared attachment could not be saved: " + error.message());
        } else {
            report.savedAttachment = target;
        }
    }
    LogInfo("device: shared \"" + request.subject + "\"; the text is on the clipboard" +
            (report.savedAttachment ? "; attachment saved as " + report.savedAttachment->string()
                                    : ""));
    // No share sheet here: the player is told where the shared text went.
    ShowDialog({"Share",
                "This computer has no share sheet: the text is on the clipboard." +
                    (report.savedAttachment
                         ? "\nThe picture is saved as " + report.savedAttachment->string()
                         : std::string()),
                "OK",
                {}});
    return report;
}

bool DesktopDevice::OpenAddress(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        LogWarn("device: refused to open an address with scheme \"" + SchemeForLog(address) + "\"");
        return false;
    }
    // The address travels as one argument of its own, not as part of a command line.
    if (options_.launch({"xdg-open", std::string(address)})) return true;
    // Nothing opened it (no browser or opener): said on screen rather than only in the log.
    ShowDialog({"Open address",
                "This computer could not open the address:\n" + std::string(address),
                "OK",
                {}});
    return false;
}

void DesktopDevice::ShowDialog(DialogRequest request) {
    if (options_.headless) {
        if (inSceneDialog_) {
            // The handler receives the whole request, including onButton, and takes over calling
            // it. Without a handler the text goes to the log and onButton does not run.
            inSceneDialog_(std::move(request));
        } else {
            LogWarn("device: dialog \"" + request.title +
                    "\" has nowhere to show: " + request.message);
        }
        return;
    }
    // Return and Escape both press the single button. The SDL structures keep bare pointers into
    // request's strings, so request must stay unchanged until the box has closed.
    SDL_MessageBoxButtonData button{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
        request.button.c_str()};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 dialogParent_,
                                 request.title.c_str(),
                                 request.message.c_str(),
                                 1,
                                 &button,
                                 nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        LogWarn(std::string("device: the message box failed: ") + SDL_GetError());
    }
    // The callback is passed on whatever pressed holds, even after a failed box, so code waiting
    // for it can go on.
    if (request.onButton) {
        RunOnMainThread(std::move(request.onButton));
    }
}

void DesktopDevice::KeepScreenAwake(bool awake) {
    keepAwake_ = awake;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void DesktopDevice::RunOnMainThread(std::function<void()> work) {
    if (options_.post) {
        options_.post(std::move(work));
    } else {
        // With no post function the work runs inside the caller: a dialog's callback finishes
        // before ShowDialog returns.
        work();
    }
}

}  // namespace engine
