/*
 * Runs an AutoPlayer through its turns in simulated time. A test pushes a table list, calls
 * StartPlayer, then either reads and answers requests itself or lets Serve step the clock and echo
 * the moves back as accepted. The player's own reports come through two callbacks that fill lines,
 * exitCode and reason, which the tests read afterwards.
 */
#pragma once

// The headless player at a table on the virtual clock, with a scripted server that answers its
// table moves.

#include <string>
#include <vector>

#include "client/table/autoplay/auto_player.hpp"
#include "client/table/tests/table_fixture.hpp"
#include "engine/core/node.hpp"

namespace corvanta::testing {

inline std::vector<std::string> Hidden(std::size_t n) {
    return std::vector<std::string>(n, "0-j-0");
}

class AutoPlay : public TableFixture {
  protected:
    // Both callbacks capture this fixture, so the player must not call them once the fixture is
    // gone.
    void StartPlayer(int games) {
        AutoPlayer::Options options;
        options.games = games;
        options.out = [this](const std::string& line) { lines.push_back(line); };
        options.finished = [this](int code, const std::string& why) {
            exitCode = code;
            reason = why;
        };
        player = &engine.root().AddChild("AutoPlayer").AddComponent<AutoPlayer>(std::move(options));
    }
    void OneTable() {
        Push("TL", Json::array({Json{
                       {"_id", "b"}, {"bv", 100}, {"lvc", 1}, {"target", 0}, {"txt", "Quick"}}}));
    }
    // Answers the player's table moves as the server would, until it discards or `seconds`
    // pass; returns each request as "code" plus its cards and places.
    std::vector<std::string> Serve(double seconds) {
        std::vector<std::string> seen;
        // Requests sent before this call count as handled, so a test has to answer those itself.
        std::size_t handled = socket.Requests().size();
        for (double t = 0; t < seconds; t += 0.1) {
            Step(0.1);
            // This is a copy, so a Push below cannot disturb the loop; a request that arrives
            // meanwhile is picked up on the next step, since handled carries over.
            const std::vector<Json> requests = socket.Requests();
            for (; handled < requests.size(); ++handled) {
                const std::string code = requests[handled].value("en", "");
                const Json data = requests[handled].value("data", Json::object());
                if (code == "meldSet") {
                    std::string text = code;
                    for (const Json& card : data["meld"]) text += " " + card.get<std::string>();
                    seen.push_back(text);
                    // Seat 0 is the player's own seat, so the echo reads as its move being
                    // accepted.
                    Push(code, {{"si", 0}, {"meld", data["meld"]}});
                } else if (code == "hitCard" || code == "jokerReplace") {
                    seen.push_back(code + " " + std::to_string(data["index1"].get<int>()) + "@" +
                                   std::to_string(data["index2"].get<int>()) + " " +
                                   data["card"].get<std::string>());
                    Push(code, {{"si", 0},
                                {"index1", data["index1"]},
                                {"index2", data["index2"]},
                                {"card", data["card"]}});
                } else if (code == "thowCardOnDack") {
                    seen.push_back(code + " " + data["card"].get<std::string>());
                    // The discard ends the turn and is left unanswered.
                    return seen;
                } else if (code != "hb") {
                    // Any other request is recorded but not answered, so an unexpected one shows
                    // up in the list a test compares.
                    seen.push_back(code);
                }
            }
        }
        return seen;
    }

    std::vector<std::string> lines;
    // Stays -1 until the finished callback runs, which lets tests tell "still playing" from an
    // exit with 0.
    int exitCode = -1;
    std::string reason;
    AutoPlayer* player = nullptr;
};

}  // namespace corvanta::testing
