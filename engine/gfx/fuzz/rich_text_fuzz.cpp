#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/gfx/text/rich_text.hpp"

// Mark-up comes from servers and players (chat, invitations): any bytes must parse, and the
// runs must hold exactly the visible text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const auto runs = engine::gfx::ParseRichText(markup, engine::gfx::Color{});
    std::size_t total = 0;
    for (const auto& run : runs) {
        if (run.text.empty()) __builtin_trap();
        total += run.text.size();
    }
    if (total > size) __builtin_trap();
    if (engine::gfx::StripRichText(markup).size() != total) __builtin_trap();
    return 0;
}
