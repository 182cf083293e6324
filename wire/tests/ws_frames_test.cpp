/*
 * Tests WebSocket framing and the handshake keys. A table feeds hand-written bytes to a fresh
 * FrameParser and compares the result and the messages, a round trip sends AppendFrame's output
 * back through a FrameParser, and the accept key is compared with a known pair. In the
 * hand-written frames the first byte holds the final-fragment bit and the opcode, the second the
 * mask bit and a 7-bit length, where 126 and 127 announce a 16-bit or 64-bit length instead.
 */
#include "wire/detail/ws_frames.hpp"

#include <gtest/gtest.h>

#include <cctype>

namespace wire::detail {
namespace {

// Appends byte by byte so that zero bytes are kept; building from a C string would stop at the
// first one, as in the empty ping 0x89 0x00.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned v : values) out += static_cast<char>(v);
    return out;
}

struct FrameCase {
    const char* name;
    bool serverSide;  // reads masked frames
    // In the masked row the four bytes after 0x85 are the mask, repeated over the payload: 0x7f
    // xor 0x37 gives 0x48, "H", and the fifth byte, 0x58 xor 0x37, gives 0x6f, "o".
    std::string bytes;
    FrameParser::Result result;
    // Messages are listed in the order they complete. A ping between two fragments therefore comes
    // before the text whose first fragment arrived earlier. An empty list with Ok means the parser
    // is still waiting: 0x05 announces five bytes and only "Hel" follows.
    std::vector<std::pair<Opcode, std::string>> messages;
};

class FrameParserTable : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameParserTable, ReadsWholeFramesOrRefuses) {
    const auto& c = GetParam();
    // The limit of 1000 decides the two TooBig rows. Fragments of 0x01f4 and 0x01f5 bytes, 500 and
    // 501, are each below it but add up to 1001, and the second is refused although its payload is
    // never fed.
    FrameParser parser(c.serverSide, 1000);
    std::vector<WsMessage> out;
    EXPECT_EQ(parser.Feed(c.bytes, out), c.result);
    // Must stop the test on a mismatch, because the loop uses the same index for both vectors.
    ASSERT_EQ(out.size(), c.messages.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].opcode, c.messages[i].first);
        EXPECT_EQ(out[i].payload, c.messages[i].second);
    }
}

