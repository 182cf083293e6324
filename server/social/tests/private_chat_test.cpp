/*
 * Exercises private chat between friends: sending, paging through a conversation, the partner list
 * with its read mark, and refusals. Sending needs a friendship, so the fixture first takes each
 * pair through a request and its acceptance.
 */
#include "server/testing/social_fixture.hpp"

namespace corvanta::server::testing {
namespace {

class PrivateChatTest : public SocialFixture {
  protected:
    // Makes ann a friend of both bob and cat; the acceptance must quote the `_id` from the request
    // the other side received. The clients are members, so they are connected before this runs.
    void SetUp() override {
        for (const Client* other : {&bob, &cat}) {
            ann.Send("AB", {{"BuId", other->account}});
            other->Send("HBR", {{"accepted", 1}, {"_id", other->LastData("ABR")["_id"]}});
        }
    }
    std::vector<std::string> Texts(const nlohmann::json& page) {
        std::vector<std::string> texts;
        for (const auto& message : page) texts.push_back(message["m"]);
        return texts;
    }

    Client ann = Connect("u-ann", "Annie");
    Client bob = Connect("u-bob", "Bobby");
    Client cat = Connect("u-cat", "Cathy");
};

TEST_F(PrivateChatTest, SentMessageIsEchoedToBothAndStored) {
    ann.Send("SMTB", {{"bid", bob.account}, {"message", "hello"}});
    const auto mine = ann.LastData("SMTB");
    EXPECT_EQ(mine, bob.LastData("SMTB"));
    EXPECT_EQ(mine["s"], ann.account);
    EXPECT_EQ(mine["r"], bob.account);
    EXPECT_EQ(mine["m"], "hello");
    bob.Send("SBCL", {{"bid", ann.account}});
    // The stored message must equal the echoed one in every field, and be the only one in the
    // conversation.
    EXPECT_EQ(bob.LastData("SBCL"), nlohmann::json::array({mine}));
}

TEST_F(PrivateChatTest, PagesOfTwentyNewestFirstThenOlderByNextId) {
    for (int i = 0; i < 45; ++i) {
        (i % 2 ? bob : ann)
            .Send("SMTB",
                  {{"bid", i % 2 ? ann.account : bob.account}, {"message", std::to_string(i)}});
    }
    // This is ann's newest message, so a page that mixed conversations would show it first.
    ann.Send("SMTB", {{"bid", cat.account}, {"message", "other conversation"}});
    std::vector<std::string> all;
    nlohmann::json request = {{"bid", bob.account}};
    // 45 messages give 44 to 25, then 24 to 5, then 4 to 0, and at last an empty page.
    for (const std::size_t size : {20u, 20u, 5u, 0u}) {
        ann.Send("SBCL", request);
        const auto page = ann.LastData("SBCL");
        ASSERT_EQ(page.size(), size);
        for (const auto& text : Texts(page)) all.push_back(text);
        // The oldest row of a page becomes the cursor, and the next page starts strictly below it;
        // otherwise a message would appear twice and the total would pass 45.
        if (!page.empty()) request["nextID"] = page.back()["_id"];
    }
    ASSERT_EQ(all.size(), 45u);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(all[static_cast<std::size_t>(i)], std::to_string(44 - i));
}

TEST_F(PrivateChatTest, PartnersShowTheLastMessageAndWhetherItWasRead) {
    ann.Send("SMTB", {{"bid", cat.account}, {"message", "first"}});
    bob.Send("SMTB", {{"bid", ann.account}, {"message", "unread"}});
    ann.Send("CBL");
    auto partners = ann.LastData("CBL");
    ASSERT_EQ(partners.size(), 2u);
    EXPECT_EQ(partners[0]["_id"], bob.account);  // latest conversation first
    EXPECT_EQ(partners[0]["singleMessage"]["m"], "unread");
    EXPECT_EQ(partners[0]["singleMessage"]["rd"], 0);
    EXPECT_EQ(partners[1]["singleMessage"]["rd"], 1);  // ann's own message

    // Fetching the conversation is what marks bob's message as read; listing the partners before
    // did not.
    ann.Send("SBCL", {{"bid", bob.account}});
    ann.Send("CBL");
    EXPECT_EQ(ann.LastData("CBL")[0]["singleMessage"]["rd"], 1);
}

TEST_F(PrivateChatTest, RefusedMessages) {
    Client eve = Connect("u-eve", "Evelyn");
    // Text of only blanks and a missing `message` get the same error, and the long text is one
    // character over the limit. Eve is connected but is no friend of ann.
    const struct {
        nlohmann::json data;
        const char* error;
    } cases[] = {
        {{{"bid", "u-eve"}, {"message", "hi"}}, "You can only chat with your friends."},
        {{{"bid", "u-bob"}, {"message", " \t "}}, "Please type a message."},
        {{{"bid", "u-bob"}, {"message", std::string(PrivateChat::kMaxLength + 1, 'x')}},
         "Message is too long."},
        {{{"bid", "u-bob"}}, "Please type a message."},
    };
    for (const auto& c : cases) {
        ann.Clear();
        ann.Send("SMTB", c.data);
        EXPECT_EQ(ann.LastError(), c.error);
    }
    EXPECT_TRUE(bob.All("SMTB").empty());
    EXPECT_TRUE(eve.All("SMTB").empty());
    // A cursor that merely starts with digits is refused as a whole, not read as 12.
    ann.Send("SBCL", {{"bid", bob.account}, {"nextID", "12; DROP"}});
    EXPECT_EQ(ann.LastError(), "Malformed request data.");
}

}  // namespace
}  // namespace corvanta::server::testing
