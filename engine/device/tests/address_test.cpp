/*
 * Checks IsOpenableAddress against a table of accepted and refused strings, printing the address
 * of a failing row in quotes.
 */
#include "engine/device/address.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(OpenableAddress, OnlyTheFourSchemesWithoutBlanksOrControls) {
    // The address is a std::string rather than a char pointer, so that a row can hold a zero byte.
    struct Case {
        std::string address;
        bool openable;
    };
    // The row with an explicit length holds 20 characters of address, a zero byte and an x, 22 in
    // all; without the length the string would end at the zero and the row would test a plain
    // address.
    const Case cases[] = {
        {"http://example.com/page", true},
        {"https://example.com/a?b=c", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.corvanta.rummy", true},
        {"mailto:support@example.com", true},
        {"", false},
        {"example.com", false},
        {"http:", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https:example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"httpx://example.com", false},
        {"mailto:", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << '"' << c.address << '"';
    }
}

}  // namespace
}  // namespace engine
