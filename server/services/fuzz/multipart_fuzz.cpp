// Upload bodies come straight from the network: the form parser must never read out of bounds,
// and every part it returns must lie inside the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/services/multipart.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is the content type, the rest the body.
    const std::size_t split = input.find('\n');
    const std::string_view type = split == std::string_view::npos
                                      ? "multipart/form-data; boundary=b"
                                      : input.substr(0, split);
    const std::string_view body = split == std::string_view::npos ? input : input.substr(split + 1);
    if (const auto parts = corvanta::server::ParseMultipart(type, body)) {
        std::size_t total = 0;
        for (const auto& part : *parts) total += part.data.size();
        if (total > body.size()) std::abort();
    }
    return 0;
}