// The masked "Hello" is RFC 6455's own example.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameParserTable,
    testing::Values(
        FrameCase{"unmasked text",
                  false,
                  Bytes({0x81, 0x05}) + "Hello",
                  FrameParser::Result::Ok,
                  {{Opcode::Text, "Hello"}}},
        FrameCase{"masked text",
                  true,
                  Bytes({0x81, 0x85, 0x37, 0xfa, 0x21, 0x3d, 0x7f, 0x9f, 0x4d, 0x51, 0x58}),
                  FrameParser::Result::Ok,
                  {{Opcode::Text, "Hello"}}},
        FrameCase{"fragments with a ping between",
                  false,
                  Bytes({0x01, 0x03}) + "Hel" + Bytes({0x89, 0x00}) + Bytes({0x80, 0x02}) + "lo",
                  FrameParser::Result::Ok,
                  {{Opcode::Ping, ""}, {Opcode::Text, "Hello"}}},
        FrameCase{"two frames in one read",
                  false,
                  Bytes({0x81, 0x01}) + "2" + Bytes({0x81, 0x01}) + "3",
                  FrameParser::Result::Ok,
                  {{Opcode::Text, "2"}, {Opcode::Text, "3"}}},
        FrameCase{"incomplete frame waits",
                  false,
                  Bytes({0x81, 0x05}) + "Hel",
                  FrameParser::Result::Ok,
                  {}},
        FrameCase{"16-bit length",
                  false,
                  Bytes({0x82, 0x7e, 0x00, 0x7e}) + std::string(126, 'x'),
                  FrameParser::Result::Ok,
                  {{Opcode::Binary, std::string(126, 'x')}}},
        FrameCase{"unmasked frame to a server",
                  true,
                  Bytes({0x81, 0x01}) + "x",
                  FrameParser::Result::ProtocolError,
                  {}},
        FrameCase{"masked frame to a client",
                  false,
                  Bytes({0x81, 0x81, 0, 0, 0, 0}) + "x",
                  FrameParser::Result::ProtocolError,
                  {}},
        FrameCase{"reserved bits",
                  false,
                  Bytes({0xc1, 0x01}) + "x",
                  FrameParser::Result::ProtocolError,
                  {}},
        FrameCase{
            "unknown opcode", false, Bytes({0x83, 0x00}), FrameParser::Result::ProtocolError, {}},
        FrameCase{
            "fragmented ping", false, Bytes({0x09, 0x00}), FrameParser::Result::ProtocolError, {}},
        FrameCase{"long ping",
                  false,
                  Bytes({0x89, 0x7e, 0x00, 0x7e}),
                  FrameParser::Result::ProtocolError,
                  {}},
        FrameCase{"continuation without a start",
                  false,
                  Bytes({0x80, 0x01}) + "x",
                  FrameParser::Result::ProtocolError,
                  {}},
        FrameCase{"new message inside a fragmented one",
                  false,
                  Bytes({0x01, 0x01}) + "a" + Bytes({0x81, 0x01}) + "b",
                  FrameParser::Result::ProtocolError,
                  {}},
        FrameCase{"64-bit length with the top bit",
                  false,
                  Bytes({0x81, 0x7f, 0x80, 0, 0, 0, 0, 0, 0, 0}),
                  FrameParser::Result::ProtocolError,
                  {}},
        // Refused from the header alone, before any of the payload is buffered.
        FrameCase{"above the limit",
                  false,
                  Bytes({0x81, 0x7f, 0, 0, 0, 0, 0x7f, 0xff, 0xff, 0xff}),
                  FrameParser::Result::TooBig,
                  {}},
        FrameCase{"fragments adding up above the limit",
                  false,
                  Bytes({0x01, 0x7e, 0x01, 0xf4}) + std::string(500, 'a') +
                      Bytes({0x80, 0x7e, 0x01, 0xf5}),
                  FrameParser::Result::TooBig,
                  {}}),
    [](const testing::TestParamInfo<FrameCase>& param) {
        // GoogleTest does not accept spaces or hyphens in a parameter name, so "16-bit length"
        // becomes "16_bit_length". Row names must stay distinct after this replacement.
        std::string name = param.param.name;
        for (char& ch : name) {
            // The cast is needed because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(AppendFrame, WhatOneSideWritesTheOtherReads) {
    MaskKeys keys;
    // The sizes sit on both sides of each change in length encoding: 125 is the last that fits in
    // 7 bits, 126 the first with a 16-bit length, 65535 the last of those and 65536 the first with
    // a 64-bit length.
    for (const std::size_t size : {0u, 1u, 125u, 126u, 65535u, 65536u}) {
        const std::string payload(size, 'p');
        for (const bool client : {true, false}) {
            std::string wire;
            // Passing keys makes AppendFrame mask the frame, as a client must. The reader takes
            // the opposite side: with client true it is a server-side parser, which refuses
            // unmasked frames.
            AppendFrame(wire, Opcode::Text, payload, client ? &keys : nullptr);
            // The limit, 1048576 bytes, is well above the largest payload, so it plays no part
            // here.
            FrameParser reader(client, 1 << 20);
            std::vector<WsMessage> out;
            // Byte by byte, as a slow network would hand it over.
            for (const char byte : wire)
                ASSERT_EQ(reader.Feed(std::string_view(&byte, 1), out), FrameParser::Result::Ok);
            // The vector collects across all the one-byte calls, so exactly one message shows that
            // nothing was delivered early or twice.
            ASSERT_EQ(out.size(), 1u) << size;
            EXPECT_EQ(out[0].payload, payload);
        }
    }
}

TEST(Handshake, AcceptKeyMatchesTheStandardExample) {
    EXPECT_EQ(HandshakeAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    // 24 characters is the Base64 length of 16 bytes: six groups of four, the last one padded.
    EXPECT_EQ(NewHandshakeKey().size(), 24u);
    // Two calls must differ, which a constant key of the right length would not satisfy.
    EXPECT_NE(NewHandshakeKey(), NewHandshakeKey());
}

}  // namespace
}  // namespace wire::detail
