#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wire {

// Engine.IO v4 packet types, sent as the first character of a WebSocket text frame.
enum class EioType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

// Socket.IO v5 packet types, the first character of an Engine.IO message.
enum class SioType : char {
    Connect = '0',
    Disconnect = '1',
    Event = '2',
    Ack = '3',
    ConnectError = '4',
    BinaryEvent = '5',
    BinaryAck = '6',
};

struct EioPacket {
    EioType type = EioType::Noop;
    std::string_view payload;  // the rest of the frame, a view into the parsed text
};

struct SioPacket {
    SioType type = SioType::Event;
    std::string nsp = "/";
    std::optional<std::uint64_t> ackId;
    nlohmann::json data;  // null when the packet carries none
};

// The Engine.IO handshake the server sends first.
struct OpenInfo {
    std::string sid;
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    std::size_t maxPayload = 1000000;
};

// Each parser returns nothing and fills `error` when the text is not a well-formed packet.
std::optional<EioPacket> ParseEio(std::string_view frame, std::string& error);
// `message` is an Engine.IO message payload (the frame after its leading '4').
std::optional<SioPacket> ParseSio(std::string_view message, std::string& error);
std::optional<OpenInfo> ParseOpen(std::string_view payload, std::string& error);

// Whole WebSocket frames, ready to send.
std::string WriteOpen(const OpenInfo& info);    // "0{...,"upgrades":[]}"
std::string WriteSio(const SioPacket& packet);  // "4" + Socket.IO packet
std::string WriteEvent(std::string_view name, const nlohmann::json& payload,
                       std::string_view nsp = "/");

// The event name and first argument of an EVENT packet; nothing when data is not ["name", ...].
struct EventMessage {
    std::string name;
    nlohmann::json payload;  // null when the event carries no argument
};
std::optional<EventMessage> ReadEvent(const SioPacket& packet);

}  // namespace wire
