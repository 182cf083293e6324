/*
 * Finds or creates the installation's id. A valid id in the file wins; otherwise one comes from
 * the preferences or from random bytes, and is written with a create-once call so that two
 * programs starting together settle on a single id. Failing to save does not stop the caller from
 * getting an id.
 */
#include "engine/device/device_id.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/core/log.hpp"
#include "files/atomic_file.hpp"

namespace engine {
namespace {

constexpr std::string_view kDeviceIdKey = "device_id";

// Gives two digits per byte, so 16 bytes make 32 digits. bytes must not exceed 64, the size of the
// buffer.
std::string RandomHex(std::size_t bytes) {
    std::array<unsigned char, 64> buffer{};
    std::size_t filled = 0;
    while (filled < bytes) {
        // The call may deliver fewer bytes than asked for, so the loop continues from filled; an
        // interrupted call is simply repeated.
        const ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the system random source failed");
        }
        filled += static_cast<std::size_t>(got);
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < bytes; ++i) {
        // The high half comes first: 0xa7 becomes "a7".
        hex += kDigits[buffer[i] >> 4];
        hex += kDigits[buffer[i] & 0xf];
    }
    return hex;
}

// An id as EnsureDeviceId makes them, or one an older install kept: plain printable text.
bool IsId(std::string_view id) {
    if (id.empty() || id.size() > 128) {
        return false;
    }
    for (char c : id) {
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

std::string ReadId(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is written with a line end, which is not part of the id and would fail IsId.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    // An empty result covers a file that cannot be opened as well as one whose content is not an
    // id.
    return IsId(text) ? text : std::string();
}

}  // namespace

std::string EnsureDeviceId(const std::filesystem::path& file, const Preferences& preferences) {
    std::error_code ec;
    // The second pass is for a file that appeared between the exists check and the creation; it
    // then reads that file's id.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (std::filesystem::exists(file, ec)) {
            if (std::string id = ReadId(file); !id.empty()) {
                return id;
            }
            files::WriteError error;
            const std::filesystem::path aside = files::MoveAside(file, &error);
            LogError("the device id file " + file.string() + " is unreadable; " +
                     (aside.empty() ? "it could not be moved aside (" + error.what + ")"
                                    : "kept as " + aside.string()));
        }
        std::string id = preferences.GetString(kDeviceIdKey);
        if (!IsId(id)) {
            id = RandomHex(16);
        }
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        bool existed = false;
        const files::WriteError error = files::CreateFileOnce(file, id + "\n", existed);
        // With existed false, the file was either made now or could not be written. Both cases
        // return this id, and the second adds a warning.
        if (!existed) {
            if (error) {
                LogWarn("the device id could not be saved (" + error.what +
                        "); the next run will report another");
            }
            return id;
        }
        // Another start made the file first: its id is the one.
    }
    // Reached when both passes found the file already there at creation; its content decides.
    return ReadId(file);
}

}  // namespace engine
