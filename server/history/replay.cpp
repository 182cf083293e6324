/*
 * Proves a round's log by playing it again: ReadHandLog turns the file into JSON entries and
 * ReplayRound feeds them, in order, to a fresh Round. The revealed shoe must hash to the
 * commitment made at the deal before a card is dealt from it. From then on that one Round carries
 * the state, each logged move must be accepted by the rules, and draws and time-outs must move the
 * logged cards. A mismatch is thrown as an exception and ends up as text in ReplayResult::problem.
 */
#include "server/history/replay.hpp"

#include <algorithm>
#include <fstream>
#include <optional>

#include "server/history/hand_log.hpp"
#include "server/rules/round.hpp"

namespace corvanta::server {

namespace {

// Keeps the order of the codes, which matters for the shoe because its commitment is hashed in
// deal order. One unknown code throws, so a shortened list is never returned.
std::vector<Card> ParseCards(const nlohmann::json& codes) {
    std::vector<Card> cards;
    for (const auto& code : codes) {
        const auto card = ParseCard(code.get<std::string>());
        if (!card) throw std::runtime_error("unknown card " + code.dump());
        cards.push_back(*card);
    }
    return cards;
}

Card One(const nlohmann::json& entry, const char* key) {
    const auto card = ParseCard(entry.at(key).get<std::string>());
    if (!card) throw std::runtime_error("unknown card in " + entry.dump());
    return *card;
}

// Returns the first match as a pointer into `entries`, valid only while that vector is unchanged.
// An entry without a "type" reads as "" and is passed over.
const nlohmann::json* FindEntry(const std::vector<nlohmann::json>& entries, const char* type) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const nlohmann::json& e) {
        return e.value("type", "") == type;
    });
    return it == entries.end() ? nullptr : &*it;
}

// Hands are keyed by seat number as text, since JSON object keys are strings; the round_end check
// builds the same key.
nlohmann::json State(const Round& round) {
    nlohmann::json hands = nlohmann::json::object();
    for (const int seat : round.Seats()) hands[std::to_string(seat)] = Codes(round.Hand(seat));
    nlohmann::json melds = nlohmann::json::array();
    for (const auto& meld : round.Melds()) melds.push_back(Codes(meld));
    nlohmann::json scores = nlohmann::json::array();
    for (const auto& score : round.Scores()) {
        scores.push_back(
            {{"si", score.seat}, {"deadwood", score.deadwood}, {"gained", score.gained}});
    }
    // A round without a winner gives -1, and the logged "winner" is compared with that value
    // directly.
    return {{"hands", hands},
            {"melds", melds},
            {"openPile", Codes(round.OpenPile())},
            {"deckCount", round.Deck().size()},
            {"winner", round.Winner().value_or(-1)},
            {"rummy", round.Rummy()},
            {"scores", scores}};
}

void Expect(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

}  // namespace

// Blank lines are skipped. A file that cannot be opened or a line that is not JSON throws to the
// caller, unlike ReplayRound, which reports problems in its result.
std::vector<nlohmann::json> ReadHandLog(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<nlohmann::json> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) entries.push_back(nlohmann::json::parse(line));
    }
    return entries;
}

