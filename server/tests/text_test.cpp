/*
 * Pins down the UTF-8 helpers at byte level: which strings count as valid, where a cut at a byte
 * limit may fall, and how a string broken inside a character is dumped. The broken inputs are
 * mostly made by cutting the two sample characters short.
 */
#include "server/core/text.hpp"

#include <gtest/gtest.h>

namespace corvanta::server {
namespace {

const std::string kFourBytes = "\xF0\x9F\x98\x80";  // U+1F600
const std::string kThreeBytes = "\xE2\x82\xAC";     // U+20AC

TEST(TextTest, Utf8IsCheckedByTheStandardRules) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9" + kThreeBytes + kFourBytes, true},
        {"\xF4\x8F\xBF\xBF", true},        // U+10FFFF
        {kFourBytes.substr(0, 3), false},  // cut through a character
        {"\x80", false},                   // a lone continuation byte
        {"\xC0\xAF", false},               // overlong
        {"\xE0\x80\xAF", false},           // overlong
        {"\xED\xA0\x80", false},           // a surrogate
        {"\xF4\x90\x80\x80", false},       // beyond U+10FFFF
        {"\xFF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUtf8(c.text), c.valid) << testing::PrintToString(c.text);
    // The check reaches into nested arrays and also covers object keys; numbers and null are
    // accepted.
    EXPECT_FALSE(AllTextIsUtf8({{"a", {"ok", kFourBytes.substr(0, 2)}}}));
    EXPECT_FALSE(AllTextIsUtf8({{"\xFF", 1}}));
    EXPECT_TRUE(AllTextIsUtf8({{"a", {"ok", kFourBytes, 5, nullptr}}}));
}

TEST(TextTest, CutsEndOnCharacterBoundaries) {
    const std::string name = std::string(62, 'a') + kFourBytes;  // 66 bytes
    // Limits 62 to 65 leave no room for the whole four-byte character, so it is dropped entirely;
    // 66 keeps it.
    for (std::size_t limit = 62; limit <= 66; ++limit) {
        const std::string cut = CutUtf8(name, limit);
        EXPECT_TRUE(IsUtf8(cut)) << limit;
        EXPECT_EQ(cut, limit == 66 ? name : std::string(62, 'a')) << limit;
    }
    EXPECT_EQ(CutUtf8(kThreeBytes + kThreeBytes, 5), kThreeBytes);
    EXPECT_EQ(CutUtf8(kFourBytes, 3), "");
    EXPECT_EQ(CutUtf8("short", 64), "short");
}

TEST(TextTest, DumpNeverThrowsOnStoredText) {
    const nlohmann::json message = {{"un", "ok" + kFourBytes.substr(0, 3)}};
    // The library's default dump is strict about UTF-8. DumpJson instead writes one U+FFFD for the
    // three leftover bytes.
    EXPECT_THROW((void)message.dump(), nlohmann::json::type_error);
    EXPECT_EQ(DumpJson(message), "{\"un\":\"ok\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace corvanta::server
