/*
 * Tests PayloadCipher, Base64 and BytesFromText with fixed inputs and outputs. Known AES-CBC texts
 * pin both directions to OpenSSL, round trips cover padding and non-ASCII text, and other tests
 * check that bad input comes back as an error value. A bad key or vector shows up in the result of
 * Encrypt or Decrypt, not at construction.
 */
#include "wire/cipher.hpp"

#include <gtest/gtest.h>

namespace wire {
namespace {

constexpr const char* kVector = "fedcba9876543210";
constexpr const char* kEnvelope = R"({"en":"playAgain","did":"d","data":{}})";

// Cipher texts made with `openssl enc -aes-*-cbc -K ... -iv ... -base64`.
struct KnownCase {
    const char* key;
    const char* plain;
    const char* cipher;
};

class KnownCipherTexts : public testing::TestWithParam<KnownCase> {};

// Comparing with outside results catches a mistake that Encrypt and Decrypt share and a round trip
// would hide.
TEST_P(KnownCipherTexts, MatchOpenSslBothWays) {
    const auto& c = GetParam();
    const PayloadCipher cipher(c.key, kVector);
    const auto encrypted = cipher.Encrypt(c.plain);
    ASSERT_TRUE(encrypted.ok()) << encrypted.message;
    EXPECT_EQ(encrypted.text, c.cipher);
    const auto decrypted = cipher.Decrypt(c.cipher);
    ASSERT_TRUE(decrypted.ok()) << decrypted.message;
    EXPECT_EQ(decrypted.text, c.plain);
}

// Keys of 16, 24 and 32 bytes select AES-128, AES-192 and AES-256. The last two cases expect the
// same cipher text: the two-byte character followed by 15 others becomes one '?' plus 15, a valid
// 16-byte key, although the UTF-8 text has 17 bytes.
INSTANTIATE_TEST_SUITE_P(
    KeyLengths, KnownCipherTexts,
    testing::Values(KnownCase{"0123456789abcdef", kEnvelope,
                              "TMBPjGCuzfR8p64fqy7o1sm2uDNyNZt0vXCB4ACr4ljTpL+gAbslmmiwDaBkMRba"},
                    KnownCase{"0123456789abcdef01234567", "hello", "kM32it4CMjn6B9GLYOIVtQ=="},
                    KnownCase{"0123456789abcdef0123456789abcdef", kEnvelope,
                              "KEo1S02zHTwGAnirRB9xrZf+D+gY9ziCDBO8PWAlFo6vvXj+0fSCP780rXlThcoX"},
                    // A non-ASCII character in the key counts as one '?' byte.
                    KnownCase{"\xC3\xA9"
                              "123456789abcdef",
                              "hello", "itKzihAiNDmcqB5ZO/p1Kw=="},
                    KnownCase{"?123456789abcdef", "hello", "itKzihAiNDmcqB5ZO/p1Kw=="}));

TEST(PayloadCipher, RoundTripsUtf8AndBlockSizedText) {
    const PayloadCipher cipher("0123456789abcdef", kVector);
    // Sixteen 'x' fill a block exactly, so padding adds a whole second block that Decrypt must
    // remove.
    for (const std::string& plain : {std::string("Namasté ♠♥"), std::string(16, 'x'),
                                     std::string(1, 'a'), std::string(1000, 'z')}) {
        const auto encrypted = cipher.Encrypt(plain);
        ASSERT_TRUE(encrypted.ok());
        EXPECT_EQ(cipher.Decrypt(encrypted.text).text, plain);
    }
}

TEST(PayloadCipher, RefusesKeysOfOtherLengthsAndBadVectors) {
    for (const char* key :
         {"0123456789abcde", "0123456789abcdef0123", "0123456789abcdef0123456789abcdef0"}) {
        const auto result = PayloadCipher(key, kVector).Encrypt("x");
        EXPECT_EQ(result.error, CipherError::BadKey) << key;
        EXPECT_TRUE(result.text.empty());
    }
    EXPECT_EQ(PayloadCipher("0123456789abcdef", "short").Encrypt("x").error,
              CipherError::BadVector);
}

TEST(PayloadCipher, MissingArgumentsAreNamed) {
    struct Case {
        const char* key;
        const char* vector;
        bool encrypt;
        const char* argument;
    };
    // An empty vector is reported as "Key" too.
    for (const auto& c :
         {Case{"0123456789abcdef", kVector, true, "plainText"},
          Case{"0123456789abcdef", kVector, false, "cipherText"}, Case{"", kVector, true, "Key"},
          Case{"0123456789abcdef", "", false, "Key"}}) {
        const PayloadCipher cipher(c.key, c.vector);
        // The text is empty only in the cases that expect a text argument to be named. "AAAA"
        // decodes to three bytes, no full block, so the missing key or vector has to be noticed
        // before the text is examined.
        const auto result = std::string(c.argument) == "Key"
                                ? (c.encrypt ? cipher.Encrypt("x") : cipher.Decrypt("AAAA"))
                                : (c.encrypt ? cipher.Encrypt("") : cipher.Decrypt(""));
        EXPECT_EQ(result.error, CipherError::MissingArgument) << c.argument;
        EXPECT_EQ(result.argument, c.argument);
    }
}

TEST(PayloadCipher, GarbageIsAnErrorValue) {
    const PayloadCipher cipher("0123456789abcdef", kVector);
    const PayloadCipher otherKey("fedcba9876543210", kVector);
    const std::string good = cipher.Encrypt(kEnvelope).text;
    struct Case {
        std::string text;
        CipherError error;
    };
    // The 38-byte envelope encrypts to 48 bytes, or 64 Base64 characters. The first 24 decode to
    // 18 bytes, not a multiple of 16, while 23 characters are not even valid Base64. "QUJD" is
    // three bytes, and the zero block has the right size but fails once decrypted.
    for (const auto& c :
         {Case{"not base64!", CipherError::BadBase64}, Case{"QUJD", CipherError::BadCipherText},
          Case{"AAAAAAAAAAAAAAAAAAAAAA==", CipherError::BadCipherText},  // one block of zeros
          Case{good.substr(0, 24), CipherError::BadCipherText},
          Case{good.substr(0, 23), CipherError::BadBase64}}) {
        EXPECT_EQ(cipher.Decrypt(c.text).error, c.error) << c.text;
    }
    // A wrong key almost always breaks the padding; it must never crash or return success silently
    // with the right text.
    const auto wrong = otherKey.Decrypt(good);
    EXPECT_TRUE(!wrong.ok() || wrong.text != kEnvelope);
}

TEST(Base64, StandardAlphabetWithPadding) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // The last pair reaches both '+' and '/', where the URL-safe alphabet differs.
    for (const auto& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="},
                          Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        std::string bytes;
        ASSERT_TRUE(Base64Decode(c.text, bytes)) << c.text;
        EXPECT_EQ(bytes, c.bytes);
    }
    std::string bytes;
    EXPECT_TRUE(Base64Decode("Zm9v\r\nYmFy\n", bytes));
    EXPECT_EQ(bytes, "foobar");
    // Missing or excess padding, data after padding, and the URL-safe '-' and '_' are refused,
    // although line breaks were skipped above.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9-", "Zm9_", "=Zm9"}) {
        EXPECT_FALSE(Base64Decode(bad, bytes)) << bad;
    }
}

TEST(BytesFromText, EachNonAsciiCharacterBecomesOneQuestionMark) {
    // A well-formed sequence counts once whatever its length, while a broken byte counts by
    // itself. The split literals stop \xAC and \xfe from taking the next character as a hex digit.
    EXPECT_EQ(BytesFromText("abc"), "abc");
    EXPECT_EQ(BytesFromText("\xC3\xA9t\xC3\xA9"), "?t?");  // é
    EXPECT_EQ(BytesFromText("\xE2\x82\xAC"
                            "1"),
              "?1");                                    // €
    EXPECT_EQ(BytesFromText("\xF0\x9F\x82\xA1"), "?");  // a playing card
    EXPECT_EQ(BytesFromText("\xff\xfe"
                            "a"),
              "??a");                            // broken bytes, one each
    EXPECT_EQ(BytesFromText("\xE2\x82"), "??");  // truncated sequence
}

}  // namespace
}  // namespace wire
