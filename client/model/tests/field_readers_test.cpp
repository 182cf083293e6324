/*
 * Checks how the typed field readers turn values of one sample object into integers, doubles,
 * booleans, text and nested JSON. The cases keep apart two outcomes that are easily confused: an
 * absent key gives the caller's fallback, while a present value of the wrong kind gives 0, false
 * or its printed form. The tests share the constant sample, so changing an entry there can shift
 * expectations in several of them.
 */
#include "client/model/json/field_readers.hpp"

#include <gtest/gtest.h>

namespace corvanta {
namespace {

// 3000000000 lies above the int32 maximum of 2147483647 but fits a double, so "big" can show the
// integer and double readers disagreeing.
const Json kSample = Json::parse(R"({
  "s": "\"quoted\"", "n": 42, "f": 12.5, "txt": "abc", "empty": "", "num_text": "17",
  "neg": "-3", "big": 3000000000, "t": true, "F": false, "ts": "true", "obj": {"a": 1},
  "arr": [1, "x"], "null": null, "spaced": " 7 "
})");

struct IntCase {
    const char* key;
    std::int32_t fallback;
    std::int32_t expected;
};

TEST(FieldReaders, IntegerReaderUsesDefaultOnlyForAbsentKeys) {
    // A present null counts as a value, so fallback 5 still gives 0. The fraction 12.5 gives 0
    // rather than 12, while " 7 " gives 7 in spite of its blanks.
    const IntCase cases[] = {
        {"missing", 30, 30}, {"txt", 30, 0},      {"n", 30, 42},    {"f", 30, 0},
        {"empty", 30, 0},    {"num_text", 0, 17}, {"neg", 0, -3},   {"big", 5, 0},
        {"t", 5, 0},         {"null", 5, 0},      {"spaced", 0, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(INT_ParseAndGetValue(kSample, c.key, c.fallback), c.expected) << c.key;
    }
}

TEST(FieldReaders, DoubleReader) {
    EXPECT_DOUBLE_EQ(DOUBLE_ParseAndGetValue(kSample, "f", 1), 12.5);
    EXPECT_DOUBLE_EQ(DOUBLE_ParseAndGetValue(kSample, "big", 1), 3e9);
    EXPECT_DOUBLE_EQ(DOUBLE_ParseAndGetValue(kSample, "missing", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(DOUBLE_ParseAndGetValue(kSample, "txt", 1.5), 0);
}

TEST(FieldReaders, BooleanReaderReadsOnlyLiteralsOrBareText) {
    struct Case {
        const char* key;
        bool fallback;
        bool expected;
    };
    // The text "true" is not the literal true: with fallback true it still reads as false, as does
    // the number 42.
    const Case cases[] = {
        {"t", false, true},      {"F", true, false}, {"ts", true, false},
        {"missing", true, true}, {"n", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BOOL_ParseAndGetValue(kSample, c.key, c.fallback), c.expected) << c.key;
    }
}

TEST(FieldReaders, StringReaderTrimsQuotesAndPrintsOtherValues) {
    EXPECT_EQ(STRING_ParseAndGetValue(kSample, "s"), "quoted");
    EXPECT_EQ(STRING_ParseAndGetValue(kSample, "n"), "42");
    EXPECT_EQ(STRING_ParseAndGetValue(kSample, "obj"), R"({"a":1})");
    EXPECT_EQ(STRING_ParseAndGetValue(kSample, "arr"), R"([1,"x"])");
    EXPECT_EQ(STRING_ParseAndGetValue(kSample, "missing", "dflt"), "dflt");
    // A present but empty text is a real value and must not be replaced by the fallback.
    EXPECT_EQ(STRING_ParseAndGetValue(kSample, "empty", "dflt"), "");
}

TEST(FieldReaders, JsonReaderGivesEmptyObjectWhenAbsent) {
    EXPECT_EQ(JSON_ParseAndGetValue(kSample, "obj"), Json::parse(R"({"a":1})"));
    EXPECT_EQ(JSON_ParseAndGetValue(kSample, "missing"), Json::object());
    // Readers never throw on a non-object.
    EXPECT_EQ(JSON_ParseAndGetValue(Json::array(), "x"), Json::object());
    EXPECT_EQ(INT_ParseAndGetValue(Json("text"), "x", 4), 4);
}

}  // namespace
}  // namespace corvanta
