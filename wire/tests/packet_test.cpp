/*
 * Checks the text form of Engine.IO and Socket.IO packets by reading literal frames and by writing
 * packets and comparing the result. The two layers are nested: ParseEio takes the first digit as
 * the Engine.IO type, and what remains of a message is the input of ParseSio. WriteEvent and
 * WriteSio put out both layers at once, so their text starts with 4, and a test that reads it back
 * with ParseSio must first drop that character. The opening handshake has its own pair, where
 * ParseOpen likewise expects the JSON without the leading type digit that WriteOpen adds.
 */
#include "wire/packet.hpp"

#include <gtest/gtest.h>

namespace wire {
namespace {

using nlohmann::json;

// A row with ok == false uses only frame and ok; the test returns before it looks at the other
// fields, so their values there are fillers.
struct SioCase {
    const char* frame;  // an Engine.IO message payload (after the '4')
    bool ok;
    SioType type;
    const char* nsp;
    std::optional<std::uint64_t> ackId;
    const char* data;  // JSON text, "null" when none
};

class ParseSioTable : public testing::TestWithParam<SioCase> {};

TEST_P(ParseSioTable, ReadsOrRefuses) {
    const auto& c = GetParam();
    std::string error;
    const auto packet = ParseSio(c.frame, error);
    // This has to be an ASSERT: the lines below dereference packet, which is empty after a
    // refusal.
    ASSERT_EQ(packet.has_value(), c.ok) << c.frame << " " << error;
    if (!c.ok) {
        // A refusal must also explain itself through the error argument.
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(packet->type, c.type);
    EXPECT_EQ(packet->nsp, c.nsp);
    EXPECT_EQ(packet->ackId, c.ackId);
    // Comparing parsed values rather than text makes key order and spacing irrelevant. A packet
    // without a payload must hold JSON null, which is what "null" parses to.
    EXPECT_EQ(packet->data, json::parse(c.data));
}

// In "212[\"ask\",1]" the 2 is the type and the digits up to the bracket are ack id 12. In
// "2/chat,7[...]" the namespace runs to the comma and the id 7 follows it. The last row has an id
// too large for 64 bits, which must be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Frames, ParseSioTable,
    testing::Values(
        SioCase{"0", true, SioType::Connect, "/", std::nullopt, "null"},
        SioCase{"0{\"sid\":\"abc\"}", true, SioType::Connect, "/", std::nullopt,
                R"({"sid":"abc"})"},
        SioCase{"0/admin,{\"token\":1}", true, SioType::Connect, "/admin", std::nullopt,
                R"({"token":1})"},
        SioCase{"0/admin,", true, SioType::Connect, "/admin", std::nullopt, "null"},
        SioCase{"0/admin", true, SioType::Connect, "/admin", std::nullopt, "null"},
        SioCase{"1", true, SioType::Disconnect, "/", std::nullopt, "null"},
        SioCase{"2[\"res\",{\"en\":\"GT\"}]", true, SioType::Event, "/", std::nullopt,
                R"(["res",{"en":"GT"}])"},
        SioCase{"2[\"hb\"]", true, SioType::Event, "/", std::nullopt, R"(["hb"])"},
        SioCase{"212[\"ask\",1]", true, SioType::Event, "/", 12, R"(["ask",1])"},
        SioCase{"2/chat,7[\"m\",\"é\"]", true, SioType::Event, "/chat", 7, R"(["m","é"])"},
        SioCase{"312[true]", true, SioType::Ack, "/", 12, "[true]"},
        SioCase{"4{\"message\":\"Invalid namespace\"}", true, SioType::ConnectError, "/",
                std::nullopt, R"({"message":"Invalid namespace"})"},
        // Refused: unknown type, broken JSON, payloads that do not fit their type, binary.
        SioCase{"", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"9[]", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"2[\"res\",", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"2{\"a\":1}", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"2[]", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"2[1,2]", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"2", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"0[1]", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"1{}", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"4", false, SioType::Event, "", std::nullopt, "null"},
        SioCase{"51-[\"up\",{\"_placeholder\":true,\"num\":0}]", false, SioType::Event, "",
                std::nullopt, "null"},
        SioCase{"299999999999999999999999[\"x\"]", false, SioType::Event, "", std::nullopt,
                "null"}));

TEST(ParseEio, SplitsTypeAndPayload) {
    std::string error;
    const auto ping = ParseEio("2", error);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->type, EioType::Ping);
    EXPECT_EQ(ping->payload, "");
    // The 4 marks an Engine.IO message; the 2 after it already belongs to the Socket.IO layer and
    // must stay in the payload.
    const auto message = ParseEio("42[\"a\"]", error);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, EioType::Message);
    EXPECT_EQ(message->payload, "2[\"a\"]");
    // Refused in turn: no type character, a digit that is no known type, and a character that is
    // not a digit.
    EXPECT_FALSE(ParseEio("", error));
    EXPECT_FALSE(ParseEio("7", error));
    EXPECT_FALSE(ParseEio("x", error));
}

