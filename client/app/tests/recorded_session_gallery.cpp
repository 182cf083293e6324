// A session recorded from the development server (its decoded messages, in the order the
// client got them: a guest's sign-in, the dashboard, a whole game at a table with robots and the
// next one's deal) replayed into the assembled game, for the gallery: every picture of it is fed
// by messages in the server's own format.
#include <fstream>
#include <set>
#include <string>

#include "client/app/tests/assembled_scene.hpp"
#include "client/testing/pictures/screenshots.hpp"

namespace corvanta::testing {
namespace {

class RecordedSessionGallery : public AssembledScene {
  protected:
    // How long the client is given after a message: the deal and the results animate.
    static double Pause(const std::string& code) {
        if (code == "SDC") return 3.5;
        if (code == "WD" || code == "roundResult") return 3.5;
        if (code == "meldSet" || code == "hitCard" || code == "jokerReplace") return 0.9;
        if (code == "RTS" || code == "CBV" || code == "TL") return 1.2;
        if (code == "LVLUP") return 3.0;  // the result's buttons and experience come in
        return 0.4;
    }

    // The first message of each kind worth a picture, the player's own moves told apart; the
    // next game's deal starts afresh.
    std::string PictureAfter(const Json& message) {
        const std::string code = message.value("en", "");
        const Json& data = message["data"];
        const bool own = data.is_object() && data.contains("si") && data["si"] == ownSeat;
        std::string name;
        if (code == "TL") name = "dashboard";
        if (code == "JT" && data.value("si", -1) == 3) name = "table-full";
        if (code == "CBV") name = "boot";
        if (code == "RTS") name = "countdown";
        if (code == "SDC") name = "dealt";
        if (code == "UTS" && data.value("nt", -1) == ownSeat) name = "own-turn";
        if (code == "UTS" && data.value("nt", -1) != ownSeat) name = "robot-turn";
        // The client takes a card out of the hand when it sends its own move, not on the
        // server's echo, so once the replay has echoed one the hand shows a card too many: the
        // moves after that are not pictured.
        if (code == "thowCardOnDack" && own) ownMoved = true;
        if (!ownMoved && code == "meldSet") name = own ? "own-meld" : "robot-meld";
        if (!ownMoved && code == "hitCard") name = own ? "own-hit" : "robot-hit";
        if (code == "WD") name = "game-result";
        if (code == "SDC" && shot.count("dealt")) {
            ownMoved = false;
            name = "next-deal";
        }
        if (code == "LVLUP") name = "level-up";
        if (name.empty() || !shot.insert(name).second) return "";
        return name;
    }

    int ownSeat = -1;
    bool ownMoved = false;
    std::set<std::string> shot;
};

TEST_F(RecordedSessionGallery, SignInToTheNextGamesDeal) {
    std::ifstream recording(CORVANTA_RECORDED_SESSION);
    ASSERT_TRUE(recording) << CORVANTA_RECORDED_SESSION;
    ASSERT_TRUE(SceneHarness::Connect(Json::object()));
    std::string account;
    int pictures = 0;
    for (std::string line; std::getline(recording, line);) {
        if (line.empty()) continue;
        const Json message = Json::parse(line);
        const std::string code = message.value("en", "");
        if (code == "GAME_LOGIN") account = message["data"].value("_id", "");
        if (code == "GT") {
            for (const Json& seat : message["data"]["pi"]) {
                if (seat.value("_id", "") == account) ownSeat = seat.value("si", -1);
            }
        }
        socket.Push("res", message);
        Step(Pause(code));
        if (const std::string name = PictureAfter(message); !name.empty()) {
            const std::string number = std::to_string(++pictures);
            ASSERT_TRUE(Shoot(graphics, "recorded-" + std::string(number.size() < 2 ? "0" : "") +
                                            number + "-" + name));
        }
    }
    Step(2.0);
    ASSERT_TRUE(Shoot(graphics, "recorded-" + std::to_string(++pictures) + "-next-game-play"));
    EXPECT_GE(ownSeat, 0);
}

}  // namespace
}  // namespace corvanta::testing
