/*
 * Holds the fixed script of the walk-through in two parallel tables, one with each step's text,
 * button and panel place, the other with its focus rectangle. Both have 13 entries matched by
 * index from 0, so a step added, removed or moved in one needs the same change in the other. The
 * texts also name cards that must agree with kPlayerCards.
 */
#include "client/tutorial/tutorial_script.hpp"

namespace corvanta::tutorial {

const std::vector<StepDesign>& Steps() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // An action belongs to leaving its step: step 3 explains the pure sequence and carries "set",
    // the subject of step 4.
    static const std::vector<StepDesign> steps{
        {"Welcome to Corvanta Rummy! In a few steps you will learn how a round is played.",
         "Next",
         "move",
         {0, -40, 0}},
        {"Each player gets 13 cards. Arrange all 13 into sequences and sets, then declare to win "
         "the round.",
         "Next",
         "move",
         {0, -40, 0}},
        {"Let us play a practice hand against two guests. Nothing you do here costs chips.",
         "Play",
         "playgame",
         {0, -40, 0}},
        {"A pure sequence is three or more cards of one suit in a row, with no joker. Every "
         "winning hand needs at least one.",
         "Next",
         "set",
         {0, -170, 0}},
        {"A set is three or four cards of the same rank, each of a different suit.",
         "Next",
         "joker",
         {0, -170, 0}},
        {"A joker can stand in for any card in a set or in a second sequence, but never in the "
         "pure sequence.",
         "Start",
         "gamestart",
         {0, -170, 0}},
        {"These are your 13 cards. Hearts 8, 9, 10 and Jack already run in a row.",
         "Next",
         "move",
         {0, 205, 0}},
        {"On your turn take the open card or a card from the closed deck, then discard one card "
         "on the open pile.",
         "Next",
         "move",
         {0, 205, 0}},
        {"Three Queens of different suits sit in your hand too: that is a set.",
         "Next",
         "move",
         {0, 205, 0}},
        {"Tap Sort to put your cards in groups by suit.", "Sort", "groupingCards", {0, 205, 0}},
        {"Your pure sequence is raised. Tap Meld to lay it on the table.",
         "Meld",
         "meld",
         {0, 205, 0}},
        {"The pure sequence is on the table. Now the set of three Queens follows.",
         "Next",
         "move",
         {0, -60, 0}},
        {"Well done! Lay every card in sequences and sets and declare to win. Good luck at the "
         "tables!",
         "Finish",
         "finish",
         {0, -60, 0}},
    };
    return steps;
}

const std::vector<Rect>& StepFocus() {
    // In steps 3 to 11 the rectangle is centred away from the message panel: step 6 frames the
    // hand at y -252 while its panel stands at 205. Step 8 frames the right end, where the Queens
    // at indexes 10 to 12 of kPlayerCards are dealt.
    static const std::vector<Rect> focus{
        {{0, -40, 0}, {700, 210}},   {{0, -40, 0}, {700, 210}}, {{0, -40, 0}, {700, 210}},
        {{0, 205, 0}, {620, 210}},   {{0, 205, 0}, {620, 210}}, {{0, 205, 0}, {620, 210}},
        {{0, -252, 0}, {1180, 200}}, {{0, 42, 0}, {330, 160}},  {{430, -252, 0}, {330, 200}},
        {{0, -95, 0}, {200, 74}},    {{0, -95, 0}, {200, 74}},  {{-160, 190, 0}, {400, 150}},
        {{0, -60, 0}, {700, 210}},
    };
    return focus;
}

}  // namespace corvanta::tutorial
