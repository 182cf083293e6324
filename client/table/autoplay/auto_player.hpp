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

// Plays whole games headless through the table screen's own operations, exactly as a player
// would: it taps the deck or the open card, presses "sort" when that shows more melds, taps a
// group's frame and presses "meld", raises a loose card and taps a table meld's marker to hit
// it or to take its joker, and ends the turn by raising a card and pressing discard (or
// finish), or by dropping it on the open pile. Its choices are in auto_choices.hpp. One JSON
// line per finished game goes to `out`; after the last it presses the result's "LOBBY", so the
// seat is given up and no further game's entry fee is taken from the account. With no stored
// sign-in it answers the consent form and presses "Play as Guest" on the sign-in screen. Before it
// presses a table slot it answers what stands over the dashboard, as a player would: the
// consent form by "DO NOT CONSENT", an advert by its close button, and the screens out of the
// table's reach through `answerOverDashboard`.
class AutoPlayer : public engine::Component {
  public:
    struct Options {
        int games = 1;
        // Joins the dashboard's table entry of that index through the dashboard; when empty the
        // player sends the entry's join request itself.
        std::function<void(std::size_t entry)> joinTable;
        // Presses the next button of a screen over the dashboard that the table cannot see
        // (the daily bonus: spin, then collect); true while such a screen still stands.
        std::function<bool()> answerOverDashboard;
        std::function<void(const std::string& line)> out;
        // Told each press on the way to a table ("Play as Guest", "DO NOT CONSENT", the table
        // slot), so a run can be timed by them.
        std::function<void(const std::string& what)> pressed;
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
    // The server's answer to the meld, hit or replacement last sent.
    enum class Answer { None, Waiting, Accepted, Refused };

    engine::Routine Play();
    engine::Routine SignIn();
    engine::Routine Turn();
    engine::Routine Arrange();
    engine::Routine LayAndHit();
    engine::Routine AwaitAnswer();
    engine::Routine LeaveAndFinish();
    engine::Routine AnswerOverDashboard();
    bool PressOverDashboard();
    void Join();
    void Draw(PlayUI& table);
    bool LayAGroup(PlayUI& table);
    bool HitAMeld(PlayUI& table);
    void Discard(PlayUI& table);
    void OnMessage(const nlohmann::json& message);
    void OnResult(const msg::Result& result, bool gameEnded);
    void Finish(int code, const std::string& reason);
    void Progress();
    void Sent(const std::string& code);
    void Pressed(const std::string& what);

    Options options_;
    int game_ = 0;
    int rounds_ = 0;
    int moves_ = 0;
    int melds_ = 0;
    int hits_ = 0;
    int replacements_ = 0;
    double chipsBefore_ = -1;
    bool joined_ = false;
    bool awaitingBalance_ = false;
    bool done_ = false;
    bool leaving_ = false;
    double lastProgress_ = 0;
    Answer answer_ = Answer::None;
    std::string awaited_;  // the request code whose answer is awaited
    double joinedAt_ = 0;
    engine::SubscriptionId messages_ = 0;
};

}  // namespace corvanta
