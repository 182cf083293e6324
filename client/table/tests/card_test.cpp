/*
 * Covers how a card code becomes a card and how a bad code is turned away. Good codes are checked
 * field by field against a table; bad ones go through both ways of making a card, the CARD
 * constructor, which throws, and MakeCard, which logs the error and returns null.
 */
#include "client/table/cards/card.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvanta {
namespace {

struct CodeCase {
    const char* code;
    CardType type;
    std::int32_t value;
    const char* face;  // picture name in either style
};

class CardFromCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CardFromCode, ReadsSuitRankAndPicture) {
    const CodeCase& c = GetParam();
    const CardRef card = MakeCard(c.code);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->card_name, c.code);
    EXPECT_EQ(card->card_type, c.type);
    EXPECT_EQ(card->card_value, c.value);
    EXPECT_EQ(card->isJoker(), c.type == CardType::j);
    // The leading deck digit is not part of the picture name, so both decks share their pictures;
    // the argument only selects the folder.
    EXPECT_EQ(card->card_sprite(0), std::string("Cards/") + c.face);
    EXPECT_EQ(card->card_sprite(1), std::string("Cards1/") + c.face);
    // A new card belongs to no group until something else sets these fields.
    EXPECT_EQ(card->GROUP_N0, 0);
    EXPECT_EQ(card->upOrder, 0);
    EXPECT_EQ(card->card_group_type, GroupType::None);
}

INSTANTIATE_TEST_SUITE_P(Codes, CardFromCode,
                         ::testing::Values(CodeCase{"1-l-9", CardType::l, 9, "l-9"},
                                           CodeCase{"2-f-12", CardType::f, 12, "f-12"},
                                           CodeCase{"2-c-1", CardType::c, 1, "c-1"},
                                           CodeCase{"0-k-13", CardType::k, 13, "k-13"},
                                           CodeCase{"1-j-0", CardType::j, 0, "j"},
                                           // a joker's code is not read further, whatever it holds
                                           CodeCase{"2-j-k", CardType::j, 0, "j"},
                                           CodeCase{"j", CardType::j, 0, "j"}));

class MalformedCode : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedCode, IsRejectedWithALoggedError) {
    const std::string code = GetParam();
    EXPECT_THROW(CARD{code}, std::invalid_argument);

    ::testing::internal::CaptureStderr();
    // Capture starts after the constructor check, so the log holds only what MakeCard wrote.
    const CardRef card = MakeCard(code);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(card, nullptr);
    EXPECT_NE(log.find("[error] rejected card code"), std::string::npos) << log;
    // One line per rejection, whatever the code holds.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
}

// Ranks run from 1 to 13, so 0 and 14 fail on either side, and 99999999999 does not fit in 32
// bits. Signs, spaces and trailing characters are refused too. The last code holds a line break,
// which must not split the log entry in two.
INSTANTIATE_TEST_SUITE_P(Codes, MalformedCode,
                         ::testing::Values("", "1-l", "1-l-", "1-l-x", "1-l-9x", "1-l- 9", "1-l-+9",
                                           "1-l--5", "1-l-0", "1-l-14", "1-l-99999999999",
                                           "1-l-9\n[info] forged"));

}  // namespace
}  // namespace corvanta