TEST(OpenPacket, RoundTripsAndAnnouncesNoUpgrades) {
    // All the numbers differ, so a mix-up between interval, timeout and payload limit would show
    // in the checks below.
    OpenInfo info{"sid-1", std::chrono::milliseconds(300), std::chrono::milliseconds(200), 4096};
    const std::string frame = WriteOpen(info);
    ASSERT_EQ(frame.front(), '0');
    // The key has to be present: looking up a missing key here would give null, which is not equal
    // to an empty array.
    EXPECT_EQ(json::parse(frame.substr(1))["upgrades"], json::array());
    std::string error;
    const auto read = ParseOpen(frame.substr(1), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->sid, "sid-1");
    EXPECT_EQ(read->pingInterval.count(), 300);
    EXPECT_EQ(read->pingTimeout.count(), 200);
    EXPECT_EQ(read->maxPayload, 4096u);
}

TEST(OpenPacket, RefusesMissingOrMistypedFields) {
    // In order: no text, JSON that is not an object, no sid, no pingInterval, an interval given as
    // a string, and a negative size.
    for (const char* payload :
         {"", "[]", R"({"pingInterval":1,"pingTimeout":1})", R"({"sid":"a","pingTimeout":1})",
          R"({"sid":"a","pingInterval":"1","pingTimeout":1})",
          R"({"sid":"a","pingInterval":1,"pingTimeout":1,"maxPayload":-5})"}) {
        std::string error;
        EXPECT_FALSE(ParseOpen(payload, error)) << payload;
    }
    std::string error;
    // Unlike the other fields, maxPayload may be left out, and then reads as 1000000.
    const auto defaults = ParseOpen(R"({"sid":"a","pingInterval":1,"pingTimeout":2})", error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->maxPayload, 1000000u);
}

TEST(WritePacket, MatchesTheReferenceEncoding) {
    EXPECT_EQ(WriteEvent("req", json{{"en", "GT"}}), R"(42["req",{"en":"GT"}])");
    EXPECT_EQ(WriteEvent("hb", json::object()), R"(42["hb",{}])");
    // A namespace other than "/" goes between the type and the array, closed by a comma.
    EXPECT_EQ(WriteEvent("m", 1, "/chat"), R"(42/chat,["m",1])");
    SioPacket connect;
    connect.type = SioType::Connect;
    // With no data and the default namespace, only the two type digits are left.
    EXPECT_EQ(WriteSio(connect), "40");
    connect.data = {{"token", "t"}};
    connect.nsp = "/admin";
    EXPECT_EQ(WriteSio(connect), R"(40/admin,{"token":"t"})");
    SioPacket ack;
    ack.type = SioType::Ack;
    ack.ackId = 5;
    ack.data = json::array({true});
    // Read as 4 for message, 3 for ack, 5 for the id, then the arguments.
    EXPECT_EQ(WriteSio(ack), "435[true]");
}

TEST(WritePacket, BrokenUtf8IsReplacedInsteadOfThrowing) {
    // The literal is split because b is a hex digit: written in one piece, the escape would take
    // it in as part of its number.
    const std::string broken =
        "a\xff"
        "b";
    const std::string frame = WriteEvent("m", broken);
    std::string error;
    const auto packet = ParseSio(std::string_view(frame).substr(1), error);
    ASSERT_TRUE(packet) << error;
    // EF BF BD is U+FFFD in UTF-8, the replacement character. The byte 0xFF can't occur in valid
    // UTF-8, and nlohmann's dump throws on it by default, so the writer has to choose replacement
    // explicitly.
    EXPECT_EQ(ReadEvent(*packet)->payload,
              "a\xEF\xBF\xBD"
              "b");
}

TEST(ReadEvent, TakesNameAndFirstArgument) {
    std::string error;
    auto packet = ParseSio(R"(2["res",{"a":1},"ignored"])", error);
    ASSERT_TRUE(packet);
    const auto event = ReadEvent(*packet);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "res");
    EXPECT_EQ(event->payload, json({{"a", 1}}));
    // An event with a name and no argument is still an event; its payload is null.
    packet = ParseSio(R"(2["hb"])", error);
    EXPECT_TRUE(ReadEvent(*packet)->payload.is_null());
    // An ack (type 3, id 12) parses as a packet but carries no event name, so ReadEvent gives
    // nothing.
    packet = ParseSio("312[1]", error);
    EXPECT_FALSE(ReadEvent(*packet));
}

}  // namespace
}  // namespace wire
