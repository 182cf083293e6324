// Any frame a peer sends: the parsers must refuse it or read it, and what they read must survive
// being written and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wire/packet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string frame(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto packet = wire::ParseEio(frame, error);
    if (!packet) return 0;
    if (packet->type == wire::EioType::Open) {
        (void)wire::ParseOpen(packet->payload, error);
        return 0;
    }
    if (packet->type != wire::EioType::Message) return 0;
    const auto message = wire::ParseSio(packet->payload, error);
    if (!message) return 0;
    (void)wire::ReadEvent(*message);
    const std::string written = wire::WriteSio(*message);
    const auto again = wire::ParseSio(std::string_view(written).substr(1), error);
    if (!again || again->type != message->type || again->nsp != message->nsp ||
        again->ackId != message->ackId) {
        std::abort();
    }
    return 0;
}