ReplayResult ReplayRound(const std::vector<nlohmann::json>& entries) {
    ReplayResult result;
    // Refused moves, mismatches and absent JSON fields all throw types derived from
    // std::exception, so one handler turns them into `problem` and leaves `ok` false and `state`
    // unset.
    try {
        const auto* deal = FindEntry(entries, "deal");
        const auto* reveal = FindEntry(entries, "reveal");
        // The default text keeps `aborted` non-empty even when the entry has no reason, because
        // the check below tells an aborted round by that.
        if (const auto* aborted = FindEntry(entries, "aborted"))
            result.aborted = aborted->value("reason", "no reason given");
        Expect(deal != nullptr, "the log has no deal");
        // An abort ends the replay only when no shoe was revealed. With a reveal present the
        // replay goes on, and `aborted` is still reported beside its outcome.
        Expect(reveal != nullptr || result.aborted.empty(),
               "the round was aborted (" + result.aborted +
                   ") before its shoe was revealed; its stakes were refunded");
        Expect(reveal != nullptr, "the log has no revealed shoe (the round did not finish)");
        const auto shoe = ParseCards(reveal->at("shoe"));
        Expect(ShoeCommitment(reveal->at("salt").get<std::string>(), shoe) ==
                   deal->at("commitment").get<std::string>(),
               "the revealed shoe does not match the commitment");
        Round round(deal->at("seats").get<std::vector<int>>(), shoe,
                    deal->at("firstSeat").get<int>());
        std::int64_t lastSeq = 0;
        for (const auto& entry : entries) {
            // The first entry must be 1 and each later one exactly one higher: 1, 2, 4 fails at 4,
            // so a dropped, repeated or reordered line is caught. A missing "seq" reads as 0,
            // which can never be next.
            const std::int64_t seq = entry.value("seq", 0);
            Expect(seq == lastSeq + 1,
                   "sequence numbers are not consecutive at " + std::to_string(seq));
            lastSeq = seq;
            const std::string type = entry.value("type", "");
            const auto move = [&](const std::string& error) {
                Expect(error.empty(), "move " + std::to_string(seq) + " refused: " + error);
            };
            // Types without a branch below, such as "deal" and "reveal", have only their sequence
            // number checked in this loop.
            if (type == "draw") {
                const int si = entry.at("si");
                const auto drawn =
                    entry.at("from") == "deck" ? round.DrawFromDeck(si) : round.DrawFromOpen(si);
                // The refusal is checked before drawn.value is read, so a refused draw is reported
                // with its own error.
                move(drawn.error);
                Expect(*drawn.value == One(entry, "card"),
                       "move " + std::to_string(seq) + " drew a different card");
            } else if (type == "meld") {
                move(round.Meld(entry.at("si"), ParseCards(entry.at("cards"))).error);
            } else if (type == "hit") {
                move(round
                         .Hit(entry.at("si"), entry.at("meld"), entry.at("position"),
                              One(entry, "card"))
                         .error);
            } else if (type == "replace") {
                move(round
                         .ReplaceJoker(entry.at("si"), entry.at("meld"), entry.at("position"),
                                       One(entry, "card"))
                         .error);
            } else if (type == "discard") {
                const auto discarded = round.Discard(entry.at("si"), One(entry, "card"));
                move(discarded.error);
                // The turn passes only while the round is still on; a discard that goes out leaves
                // no next turn to start.
                if (!discarded.value->wentOut) round.NextTurn();
            } else if (type == "timeout") {
                // The rules work out the time-out's cards again from the seat alone. No card and
                // an absent field both become "", so they compare equal.
                const TimedOut timedOut = round.Timeout(entry.at("si"));
                const std::string thrown = timedOut.thrown ? timedOut.thrown->Code() : "";
                const std::string returned = timedOut.returned ? timedOut.returned->Code() : "";
                Expect(
                    thrown == entry.value("thrown", "") && returned == entry.value("returned", ""),
                    "time-out " + std::to_string(seq) + " moved different cards");
                if (!timedOut.wentOut) round.NextTurn();
            } else if (type == "reshuffle") {
                auto deck = ParseCards(entry.at("deck"));
                Expect(round.NeedsReshuffle(),
                       "reshuffle " + std::to_string(seq) + " without an empty deck");
                // The last card of the open pile stays where it is and the rest becomes the new
                // deck: for a pile A, B, C the logged deck must hold A and B, in either order.
                std::vector<Card> expected(round.OpenPile().begin(), round.OpenPile().end() - 1);
                auto sortedDeck = Codes(deck);
                auto sortedPile = Codes(expected);
                // Sorted copies compare contents only, while `deck` keeps the logged order for the
                // rebuild.
                std::sort(sortedDeck.begin(), sortedDeck.end());
                std::sort(sortedPile.begin(), sortedPile.end());
                Expect(sortedDeck == sortedPile,
                       "reshuffle " + std::to_string(seq) + " is not the open pile");
                // Puts the logged order in place of a fresh shuffle, so that later draws give the
                // same cards.
                round.Reshuffle([&](std::vector<Card>& cards) { cards = deck; });
            } else if (type == "deck_ran_out") {
                Expect(deal->contains("deckRebuilds"),
                       "the deal does not say how often the deck may be rebuilt");
                const int allowed = deal->at("deckRebuilds");
                Expect(round.NeedsReshuffle(),
                       "move " + std::to_string(seq) + " ended the round with cards in the deck");
                // With "deckRebuilds" 1 the round may end here after 1 rebuild but not after 0,
                // and the count must also equal the logged "rebuilds".
                Expect(round.Rebuilds() >= allowed && round.Rebuilds() == entry.at("rebuilds"),
                       "move " + std::to_string(seq) + " ended the round after " +
                           std::to_string(round.Rebuilds()) + " rebuilds of the deck, not " +
                           std::to_string(allowed));
                round.EndWithoutWinner();
            } else if (type == "round_end") {
                const nlohmann::json state = State(round);
                Expect(state["winner"] == entry.at("winner"), "the logged winner differs");
                Expect(state["melds"] == entry.at("melds"), "the logged melds differ");
                Expect(state["openPile"] == entry.at("openPile"), "the logged open pile differs");
                for (const auto& score : entry.at("scores")) {
                    const std::string seat = std::to_string(score.at("si").get<int>());
                    Expect(state["hands"][seat] == score.at("hand"),
                           "the logged hand of seat " + seat + " differs");
                }
            }
        }
        // Reached only when no check threw; the state comes from the replayed Round and is not
        // copied from the log.
        result.state = State(round);
        result.ok = true;
    } catch (const std::exception& error) {
        result.problem = error.what();
    }
    return result;
}

}  // namespace corvanta::server
