#include "engine/device/device_id.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::string_view kDeviceIdKey = "device_id";

std::string RandomHex(std::size_t bytes) {
  std::array<unsigned char, 64> buffer{};
  std::size_t filled = 0;
  while (filled < bytes) {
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
    hex += kDigits[buffer[i] >> 4];
    hex += kDigits[buffer[i] & 0xf];
  }
  return hex;
}

}  // namespace

std::string EnsureDeviceId(Preferences& preferences) {
  std::string id = preferences.GetString(kDeviceIdKey);
  if (!id.empty()) {
    return id;
  }
  id = RandomHex(16);
  preferences.SetString(kDeviceIdKey, id);
  if (!preferences.Save()) {
    LogWarn("the new device id could not be saved; the next run will report another");
  }
  return id;
}

}  // namespace engine
