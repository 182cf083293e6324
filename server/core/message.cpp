/*
 * Builds the success and error envelopes with the same four keys, filling the unused one with an
 * empty message or an empty data object.
 */
#include "server/core/message.hpp"

namespace corvanta::server {

nlohmann::json Message(std::string_view code, nlohmann::json data) {
    return nlohmann::json{
        {"en", code}, {"status", "success"}, {"message", ""}, {"data", std::move(data)}};
}

nlohmann::json ErrorMessage(std::string_view code, std::string_view text) {
    return nlohmann::json{
        {"en", code}, {"status", "error"}, {"message", text}, {"data", nlohmann::json::object()}};
}

}  // namespace corvanta::server
