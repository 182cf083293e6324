/*
 * Checks how markup is split into styled runs and how it is stripped to plain text. The table
 * compares complete run lists, so text, colour, bold, italic and the division into runs must all
 * match. Tags that can't be applied stay in the output as ordinary text.
 */
#include "engine/gfx/text/rich_text.hpp"

#include <gtest/gtest.h>

namespace engine::gfx {
namespace {

// An unusual colour, so text that falls back to the base style can't be confused with a named
// colour.
constexpr Color kBase{1, 2, 3, 255};
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kGold{0xff, 0xd7, 0x00, 255};

struct RichCase {
    const char* name;
    const char* markup;
    // After text and colour, a run's flags are bold and then italic, both false when left out.
    std::vector<TextRun> runs;
};

class RichTextParse : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, SplitsIntoRuns) {
    EXPECT_EQ(ParseRichText(GetParam().markup, kBase), GetParam().runs);
}

// Closing a tag returns to the style around it: in NestedStyles, b is bold and italic, while c is
// back to the base. Rejected tags join the neighbouring text in a single run. The last argument
// names each test after its case, so names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    testing::Values(
        RichCase{"Plain", "hello", {{"hello", kBase}}},
        RichCase{"NamedColour",
                 "<color=black>Ann </color> your friend",
                 {{"Ann ", kBlack}, {" your friend", kBase}}},
        RichCase{"HexColourAndItalic",
                 "msg \n<i><color=#FFD700>2 min</color></i>",
                 {{"msg \n", kBase}, {"2 min", kGold, false, true}}},
        RichCase{"QuotedColour", "<color=\"#ffd700\">x</color>", {{"x", kGold}}},
        RichCase{"NestedStyles",
                 "<b>a<i>b</i></b>c",
                 {{"a", kBase, true}, {"b", kBase, true, true}, {"c", kBase}}},
        RichCase{"UnknownTagShownAsWritten", "<pre>x</pre>", {{"<pre>x</pre>", kBase}}},
        RichCase{
            "BadColourShownAsWritten", "<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
        RichCase{"StrayCloseShownAsWritten", "a</b></color>", {{"a</b></color>", kBase}}},
        RichCase{"UnclosedRunsToEnd", "<color=black>abc", {{"abc", kBlack}}},
        RichCase{"LoneAngleBracket", "1 < 2", {{"1 < 2", kBase}}},
        RichCase{"EmptyTagsLeaveNothing", "<b></b>", {}}),
    [](const testing::TestParamInfo<RichCase>& param) { return std::string(param.param.name); });

TEST(RichText, BoldBaseCannotBeClosedByMarkup) {
    // The bold here comes from the caller, not from a tag, so the closing tag matches nothing and
    // stays visible.
    EXPECT_EQ(ParseRichText("a</b>", kBase, true), (std::vector<TextRun>{{"a</b>", kBase, true}}));
}

TEST(RichText, StripKeepsVisibleText) {
    EXPECT_EQ(StripRichText("<color=black>Ann </color>wants <i>you</i>"), "Ann wants you");
}

}  // namespace
}  // namespace engine::gfx
