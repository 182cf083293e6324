// The table messages as the client reads them; every message a seated player receives over a few
// games is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "table_fixture.hpp"
#include "wire_fields.hpp"

namespace corvanta::server {
namespace {

using namespace testing;
using Json = nlohmann::json;

// Checked for the entries of a GT's "pi" and for the whole data of a JT. `always` stays true
// throughout, so a missing key fails. A key that is sent but not listed goes unnoticed, because
// ExpectFields walks this list and not the message.
const Fields kSeatEntry = {
    {"_id", Kind::Text},         {"si", Kind::Int},        {"s", Kind::Text},
    {"inRound", Kind::Text},     {"ps", Kind::Int},        {"cards", Kind::List},
    {"TimeOutCount", Kind::Int}, {"firstturn", Kind::Int}, {"RoundPoints", Kind::List},
    {"rdStatus", Kind::Text},    {"drawCard", Kind::Text}, {"ui", Kind::Object}};
// Kind matters for numbers: chips passes as 250 or 250.5, while si must be held as a JSON integer,
// so 2 passes and 2.0 fails.
const Fields kSeatPlayer = {{"_id", Kind::Text},     {"un", Kind::Text},
                            {"si", Kind::Int},       {"pp", Kind::Text},
                            {"chips", Kind::Number}, {"RoundPoints", Kind::List}};
// Serves both roundResult and WD. Here "ui" only has to be an object; ExpectResult then looks
// inside it for fewer keys than kSeatPlayer lists.
const Fields kResultEntry = {
    {"si", Kind::Int}, {"ui", Kind::Object},        {"s", Kind::Text},      {"inRound", Kind::Text},
    {"ps", Kind::Int}, {"RoundPoints", Kind::List}, {"cards", Kind::List},  {"points", Kind::Int},
    {"dw", Kind::Int}, {"rummyOut", Kind::Bool},    {"winChips", Kind::Int}};

void ExpectSeatEntry(const Json& entry, const std::string& where) {
    ExpectFields(entry, kSeatEntry, where);
    // A missing "ui" has already been reported by the call above. The guard is needed because []
    // on a const JSON object requires the key to exist.
    if (entry.contains("ui")) ExpectFields(entry["ui"], kSeatPlayer, where + " ui");
}

void ExpectResult(const Json& data, const std::string& where) {
    // ASSERT leaves this helper on failure, so the loop runs only with "pi" present; the caller
    // carries on either way.
    ASSERT_TRUE(data.contains("pi")) << where;
    for (const Json& entry : data["pi"]) {
        ExpectFields(entry, kResultEntry, where);
        if (entry.contains("ui"))
            ExpectFields(entry["ui"], {{"si", Kind::Int}, {"chips", Kind::Number}}, where + " ui");
    }
}

// Maps a message's "en" code to the fields directly under its "data"; what is nested deeper is
// left to ExpectMessage. JT's list is empty because its data is itself a seat entry and is checked
// as one there. A third value of false marks a key that may be absent but must have the right type
// when sent.
const std::map<std::string, Fields>& TopLevelFields() {
    static const std::map<std::string, Fields> fields = {
        {"GT",
         {{"_id", Kind::Text},
          {"round", Kind::Int},
          {"ms", Kind::Int},
          {"target", Kind::Int},
          {"txt", Kind::Text},
          {"joinCode", Kind::Text},
          {"bv", Kind::Number},
          {"potValue", Kind::Number},
          {"_ip", Kind::Int},
          {"pi", Kind::List},
          {"meld", Kind::List},
          {"throwCardPile", Kind::List},
          {"pickCardPile", Kind::List},
          {"Timer", Kind::Int},
          {"tos", Kind::Int},
          {"tst", Kind::Text},
          {"ap", Kind::Int}}},
        {"JT", {}},
        {"CBV", {{"s", Kind::List}}},
        {"RTS", {{"RTS", Kind::Int}}},
        {"SDC", {{"round", Kind::Int}, {"throwCardPile", Kind::Text}, {"s", Kind::List}}},
        {"UTS", {{"nt", Kind::Int}, {"firstturn", Kind::Int}, {"cc", Kind::Int}}},
        {"pickPileCard", {{"card", Kind::Text}, {"si", Kind::Int}}},
        {"PickFromThrownCard", {{"card", Kind::Text}, {"si", Kind::Int}}},
        {"thowCardOnDack",
         {{"si", Kind::Int},
          {"card", Kind::Text},
          {"rummyOut", Kind::Bool, false},
          {"pickCardPileCount", Kind::Int, false}}},
        {"TUT",
         {{"turnSeatIndex", Kind::Int},
          {"TimeOutCount", Kind::Int},
          {"ctth", Kind::Text, false},
          {"tctth", Kind::Text, false},
          {"pickCardPileCount", Kind::Int, false}}},
        {"meldSet", {{"si", Kind::Int}, {"meld", Kind::List}}},
        {"hitCard",
         {{"si", Kind::Int}, {"index1", Kind::Int}, {"index2", Kind::Int}, {"card", Kind::Text}}},
        {"roundResult", {{"isVideo", Kind::Bool}, {"pi", Kind::List}}},
        {"WD", {{"isVideo", Kind::Bool}, {"pi", Kind::List}}},
        {"playAgain", {{"uid", Kind::Text}}},
        {"LT", {{"uid", Kind::Text}, {"si", Kind::Int}, {"isComputer", Kind::Int}}},
        {"updateUserChips", {{"chips", Kind::Number}, {"inTable", Kind::Int}}},
    };
    return fields;
}

void ExpectMessage(const Json& message) {
    const std::string code = message.value("en", "");
    // Both calls return the same static map, which makes the iterator comparison below valid. A
    // message without "en" gives the code "", which is not in the map and so fails.
    const auto fields = TopLevelFields().find(code);
    ASSERT_NE(fields, TopLevelFields().end())
        << "a message the table client does not read: " << code;
    EXPECT_EQ(message.value("status", ""), "success") << code;
    const Json& data = message["data"];
    ExpectFields(data, fields->second, code);
    if (code == "GT") {
        for (const Json& entry : data["pi"]) ExpectSeatEntry(entry, "GT pi");
        for (const Json& meld : data["meld"]) EXPECT_TRUE(meld.is_array()) << "GT meld";
    } else if (code == "JT") {
        ExpectSeatEntry(data, "JT");
    } else if (code == "SDC") {
        ExpectEach(data["s"], {{"si", Kind::Int}, {"cards", Kind::List}}, "SDC s");
    } else if (code == "CBV") {
        // Here "s" holds bare integers, such as [0, 1, 3], where SDC uses the same key for a list
        // of objects.
        for (const Json& seat : data["s"]) EXPECT_TRUE(seat.is_number_integer()) << "CBV s";
    } else if (code == "roundResult" || code == "WD") {
        ExpectResult(data, code);
    }
    // Whatever else the client reads of a reshuffle, it only looks for the key.
    EXPECT_TRUE(!data.contains("pickCardPileCount") || data.contains("newPickPile")) << code;
}

TEST(TableWireTest, EveryMessageASeatedPlayerGetsCarriesTheFieldsTheClientReads) {
    TableSpec spec;
    spec.id = "wire";
    spec.bootValue = 100;
    spec.target = 300;
    spec.seats = 4;
    spec.label = "300 Points";
    TableTimings timings = TableHarness::FastTimings();
    timings.lives = 1000;  // the silent player keeps her seat game after game
    TableHarness h(spec, timings);
    h.table->Sit(h.Human("alice"));
    for (int i = 0; i < 3; ++i) h.table->Sit(h.Robot());

    // playAgain and LT are left out since the test provokes them itself after the run.
    // std::includes needs sorted ranges, which std::set provides.
    const std::set<std::string> needed = {"GT",
                                          "JT",
                                          "CBV",
                                          "RTS",
                                          "SDC",
                                          "UTS",
                                          "pickPileCard",
                                          "PickFromThrownCard",
                                          "thowCardOnDack",
                                          "TUT",
                                          "meldSet",
                                          "hitCard",
                                          "roundResult",
                                          "WD",
                                          "updateUserChips"};
    std::set<std::string> seen;
    // Kept outside the lambda so that a later call resumes where the last one stopped: if 40
    // messages were read and the inbox now holds 55, it reads indexes 40 to 54.
    std::size_t read = 0;
    const bool all = h.RunUntil(
        [&] {
            const auto& inbox = h.inbox["alice"];
            for (; read < inbox.size(); ++read) seen.insert(inbox[read].value("en", ""));
            return std::includes(seen.begin(), seen.end(), needed.begin(), needed.end());
        },
        12LL * 3600 * 1000);
    // Built before the assertion so that a failure names the kinds: with only hitCard and WD
    // unseen it reads "WD hitCard ".
    std::string missing;
    for (const auto& code : needed) missing += seen.count(code) ? "" : code + " ";
    ASSERT_TRUE(all) << "never received: " << missing;
    h.table->PlayAgain("alice");
    h.table->Leave("alice");
    // Without these two checks the final loop would pass even if neither message had arrived, as
    // it judges only what is in the inbox.
    ASSERT_FALSE(h.Received("alice", "playAgain").empty());
    ASSERT_FALSE(h.Received("alice", "LT").empty());

    // A failed ASSERT inside ExpectMessage ends the check of that message only, so one run can
    // report several bad messages.
    for (const Json& message : h.inbox["alice"]) ExpectMessage(message);
}

}  // namespace
}  // namespace corvanta::server
