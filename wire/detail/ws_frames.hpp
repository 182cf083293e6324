#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wire::detail {

// WebSocket framing (RFC 6455) without extensions. Beast's stream writes one message per
// system call; framing here lets a link put every queued frame into a single write.

enum class Opcode : std::uint8_t {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA
};

struct WsMessage {
    Opcode opcode = Opcode::Text;
    std::string payload;
};

// Reassembles messages from the bytes of one direction of a connection.
class FrameParser {
  public:
    enum class Result { Ok, ProtocolError, TooBig };

    // `masked`: whether frames must be masked (a server reads masked frames, a client unmasked).
    FrameParser(bool masked, std::size_t maxMessage) : masked_(masked), maxMessage_(maxMessage) {}
    void SetLimit(std::size_t maxMessage) { maxMessage_ = maxMessage; }

    // Appends `bytes` and moves every completed message into `out`. After an error, stop reading.
    Result Feed(std::string_view bytes, std::vector<WsMessage>& out);

  private:
    bool masked_;
    std::size_t maxMessage_;
    std::string buffer_;   // bytes not yet consumed
    std::string partial_;  // payload of a fragmented message so far
    Opcode partialOpcode_ = Opcode::Text;
    bool inMessage_ = false;
};

// Random masking keys for a client's frames, drawn from the system's random source in batches.
class MaskKeys {
  public:
    std::uint32_t Next();

  private:
    std::uint32_t keys_[64] = {};
    std::size_t used_ = 64;
};

// Appends one whole frame; clients pass their key source (they must mask), servers pass null.
void AppendFrame(std::string& out, Opcode opcode, std::string_view payload, MaskKeys* mask);

// A fresh Sec-WebSocket-Key, and the Sec-WebSocket-Accept a server must answer it with.
std::string NewHandshakeKey();
std::string HandshakeAccept(std::string_view key);

}  // namespace wire::detail
