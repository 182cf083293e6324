/*
 * Holds the UTF-8 rules for client text: checking a string or a whole JSON value, shortening text
 * without splitting a character, and dumping JSON. The router checks each envelope here before
 * using its text.
 */
#include "server/core/text.hpp"

namespace corvanta::server {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;  // a stray continuation byte, an overlong lead or beyond U+10FFFF
        }
        // Checked before the loop so that text[i + k] stays in range; a character cut off at the
        // end of the text is invalid.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) return false;
            // Each continuation byte adds six bits: e2 82 ac starts at 0x2, becomes 0x82, then
            // 0x20ac.
            code = (code << 6) | (byte & 0x3f);
        }
        // The lead byte alone can't rule these out: e0 80 80 decodes to 0, ed a0 80 to the
        // surrogate 0xd800, and f4 90 80 80 to 0x110000.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xd800 && code <= 0xdfff;
        if (overlong || surrogate || code > 0x10ffff) return false;
        i += length;
    }
    return true;
}

bool AllTextIsUtf8(const nlohmann::json& value) {
    if (value.is_string()) return IsUtf8(value.get_ref<const std::string&>());
    if (value.is_array()) {
        for (const auto& element : value) {
            if (!AllTextIsUtf8(element)) return false;
        }
    } else if (value.is_object()) {
        for (const auto& [key, element] : value.items()) {
            if (!IsUtf8(key) || !AllTextIsUtf8(element)) return false;
        }
    }
    // Numbers, booleans and null carry no text, so they pass.
    return true;
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[end] is the first byte left out. If it is a continuation byte, the cut falls inside a
    // character and moves back to its lead: 61 e2 82 ac cut to 3 bytes gives just 61.
    std::size_t end = maxBytes;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    return std::string(text.substr(0, end));
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace corvanta::server
