// Operator commands sent the way the subcommand sends them, to a real server port on loopback.
#include <filesystem>

#include "server/services/operator_client.hpp"
#include "server/services/operator_commands.hpp"
#include "server/services/tests/temp_folder.hpp"
#include "server/testing/social_fixture.hpp"
#include "wire/io_thread.hpp"

namespace corvanta::server::testing {
namespace {

// Joins the social fixture's registry, ledger and tables to a real HTTP port, so a command passes
// through word parsing, the socket, the token check and execution before its JSON answer comes
// back.
class OperatorTest : public SocialFixture {
  protected:
    OperatorTest() {
        server_.OnHttp(
            [this](const wire::HttpServerRequest& request, wire::SioServer::Responder respond) {
                auto response = operator_.Handle(request);
                // Requests that the operator handler does not claim get an empty 404, so the
                // client is still answered.
                respond(response ? std::move(*response)
                                 : wire::HttpServerResponse{404, "text/plain", {}, ""});
            });
        std::string error;
        EXPECT_TRUE(server_.Start(error)) << error;
    }
    // Stopped before the members go, because the handler uses operator_ through this.
    ~OperatorTest() override { server_.Stop(); }

    // Words that do not parse fail the test here, and an empty object is sent in their place so
    // that the missing command is not dereferenced. The words must therefore be valid; malformed
    // ones are tested separately below.
    nlohmann::json Send(const std::vector<std::string>& words, const std::string& token) {
        std::string error;
        const auto command = OperatorCommandFromWords(words, error);
        EXPECT_TRUE(command) << error;
        return SendOperatorCommand(server_.Port(), token,
                                   command.value_or(nlohmann::json::object()));
    }

    // The order matters: the token file is written into the fresh folder by token_ before
    // operator_ reads it back below. Swapping them would leave operator_ without the token that
    // the tests send.
    std::string dataDir_ = FreshTestFolder("operator");
    std::string token_ = WriteOperatorToken(dataDir_);
    TimerQueue timers_{clock};
    Maintenance maintenance_{registry, timers_};
    OperatorCommands operator_{registry, ledger,       players,
                               tables,   maintenance_, ReadOperatorToken(dataDir_)};
    // Annie opens with 100 chips, which the credit test later finds as the first ledger entry.
    Client ann = Connect("u-ann", "Annie", 100);
    Client bob = Connect("u-bob", "Bobby");
    wire::IoThread io_;
    wire::SioServer server_{io_.Executor(), {}};
};

TEST_F(OperatorTest, MaintenanceReachesEveryConnectedClient) {
    const auto answer = Send({"maintenance", "schedule", "15", "60", "New", "tables!"}, token_);
    ASSERT_EQ(answer["ok"], true) << answer;
    for (const Client* client : {&ann, &bob}) {
        const auto pushed = client->LastData("MMOF");
        EXPECT_EQ(pushed["MMSFLAG"], true);
        // The virtual clock does not move between the command and this check, so the start is
        // exactly 15 * 60'000 = 900'000 ms from now.
        EXPECT_EQ(pushed["MMSD"], Maintenance::IsoTime(clock.NowMs() + 15 * 60'000));
        // The words after the two numbers are joined with spaces to form the message.
        EXPECT_EQ(pushed["MMMSG"], "New tables!");
    }
    EXPECT_EQ(Send({"maintenance", "cancel"}, token_)["ok"], true);
    EXPECT_EQ(bob.LastData("MMOF")["MMSFLAG"], false);
}

TEST_F(OperatorTest, CreditAndListings) {
    const auto credited = Send({"credit", "u-ann", "900"}, token_);
    // 100 opening chips plus 900 give 1000, both in the answer and in the push to the connected
    // client.
    EXPECT_EQ(credited["balance"], 1000);
    EXPECT_EQ(ann.LastData("updateUserChips")["chips"], 1000);
    EXPECT_EQ(Send({"credit", "u-nobody", "5"}, token_)["error"], "No such account: u-nobody");
    EXPECT_EQ(Send({"credit", "u-ann", "0"}, token_)["ok"], false);
    // The ledger lists every movement with the balance it left, ending at the balance.
    const auto history = Send({"ledger", "u-ann"}, token_);
    ASSERT_EQ(history["ok"], true) << history;
    // Only the opening chips and the accepted credit are listed; the refused credit of 0 left no
    // entry.
    ASSERT_EQ(history["entries"].size(), 2u);
    EXPECT_EQ(history["entries"][0]["balance"], 100);
    EXPECT_EQ(history["entries"][1]["delta"], 900);
    EXPECT_EQ(history["entries"][1]["reason"], "operator credit");
    EXPECT_EQ(history["entries"][1]["balance"], 1000);
    EXPECT_EQ(history["balance"], 1000);
    EXPECT_EQ(Send({"ledger", "u-nobody"}, token_)["error"], "No such account: u-nobody");

    Seat("t-1", {ann.account}, 4, 1);
    const auto listed = Send({"tables"}, token_);
    ASSERT_EQ(listed["tables"].size(), 1u);
    EXPECT_EQ(listed["tables"][0]["id"], "t-1");
    EXPECT_EQ(listed["tables"][0]["taken"], 2);
    const auto connections = Send({"connections"}, token_)["connections"];
    ASSERT_EQ(connections.size(), 2u);
    // Chips held by the accounts must equal the chips that came in as credits, so a balance
    // changed without a matching movement would show up here.
    EXPECT_EQ(ledger.SumOfBalances(), ledger.SumOfFlow(Flow::Credit));
}

TEST_F(OperatorTest, WrongTokenOrAnotherMachineIsTurnedAway) {
    EXPECT_EQ(Send({"credit", "u-ann", "900"}, "not-the-token")["error"], "Wrong operator token.");
    EXPECT_EQ(Send({"credit", "u-ann", "900"}, "")["error"], "Wrong operator token.");
    // Built by hand because requests over loopback cannot come from another address. It carries
    // the right token, so the sender's address is the only reason left to refuse it.
    wire::HttpServerRequest remote{"POST",
                                   "/operator",
                                   "/operator",
                                   "",
                                   {{"X-Operator-Token", token_}},
                                   R"({"command":"credit","account":"u-ann","chips":5})",
                                   "192.168.1.20"};
    EXPECT_EQ(operator_.Handle(remote)->status, 403u);
    // None of the three refused credits may have touched the opening balance.
    EXPECT_EQ(ledger.Balance("u-ann"), 100);
    EXPECT_TRUE(OperatorCommands::IsLoopback("::1"));
    // The trailing letter makes this no address at all, so matching just the 127. prefix would not
    // be enough.
    EXPECT_FALSE(OperatorCommands::IsLoopback("127.0.0.2x"));
    const auto perms = std::filesystem::status(dataDir_ + "/operator.token").permissions();
    // Group and others must have no permission bits at all on the token file, which leaves it to
    // its owner.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(OperatorWordsTest, OnlyWellFormedCommandsAreSent) {
    // Covers no words, missing arguments, text where a number belongs and an unknown command. Each
    // is refused before anything is sent, with a usage text for the operator.
    for (const auto& words :
         std::vector<std::vector<std::string>>{{},
                                               {"credit", "u-1"},
                                               {"credit", "u-1", "lots"},
                                               {"ledger"},
                                               {"maintenance", "schedule", "soon", "5"},
                                               {"reboot"}}) {
        std::string error;
        EXPECT_FALSE(OperatorCommandFromWords(words, error));
        EXPECT_NE(error.find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace corvanta::server::testing
