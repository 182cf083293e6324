/*
 * Translates between Engine.IO and Socket.IO text frames and their structs. An incoming frame goes
 * to ParseEio, which splits off the outer type digit; the payload then belongs in ParseOpen or
 * ParseSio, depending on that type, and ReadEvent picks the name and first argument out of an
 * event. On the way out, WriteEvent builds a packet and WriteSio writes it with both type digits
 * in front. The parsers report bad input through nullopt and `error`, and no state is kept between
 * calls.
 */
#include "wire/packet.hpp"

#include <charconv>
#include <limits>

namespace wire {
namespace {

using nlohmann::json;

// Unlike std::isdigit, takes negative char values and ignores the locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `data` is an acceptable payload for a packet of `type` (as the reference parser checks).
bool PayloadFits(SioType type, const json& data) {
    switch (type) {
        case SioType::Connect:
            return data.is_null() || data.is_object();
        case SioType::Disconnect:
            return data.is_null();
        case SioType::ConnectError:
            return data.is_object() || data.is_string();
        case SioType::Event:
        case SioType::BinaryEvent:
            // An event carries its name first: ["chat",1] fits, [] and [1] do not.
            return data.is_array() && !data.empty() && data.front().is_string();
        case SioType::Ack:
        case SioType::BinaryAck:
            return data.is_array();
    }
    return false;
}

}  // namespace

std::optional<EioPacket> ParseEio(std::string_view frame, std::string& error) {
    if (frame.empty()) {
        error = "empty frame";
        return std::nullopt;
    }
    if (frame[0] < '0' || frame[0] > '6') {
        error = "unknown Engine.IO packet type";
        return std::nullopt;
    }
    // The cast relies on the enumerators being the digit characters. The payload is a view into
    // `frame`, which must outlive it.
    return EioPacket{static_cast<EioType>(frame[0]), frame.substr(1)};
}

// Reads the parts in their fixed order: type, namespace, acknowledgement id, JSON. In
// 2/admin,12["hi"] the comma at index 7 ends the namespace "/admin", the digits at 8 and 9 give id
// 12, and the JSON starts at 10.
std::optional<SioPacket> ParseSio(std::string_view message, std::string& error) {
    if (message.empty() || message[0] < '0' || message[0] > '6') {
        error = "unknown Socket.IO packet type";
        return std::nullopt;
    }
    SioPacket packet;
    packet.type = static_cast<SioType>(message[0]);
    std::size_t at = 1;

    if (packet.type == SioType::BinaryEvent || packet.type == SioType::BinaryAck) {
        // Attachments are never sent by the game; refuse rather than misread their placeholders.
        error = "binary packets are not supported";
        return std::nullopt;
    }
    if (at < message.size() && message[at] == '/') {
        const auto comma = message.find(',', at);
        // Without a comma the namespace runs to the end, as in 0/admin.
        const auto end = comma == std::string_view::npos ? message.size() : comma;
        packet.nsp = std::string(message.substr(at, end - at));
        at = comma == std::string_view::npos ? message.size() : comma + 1;
    }
    if (at < message.size() && IsDigit(message[at])) {
        const auto begin = at;
        while (at < message.size() && IsDigit(message[at])) ++at;
        std::uint64_t id = 0;
        const auto [ptr, ec] = std::from_chars(message.data() + begin, message.data() + at, id);
        // An id that does not fit 64 bits, such as 18446744073709551616, is refused rather than
        // wrapped.
        if (ec != std::errc{} || ptr != message.data() + at) {
            error = "acknowledgement id out of range";
            return std::nullopt;
        }
        packet.ackId = id;
    }
    if (at < message.size()) {
        // With exceptions turned off, bad JSON comes back as a discarded value.
        packet.data = json::parse(message.substr(at), nullptr, false);
        if (packet.data.is_discarded()) {
            error = "payload is not JSON";
            return std::nullopt;
        }
    }
    if (!PayloadFits(packet.type, packet.data)) {
        error = "payload does not fit the packet type";
        return std::nullopt;
    }
    return packet;
}

std::optional<OpenInfo> ParseOpen(std::string_view payload, std::string& error) {
    const auto doc = json::parse(payload, nullptr, false);
    // Also catches text that is not JSON, since a discarded value is no object.
    if (!doc.is_object()) {
        error = "open packet is not a JSON object";
        return std::nullopt;
    }
    const auto sid = doc.find("sid");
    const auto interval = doc.find("pingInterval");
    const auto timeout = doc.find("pingTimeout");
    // The unsigned check refuses negative numbers, fractions and numbers in quotes.
    if (sid == doc.end() || !sid->is_string() || interval == doc.end() ||
        !interval->is_number_unsigned() || timeout == doc.end() || !timeout->is_number_unsigned()) {
        error = "open packet lacks sid, pingInterval or pingTimeout";
        return std::nullopt;
    }
    OpenInfo info;
    info.sid = sid->get<std::string>();
    info.pingInterval = std::chrono::milliseconds(interval->get<std::uint32_t>());
    info.pingTimeout = std::chrono::milliseconds(timeout->get<std::uint32_t>());
    // Optional: when absent, OpenInfo keeps its default.
    if (const auto max = doc.find("maxPayload"); max != doc.end()) {
        if (!max->is_number_unsigned()) {
            error = "maxPayload is not a number";
            return std::nullopt;
        }
        info.maxPayload = max->get<std::size_t>();
    }
    return info;
}

std::string WriteOpen(const OpenInfo& info) {
    const json doc = {{"sid", info.sid},
                      {"upgrades", json::array()},
                      {"pingInterval", info.pingInterval.count()},
                      {"pingTimeout", info.pingTimeout.count()},
                      {"maxPayload", info.maxPayload}};
    // Invalid UTF-8 is replaced instead of making dump throw.
    return "0" + doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string WriteSio(const SioPacket& packet) {
    // The Engine.IO message digit. ParseSio does not expect it, so drop it before reading the text
    // back.
    std::string out = "4";
    out += static_cast<char>(packet.type);
    // The root namespace is implied; another one needs the comma to part it from what follows.
    if (packet.nsp != "/") {
        out += packet.nsp;
        out += ',';
    }
    if (packet.ackId) out += std::to_string(*packet.ackId);
    if (!packet.data.is_null())
        out += packet.data.dump(-1, ' ', false, json::error_handler_t::replace);
    return out;
}

// The name "chat" with payload 1 gives 42["chat",1] in the root namespace and 42/game,["chat",1]
// in "/game".
std::string WriteEvent(std::string_view name, const nlohmann::json& payload, std::string_view nsp) {
    SioPacket packet;
    packet.type = SioType::Event;
    packet.nsp = std::string(nsp);
    packet.data = json::array({name, payload});
    return WriteSio(packet);
}

std::optional<EventMessage> ReadEvent(const SioPacket& packet) {
    if (packet.type != SioType::Event || !packet.data.is_array() || packet.data.empty() ||
        !packet.data.front().is_string()) {
        return std::nullopt;
    }
    EventMessage event;
    event.name = packet.data.front().get<std::string>();
    // Arguments after the first are dropped; with none, the payload keeps its default.
    if (packet.data.size() > 1) event.payload = packet.data[1];
    return event;
}

}  // namespace wire
