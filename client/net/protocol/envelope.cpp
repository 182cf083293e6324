/*
 * Turns requests into the JSON sent to the server and server replies back into JSON. An outgoing
 * request takes its shape in BuildRequestEnvelope and its socket form in Encode; an incoming
 * message is undone by Decode and split up by ServerEnvelope::Read. Whether cipher_ holds a value
 * decides between the plain and the encrypted form, and failures come back as an empty optional
 * with a text in error.
 */
#include "client/net/protocol/envelope.hpp"

#include "client/model/json/field_readers.hpp"

namespace corvanta {

Json BuildRequestEnvelope(const request::Request& request, std::string_view deviceId) {
    // Data that is not an object, such as null, is sent as {}.
    return {{"en", request.code},
            {"did", std::string(deviceId)},
            {"data", request.data.is_object() ? request.data : Json::object()}};
}

ServerEnvelope ServerEnvelope::Read(const Json& message) {
    ServerEnvelope e;
    e.status = STRING_ParseAndGetValue(message, "status", "error");
    e.code = STRING_ParseAndGetValue(message, "en");
    e.text = STRING_ParseAndGetValue(message, "message");
    e.data = JSON_ParseAndGetValue(message, "data");
    return e;
}

PayloadCodec::PayloadCodec(std::string_view keyText, std::string_view vectorText)
    : cipher_(std::in_place, keyText, vectorText) {}

std::optional<Json> PayloadCodec::Encode(const Json& envelope, std::string& error) const {
    if (!cipher_) return envelope;
    // Invalid UTF-8 is replaced instead of making dump throw.
    const auto result =
        cipher_->Encrypt(envelope.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (!result.ok()) {
        error = result.message;
        return std::nullopt;
    }
    return Json{{"data", result.text}};
}

// Needs cipher_ to be set; both callers check that first.
std::optional<Json> PayloadCodec::DecryptText(std::string_view cipherText,
                                              std::string& error) const {
    const auto result = cipher_->Decrypt(cipherText);
    if (!result.ok()) {
        error = result.message;
        return std::nullopt;
    }
    Json parsed = Json::parse(result.text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "decrypted text is not JSON";
        return std::nullopt;
    }
    return parsed;
}

std::optional<Json> PayloadCodec::Decode(const Json& payload, std::string& error) const {
    if (!cipher_) return payload;
    return DecryptText(STRING_ParseAndGetValue(payload, "data"), error);
}

std::optional<Json> PayloadCodec::DecodeBody(std::string_view body, std::string& error) const {
    // Quotes around the body are not part of the cipher text, so they go before decryption.
    if (cipher_) return DecryptText(TrimQuotes(body), error);
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        error = "reply is not JSON";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace corvanta
