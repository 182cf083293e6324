#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "client/net/protocol/requests.hpp"
#include "wire/cipher.hpp"

namespace corvanta {

using Json = nlohmann::json;

// {"en": code, "did": device id, "data": fields}
Json BuildRequestEnvelope(const request::Request& request, std::string_view deviceId);

// A server message as the dispatcher reads it. A message without "status" is an error.
struct ServerEnvelope {
    std::string status;
    std::string code;
    std::string text;
    Json data;  // {} when absent

    bool IsError() const { return status == "error"; }
    static ServerEnvelope Read(const Json& message);
};

// The socket payload form of envelopes: as is, or {"data": Base64 AES text of the compact JSON}
// when encryption is on.
class PayloadCodec {
  public:
    PayloadCodec() = default;                                             // plain
    PayloadCodec(std::string_view keyText, std::string_view vectorText);  // encrypted

    bool Encrypted() const { return cipher_.has_value(); }

    // Nothing when the cipher refuses (a missing argument or a bad key); `error` says why.
    std::optional<Json> Encode(const Json& envelope, std::string& error) const;
    // Nothing when the payload cannot be decrypted or parsed; `error` says why.
    std::optional<Json> Decode(const Json& payload, std::string& error) const;
    // The configuration reply: when encrypted the whole body is one cipher text.
    std::optional<Json> DecodeBody(std::string_view body, std::string& error) const;

  private:
    std::optional<Json> DecryptText(std::string_view cipherText, std::string& error) const;

    std::optional<wire::PayloadCipher> cipher_;
};

}  // namespace corvanta
