// Any bytes a peer sends on a WebSocket: the frame reader refuses them or reassembles messages,
// never reading past what it was given, whichever way the bytes are split.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "wire/detail/ws_frames.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool masked = (data[0] & 1) != 0;
    const std::size_t split = size > 1 ? data[0] % size : 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    wire::detail::FrameParser whole(masked, 4096);
    wire::detail::FrameParser pieces(masked, 4096);
    std::vector<wire::detail::WsMessage> a;
    std::vector<wire::detail::WsMessage> b;
    const auto resultWhole = whole.Feed(bytes, a);
    auto resultPieces = pieces.Feed(bytes.substr(0, std::min(split, bytes.size())), b);
    if (resultPieces == wire::detail::FrameParser::Result::Ok) {
        resultPieces = pieces.Feed(bytes.substr(std::min(split, bytes.size())), b);
    }
    if (resultWhole != resultPieces || a.size() != b.size()) std::abort();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].opcode != b[i].opcode || a[i].payload != b[i].payload) std::abort();
    }
    return 0;
}
