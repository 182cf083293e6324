/*
 * Cuts incoming bytes into WebSocket messages, builds outgoing frames and computes the handshake
 * values. Feed may be given any slice of the stream: it keeps an incomplete frame for the next
 * call, unmasks complete ones and joins fragments before handing them over. AppendFrame is the
 * reverse and adds to a buffer that may already hold frames, with MaskKeys supplying a new key for
 * each masked one. Because the parser's state spans calls, bytes must be fed in the order
 * received.
 */
#include "wire/detail/ws_frames.hpp"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "wire/cipher.hpp"

namespace wire::detail {
namespace {

// The exception passes through MaskKeys::Next, AppendFrame and NewHandshakeKey to their callers.
void RandomBytes(unsigned char* out, std::size_t count) {
    if (RAND_bytes(out, static_cast<int>(count)) != 1)
        throw std::runtime_error("system random source failed");
}

}  // namespace

// Messages finished before an error are still in `out`, so a caller can handle them before acting
// on the result.
FrameParser::Result FrameParser::Feed(std::string_view bytes, std::vector<WsMessage>& out) {
    buffer_.append(bytes);
    // Counts the bytes of the frames consumed so far. Breaking out on an incomplete frame leaves
    // it whole in buffer_, and its header is read afresh next time; the consumed part is erased
    // once, after the loop.
    std::size_t at = 0;
    Result result = Result::Ok;
    for (;;) {
        const std::size_t available = buffer_.size() - at;
        if (available < 2) break;
        const auto* head = reinterpret_cast<const unsigned char*>(buffer_.data() + at);
        const bool fin = (head[0] & 0x80) != 0;
        const auto opcode = static_cast<Opcode>(head[0] & 0x0F);
        const bool masked = (head[1] & 0x80) != 0;
        std::uint64_t length = head[1] & 0x7F;
        std::size_t headerSize = 2;
        if ((head[0] & 0x70) != 0 || masked != masked_) {
            result = Result::ProtocolError;  // no extension was agreed, and masking is not optional
            break;
        }
        if (length == 126) {
            headerSize += 2;
            if (available < headerSize) break;
            // The length is big-endian: 300 arrives as 126, 0x01, 0x2C, and (1 << 8) + 44 gives
            // 300 again.
            length = (std::uint64_t{head[2]} << 8) | head[3];
        } else if (length == 127) {
            headerSize += 8;
            if (available < headerSize) break;
            length = 0;
            for (int i = 0; i < 8; ++i) length = (length << 8) | head[2 + i];
            // The protocol requires the top bit of the 64-bit form to be zero.
            if (length >> 63) {
                result = Result::ProtocolError;
                break;
            }
        }
        const bool control = (head[0] & 0x08) != 0;
        if (control && (!fin || length > 125)) {
            result = Result::ProtocolError;
            break;
        }
        const bool known = opcode == Opcode::Continuation || opcode == Opcode::Text ||
                           opcode == Opcode::Binary || opcode == Opcode::Close ||
                           opcode == Opcode::Ping || opcode == Opcode::Pong;
        // A continuation needs an open message, and a new text or binary frame needs there to be
        // none. Control frames are exempt, as they may arrive between fragments.
        if (!known || (!control && (opcode == Opcode::Continuation) != inMessage_)) {
            result = Result::ProtocolError;
            break;
        }
        // Judged from the header alone, before the payload is buffered. With a limit of 1000 and
        // 900 bytes gathered, a frame of 100 passes and one of 101 is too big. Subtracting avoids
        // the overflow a sum could have, and the min keeps the difference from wrapping if
        // SetLimit went below what is already gathered.
        if (!control && length > maxMessage_ - std::min(maxMessage_, partial_.size())) {
            result = Result::TooBig;
            break;
        }
        const std::size_t maskSize = masked ? 4 : 0;
        if (available < headerSize + maskSize + length) break;
        const auto* key = head + headerSize;
        std::string payload(buffer_.data() + at + headerSize + maskSize,
                            static_cast<std::size_t>(length));
        if (masked) {
            for (std::size_t i = 0; i < payload.size(); ++i)
                payload[i] = static_cast<char>(payload[i] ^ key[i & 3]);
        }
        at += headerSize + maskSize + static_cast<std::size_t>(length);
        // Control frames go straight out and leave partial_ alone, so a ping amid fragments does
        // not disturb the message.
        if (control) {
            out.push_back({opcode, std::move(payload)});
        } else if (opcode == Opcode::Continuation) {
            partial_ += payload;
            if (fin) {
                // Continuation frames carry no type of their own, so the opcode of the first
                // fragment is used.
                out.push_back({partialOpcode_, std::move(partial_)});
                partial_.clear();
                inMessage_ = false;
            }
        } else if (fin) {
            out.push_back({opcode, std::move(payload)});
        } else {
            partial_ = std::move(payload);
            partialOpcode_ = opcode;
            inMessage_ = true;
        }
    }
    buffer_.erase(0, at);
    return result;
}

std::uint32_t MaskKeys::Next() {
    // used_ starts at 64, so the first call fills the batch of 64 keys (256 bytes). If the draw
    // throws, used_ is still 64 and the next call tries again instead of reusing old keys.
    if (used_ == std::size(keys_)) {
        RandomBytes(reinterpret_cast<unsigned char*>(keys_), sizeof keys_);
        used_ = 0;
    }
    return keys_[used_++];
}

void AppendFrame(std::string& out, Opcode opcode, std::string_view payload, MaskKeys* mask) {
    // The final bit is set on every frame, so messages are never split: text starts with 0x81.
    out += static_cast<char>(0x80 | static_cast<std::uint8_t>(opcode));
    const char maskBit = mask != nullptr ? static_cast<char>(0x80) : 0;
    const std::uint64_t length = payload.size();
    // The shortest length form that fits is used, as the protocol demands: up to 125 in the second
    // byte, 126 to 65535 in two more, and eight from 65536 on.
    if (length < 126) {
        out += static_cast<char>(maskBit | static_cast<char>(length));
    } else if (length <= 0xFFFF) {
        out += static_cast<char>(maskBit | 126);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(length & 0xFF);
    } else {
        out += static_cast<char>(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            out += static_cast<char>((length >> shift) & 0xFF);
    }
    if (mask == nullptr) {
        out.append(payload);
        return;
    }
    const std::uint32_t word = mask->Next();
    std::array<unsigned char, 4> key{};
    // The same four bytes are sent and used for masking, so the machine's byte order makes no
    // difference.
    std::memcpy(key.data(), &word, key.size());
    out.append(reinterpret_cast<const char*>(key.data()), key.size());
    // Earlier frames may precede this one in `out`, so masking starts at the payload's own offset.
    const std::size_t start = out.size();
    out.append(payload);
    for (std::size_t i = 0; i < payload.size(); ++i)
        out[start + i] = static_cast<char>(out[start + i] ^ key[i & 3]);
}

// The 16 random bytes become 24 characters, the last two of them '='.
std::string NewHandshakeKey() {
    std::array<unsigned char, 16> nonce{};
    RandomBytes(nonce.data(), nonce.size());
    return Base64Encode(
        std::string_view(reinterpret_cast<const char*>(nonce.data()), nonce.size()));
}

// The key is hashed as the text it was sent as, without decoding, so stray spaces would change the
// answer. The 20-byte digest becomes 28 characters.
std::string HandshakeAccept(std::string_view key) {
    const std::string joined = std::string(key) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest.data());
    return Base64Encode(
        std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace wire::detail
