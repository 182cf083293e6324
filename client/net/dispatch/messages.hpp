#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cards/shoe.hpp"
#include "client/model/records/game_table.hpp"

// Server messages parsed with their defaults, as the owning screens receive them.
namespace corvanta::msg {

using Json = nlohmann::json;

// A seat's player: read from "ui" when the entry has one, otherwise from the entry itself.
struct SeatPlayer {
    std::string id;  // "_id"
    std::string un;
    std::int32_t si = 0;
    std::string pp = "-1";
    double chips = 0;
};

struct SeatEntry {                   // an element of "pi" of "GT", or the data of "JT"
    std::string entryId;             // the entry's own "_id"
    std::optional<std::int32_t> si;  // the entry's own "si": present for a seated entry
    bool hasUi = false;
    SeatPlayer player;
    std::string s;  // seat status: "p" while playing; "PPC", "SPRD", "HIT" after a draw
    std::string inRound;
    std::int32_t ps = 0;
    std::vector<std::string> cards;  // counted for other seats, listed for the local one
    std::int32_t timeOutCount = 0;
    std::int32_t firstturn = 1;
    // "RoundPoints" of "ui" when present there, else the entry's; absent in both: none.
    std::optional<std::vector<std::int32_t>> roundPoints;
    std::string rdStatus;  // "PTC" when the card drawn this turn was the open card
    std::string drawCard;
};
SeatEntry ParseSeatEntry(const Json& entry);

using Meld = std::vector<std::string>;

struct TableSnapshot {  // "GT"
    GameTable table;
    std::vector<SeatEntry> pi;
    std::vector<Meld> meld;
    std::vector<std::string> throwCardPile;     // bottom to top
    std::int32_t deckCards = cards::kShoeSize;  // "pickCardPile" length, a full shoe when empty
    std::int32_t timer = 0;                     // "Timer"
    std::int32_t tos = 0;
    std::string tst;
    std::int32_t ap = 0;  // defaults to the number of seated players
};
TableSnapshot ParseTableSnapshot(const Json& data);

struct SeatCards {
    std::int32_t si = -1;
    std::vector<std::string> cards;
};
struct Deal {  // "SDC"
    std::int32_t round = 1;
    std::string firstOpenCard;
    std::vector<SeatCards> seats;
    std::string shoeCommitment;  // the hash of the shuffled shoe, published before the deal
};
Deal ParseDeal(const Json& data);

struct TurnStart {  // "UTS"
    std::int32_t nt = -1;
    std::int32_t firstturn = 1;
    std::optional<std::int32_t> cc;  // absent: the seat keeps its card count
};
TurnStart ParseTurnStart(const Json& data);

struct CardTaken {  // "pickPileCard", "PickFromThrownCard"
    bool fromDeck = true;
    std::string card;
    std::int32_t si = -1;
};
CardTaken ParseCardTaken(const Json& data, bool fromDeck);

// A new closed deck after a reshuffle ("newPickPile" present).
struct Reshuffle {
    std::int32_t pickCardPileCount = 0;
};
std::optional<Reshuffle> ParseReshuffle(const Json& data);

struct Discarded {  // "thowCardOnDack"
    std::int32_t si = -1;
    std::optional<bool> rummyOut;
    std::string card;
    std::optional<Reshuffle> reshuffle;
};
Discarded ParseDiscarded(const Json& data);

struct TurnTimeout {  // "TUT"
    std::int32_t turnSeatIndex = -1;
    std::int32_t timeOutCount = 0;
    std::optional<std::string> ctth;  // the card thrown for the timed-out player
    std::string tctth;                // the open card taken back
    std::optional<Reshuffle> reshuffle;

    // The card the reshuffle check names.
    const std::string& Card() const { return ctth ? *ctth : tctth; }
};
TurnTimeout ParseTurnTimeout(const Json& data);

struct MeldLaid {  // "meldSet"
    std::int32_t si = -1;
    std::vector<std::string> meld;
};
MeldLaid ParseMeldLaid(const Json& data);

struct MeldEdit {  // "hitCard", "jokerReplace"
    std::int32_t si = -1;
    std::int32_t index1 = 0;  // the meld on the table
    std::int32_t index2 = 0;  // the place in that meld
    std::string card;
};
MeldEdit ParseMeldEdit(const Json& data);

struct ResultEntry {                 // an element of "pi" of "roundResult" and "WD"
    std::optional<std::int32_t> si;  // present for a seated entry
    std::int32_t uiSi = 0;           // "ui"."si"
    double uiChips = 0;              // "ui"."chips": the player's chips after the result
    std::string s;
    std::string inRound;
    std::int32_t ps = 0;      // total points after this round
    std::int32_t points = 0;  // gained this round
    std::int32_t dw = 0;      // deadwood points
    bool rummyOut = false;
    bool w = false;  // present for the winner
    double winChips = 0;
    std::vector<std::string> cards;  // left in the hand
    std::optional<std::vector<std::int32_t>> roundPoints;
};

struct ShoeReveal {  // "shoeReveal" of "roundResult" and "WD": the round's shoe and its salt
    std::string salt;
    std::vector<std::string> shoe;
};

struct Result {  // "roundResult", "WD"
    bool isVideo = false;
    std::vector<ResultEntry> pi;
    std::optional<ShoeReveal> shoeReveal;  // absent when the server revealed none
};
Result ParseResult(const Json& data);

struct PlayAgain {  // "playAgain"
    std::optional<std::string> uid;
};
PlayAgain ParsePlayAgain(const Json& data);

struct Leave {        // "LT"
    std::string uid;  // quote-trimmed
    std::int32_t si = 0;
    std::int32_t isComputer = 0;
};
Leave ParseLeave(const Json& data);

struct LoginBonus {
    double total_chips = 0;
    std::int32_t bonus_index = 0;
    double day_bonus = 0;
    std::int32_t day = 1;
};
std::optional<LoginBonus> ParseLoginBonus(const Json& data);

struct LevelUp {  // "LVLUP"
    std::int32_t xp = 0;
    double bonus = 0;
    std::int32_t lvc = 0;
    std::int32_t ulp = 0;
    std::int32_t tlp = 0;
};
LevelUp ParseLevelUp(const Json& data);

// Quote-trimmed texts of an array's elements; empty for anything else.
std::vector<std::string> StringList(const Json& array);
// Elements read as integers, `fallback` for one that is not a number.
std::vector<std::int32_t> IntList(const Json& array, std::int32_t fallback = 0);
// "price" of each element of `key` in `data`.
std::vector<std::int32_t> PriceList(const Json& data, std::string_view key);

}  // namespace corvanta::msg
