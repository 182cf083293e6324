/*
 * Tests the path of an envelope both ways: a request is wrapped with its device id, turned into a
 * wire payload by PayloadCodec and read back, while ServerEnvelope classifies replies. With a key
 * and vector the codec works on cipher text, and a default-constructed codec passes JSON through
 * unchanged. Failures come back as an empty result, with a separate string for the error text.
 */
#include "client/net/protocol/envelope.hpp"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

// The two accepted key lengths, 16 and 32 characters. The refusal test uses a 20-character key,
// which lies between them.
constexpr const char* kKey16 = "0123456789abcdef";
constexpr const char* kKey32 = "0123456789abcdef0123456789abcdef";
constexpr const char* kVector = "fedcba9876543210";

TEST(Envelope, RequestShape) {
    const Json e = BuildRequestEnvelope(request::PlayAgain(), "dev-1");
    // Json keeps object keys sorted, so the dumped text is stable whatever order the builder sets
    // the fields in.
    EXPECT_EQ(e.dump(), R"({"data":{},"did":"dev-1","en":"playAgain"})");
}

TEST(Envelope, ServerMessageWithoutStatusIsError) {
    struct Case {
        const char* json;
        bool error;
        const char* code;
    };
    // A missing status counts as an error just like "error" does, while both "success" and "ok"
    // pass. A numeric code is turned into text, so 5 reads as "5", and an absent one reads as
    // empty text.
    const Case cases[] = {
        {R"({"en": "TL", "status": "success", "data": []})", false, "TL"},
        {R"({"en": "GT", "message": "full"})", true, "GT"},
        {R"({"status": "error"})", true, ""},
        {R"({"status": "ok", "en": 5})", false, "5"},
    };
    for (const auto& c : cases) {
        const auto e = ServerEnvelope::Read(Json::parse(c.json));
        EXPECT_EQ(e.IsError(), c.error) << c.json;
        EXPECT_EQ(e.code, c.code);
    }
    EXPECT_EQ(ServerEnvelope::Read(Json::parse(R"({"en": "x"})")).data, Json::object());
}

TEST(PayloadCodecTest, EncryptedRoundTripKeepsCompactText) {
    for (const char* key : {kKey16, kKey32}) {
        const PayloadCodec codec(key, kVector);
        const Json envelope = BuildRequestEnvelope(request::PlayAgain(), "dev");
        std::string error;
        const auto payload = codec.Encode(envelope, error);
        ASSERT_TRUE(payload) << error;
        ASSERT_EQ(payload->size(), 1u);
        ASSERT_TRUE((*payload)["data"].is_string());
        const wire::PayloadCipher cipher(key, kVector);
        // Decrypting with a separate cipher proves that the payload holds exactly the compact
        // dump; a round trip through the codec alone would not show that.
        EXPECT_EQ(cipher.Decrypt((*payload)["data"].get<std::string>()).text, envelope.dump());
        const auto back = codec.Decode(*payload, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, envelope);
    }
}

TEST(PayloadCodecTest, RefusalsAndPlainForm) {
    std::string error;
    EXPECT_FALSE(PayloadCodec("0123456789abcdefghij", kVector).Encode(Json::object(), error));
    const PayloadCodec codec(kKey16, kVector);
    EXPECT_FALSE(codec.Decode(Json{{"data", "not base64!"}}, error));
    EXPECT_FALSE(codec.Decode(Json::object(), error));
    // This text decrypts properly but is not JSON, so it reaches the parse step that the bad
    // base64 above never gets to.
    const std::string notJson = wire::PayloadCipher(kKey16, kVector).Encrypt("{broken").text;
    EXPECT_FALSE(codec.Decode(Json{{"data", notJson}}, error));

    const PayloadCodec plain;
    const Json message{{"en", "TL"}};
    EXPECT_EQ(*plain.Encode(message, error), message);
    EXPECT_EQ(*plain.Decode(message, error), message);
}

TEST(PayloadCodecTest, ConfigurationBodyIsOneCipherText) {
    const Json reply{{"host", "127.0.0.1"}, {"config", Json::object()}};
    const std::string body = wire::PayloadCipher(kKey16, kVector).Encrypt(reply.dump()).text;
    std::string error;
    EXPECT_EQ(*PayloadCodec(kKey16, kVector).DecodeBody(body, error), reply);
    EXPECT_EQ(*PayloadCodec().DecodeBody(reply.dump(), error), reply);
    EXPECT_FALSE(PayloadCodec().DecodeBody("<html>", error));
    // A codec with a key does not fall back to plain JSON: the same body that the keyless codec
    // accepts is refused here.
    EXPECT_FALSE(PayloadCodec(kKey16, kVector).DecodeBody(reply.dump(), error));
}

}  // namespace
}  // namespace corvanta
