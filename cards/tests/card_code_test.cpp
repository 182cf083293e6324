/*
 * Checks the card codes and the shoe against each other and against hand-written codes. The shoe
 * supplies the dealt codes for the round trip through Format and ParseDealt. Lists of malformed
 * texts pin down what the strict reader refuses and how the loose readers answer or throw.
 */
#include "cards/card_code.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "cards/shoe.hpp"

namespace corvanta::cards {
namespace {

TEST(Shoe, HoldsTwoDecksAndTwoJokersInAFixedOrder) {
    const std::vector<CardCode> shoe = Shoe();
    ASSERT_EQ(shoe.size(), static_cast<std::size_t>(kShoeSize));
    EXPECT_EQ(Format(shoe.front()), "1-k-1");
    EXPECT_EQ(Format(shoe[52]), "1-j-0");
    EXPECT_EQ(Format(shoe[53]), "2-k-1");
    EXPECT_EQ(Format(shoe.back()), "2-j-0");

    // The set would show two cards sharing a code; the map, keyed without the deck, would show a
    // face that is missing from one deck or dealt twice in it.
    std::set<std::string> codes;
    std::map<std::pair<char, int>, int> copies;
    for (const CardCode& card : shoe) {
        codes.insert(Format(card));
        ++copies[{card.suit, card.rank}];
    }
    EXPECT_EQ(codes.size(), shoe.size()) << "every code names one card";
    EXPECT_EQ(copies.size(), 53u) << "52 faces and the joker";
    for (const auto& [face, count] : copies) EXPECT_EQ(count, 2) << face.first << face.second;
}

TEST(ParseDealt, ReadsBackEveryCodeOfTheShoe) {
    for (const CardCode& card : Shoe()) EXPECT_EQ(ParseDealt(Format(card)), card) << Format(card);
}

TEST(ParseDealt, RefusesWhatIsNotDealt) {
    // These fail at different checks: "1-k-100" by its length, "1_k-5" by a separator, "1-k-05" by
    // the leading zero, and "1-k--5" only by the range, since from_chars does read a minus sign.
    for (const char* code : {"",       "1",       "1-k-",   "1-k-0",  "1-k-14", "1-k-05", "1-k-+5",
                             "1-k--5", "1-k-100", "1-k-5 ", " 1-k-5", "0-k-5",  "3-k-5",  "1-x-5",
                             "1-K-5",  "1_k-5",   "1-k_5",  "1-j-1",  "1-j-00", "1-j-"}) {
        EXPECT_FALSE(ParseDealt(code).has_value()) << '"' << code << '"';
    }
}

TEST(SuitOrder, IsTheSortOrderWithTheJokerLast) {
    EXPECT_EQ(SuitOrder('k'), 0);
    EXPECT_EQ(SuitOrder('l'), 1);
    EXPECT_EQ(SuitOrder('c'), 2);
    EXPECT_EQ(SuitOrder('f'), 3);
    EXPECT_EQ(SuitOrder('j'), 4);
    EXPECT_FALSE(SuitOrder('x').has_value());
}

TEST(Reading, GoesByTheLettersAndNeverReadsTheDeckDigit) {
    struct Case {
        const char* code;
        bool joker;
        char suit;
    };
    // "joker" reads as k because it holds that letter, and "1-j-0" as l because it holds no suit
    // letter, so the suit means something only once ReadsAsJoker has said no.
    for (const Case& c :
         {Case{"1-l-9", false, 'l'}, Case{"2-f-12", false, 'f'}, Case{"2-c-1", false, 'c'},
          Case{"0-k-5", false, 'k'}, Case{"1-j-0", true, 'l'}, Case{"joker", true, 'k'},
          // Several suit letters: f before k before c; none reads as l.
          Case{"1-k-f", false, 'f'}, Case{"c-k-1", false, 'k'}, Case{"9-x-3", false, 'l'}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ReadsAsJoker(c.code), c.joker);
        EXPECT_EQ(ReadSuitLetter(c.code), c.suit);
    }
    EXPECT_EQ(ReadRank("1-l-9"), 9);
    EXPECT_EQ(ReadRank("2-f-12"), 12);
    EXPECT_EQ(ReadRank("0-c-1"), 1);
}

TEST(Reading, ARankThatIsNoRankIsAnError) {
    struct Case {
        const char* code;
        const char* error;
    };
    for (const Case& c :
         {Case{"1-k-", "card code has no rank"}, Case{"1-k", "card code has no rank"},
          Case{"1-k-x", "card rank is not a number"}, Case{"1-k-5x", "card rank is not a number"},
          Case{"1-k- 5", "card rank is not a number"}, Case{"1-k-0", "card rank out of range"},
          Case{"1-k-14", "card rank out of range"}, Case{"1-k--1", "card rank out of range"},
          Case{"1-k-99999999999", "card rank is not a number"}}) {
        SCOPED_TRACE(c.code);
        // The three failures throw the same type, so the message is what tells them apart; a call
        // that returns reaches ADD_FAILURE.
        try {
            ReadRank(c.code);
            ADD_FAILURE() << "read a rank";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace corvanta::cards
