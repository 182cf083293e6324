#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "client/net/dispatch/messages.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/routine.hpp"

namespace corvanta {

class CardCell;
class PlayUI;

// Plays whole games headless through the table screen's own operations: it taps the deck or
// the open card, raises a card and presses discard or drops it on the pile, exactly as a
// player would. It takes the open card when that card adds to the hand's melds and discards the
// highest card that is in no meld. One JSON line per finished game goes to `out`.
class AutoPlayer : public engine::Component {
  public:
    struct Options {
        int games = 1;
        // Joins the dashboard's table entry of that index through the dashboard; when empty the
        // player sends the entry's join request itself.
        std::function<void(std::size_t entry)> joinTable;
        std::function<void(const std::string& line)> out;
        // 0 when every game finished; otherwise the reason goes with a non-zero code.
        std::function<void(int code, const std::string& reason)> finished;
    };

    explicit AutoPlayer(Options options);

    int gamesFinished() const { return game_; }
    int moves() const { return moves_; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine Play();
    void Join();
    void Draw(PlayUI& table);
    void Discard(PlayUI& table);
    void OnMessage(const nlohmann::json& message);
    void OnResult(const msg::Result& result, bool gameEnded);
    void Finish(int code, const std::string& reason);
    void Progress();

    Options options_;
    int game_ = 0;
    int rounds_ = 0;
    int moves_ = 0;
    double chipsBefore_ = -1;
    bool joined_ = false;
    bool awaitingBalance_ = false;
    bool done_ = false;
    double lastProgress_ = 0;
    engine::SubscriptionId messages_ = 0;
};

}  // namespace corvanta
