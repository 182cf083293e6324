#include "client/table/autoplay/auto_player.hpp"

#include <algorithm>
#include <iostream>
#include <optional>

#include "client/model/json/field_readers.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "client/session/manager/gs.hpp"
#include "client/session/screens/login_ui.hpp"
#include "client/table/autoplay/auto_choices.hpp"
#include "client/table/autoplay/press_button.hpp"
#include "client/table/result/result_ui.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/group_frame.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "client/table/screen/table_melds.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

constexpr int kMeldButton = 4;
constexpr int kFinishButton = 3;
// Long enough for the screen's regrouping (a frame and 0.3 s) to have drawn the new frames.
constexpr double kRegroup = 0.7;
// More melds, hits and replacements than one turn can hold; a bound against a loop.
constexpr int kMaxTableMovesPerTurn = 10;
// The result's buttons show 3 s after it; the server's "LT" answers at once.
constexpr double kLeaveWait = 10;
// Seconds on the dashboard, and since the last join, before the player joins again.
constexpr double kRejoinAfter = 3;
// A moment between two presses over the dashboard, and a bound on them (a spinning wheel and
// the collect's closing take some seconds).
constexpr double kBetweenPresses = 0.5;
constexpr int kMaxDashboardPresses = 120;

std::vector<std::string> HandCodes(const PlayUI& table) {
    std::vector<std::string> codes;
    for (CardCell* card : table.UserCards()) codes.push_back(card->code());
    return codes;
}

bool MyMoment(const PlayUI* table) {
    return table && table->userTurn && !table->isDistributing && !table->resultDeclared &&
           table->isValidTimer;
}

bool CanMove(const PlayUI* table) {
    return MyMoment(table) && table->cardTaken;
}

// Lowers every raised hand card, one tap each.
void LowerAll(const PlayUI& table) {
    for (CardCell* card : table.UserCards()) {
        if (card->isCardUp) card->Toggle();
    }
}

CardCell* HandCard(const PlayUI& table, const std::string& code) {
    for (CardCell* card : table.UserCards()) {
        if (card->code() == code) return card;
    }
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(Options options) : options_(std::move(options)) {}

void AutoPlayer::Start() {
    if (GS* gs = GS::Inst().get()) {
        messages_ =
            gs->OnSocketResponse.Subscribe([this](const nlohmann::json& m) { OnMessage(m); });
    }
    lastProgress_ = time().unscaledTime;
    StartRoutine(Play());
}

void AutoPlayer::OnDestroy() {
    if (GS* gs = GS::Inst().get()) gs->OnSocketResponse.Unsubscribe(messages_);
}

void AutoPlayer::Progress() {
    lastProgress_ = time().unscaledTime;
}

void AutoPlayer::Update() {
    GS* gs = GS::Inst().get();
    if (done_ || !gs) return;
    const double turn = std::max(1, gs->state().config_.STT) + 1.5;
    if (time().unscaledTime - lastProgress_ > 2 * turn) {
        Finish(3, joined_ ? "stuck: nothing happened at the table for two turn lengths"
                          : "stuck: could not sign in and join a table within two turn lengths");
    }
}

void AutoPlayer::OnMessage(const nlohmann::json& message) {
    const std::string code = STRING_ParseAndGetValue(message, "en");
    if (STRING_ParseAndGetValue(message, "status", "error") == "error") {
        std::cerr << "autoplay: the server refused " << code << ": "
                  << STRING_ParseAndGetValue(message, "message") << "\n";
        if (answer_ == Answer::Waiting && code == awaited_) answer_ = Answer::Refused;
        return;
    }
    if (code == "GT" || code == "CBV" || code == "RTS" || code == "SDC" || code == "UTS" ||
        code == "pickPileCard" || code == "PickFromThrownCard" || code == "thowCardOnDack" ||
        code == "TUT" || code == "meldSet" || code == "hitCard" || code == "jokerReplace" ||
        code == "roundResult" || code == "WD" || code == "JT" || code == "LT") {
        Progress();
    }
    GS* gs = GS::Inst().get();
    if (answer_ == Answer::Waiting && code == awaited_ && gs) {
        const nlohmann::json data = JSON_ParseAndGetValue(message, "data");
        if (INT_ParseAndGetValue(data, "si", -1) == gs->state().myProfile.si) {
            answer_ = Answer::Accepted;
            ++(code == "meldSet" ? melds_ : code == "hitCard" ? hits_ : replacements_);
        }
    }
    // The balance before a game is the one the server reports after its entry fee, plus the fee.
    if (code == "CBV" && chipsBefore_ < 0) awaitingBalance_ = true;
    if (code == "updateUserChips" && awaitingBalance_ && gs) {
        awaitingBalance_ = false;
        const double fee = gs->state().gameTable_ ? gs->state().gameTable_->bv : 0;
        chipsBefore_ = gs->state().myProfile.userCoins + fee;
    }
    if (code == "GT") joined_ = true;
}

void AutoPlayer::OnResult(const msg::Result& result, bool gameEnded) {
    ++rounds_;
    if (!gameEnded) return;
    GS* gs = GS::Inst().get();
    if (!gs) return;
    bool won = false;
    double chipsAfter = gs->state().myProfile.userCoins;
    for (const msg::ResultEntry& entry : result.pi) {
        if (entry.si != gs->state().myProfile.si) continue;
        won = entry.w;
        chipsAfter = entry.uiChips;
    }
    ++game_;
    const nlohmann::json line = {{"game", game_},
                                 {"rounds", rounds_},
                                 {"won", won},
                                 {"chipsBefore", chipsBefore_ < 0 ? chipsAfter : chipsBefore_},
                                 {"chipsAfter", chipsAfter},
                                 {"moves", moves_},
                                 {"melds", melds_},
                                 {"hits", hits_},
                                 {"replacements", replacements_},
                                 {"player", gs->state().myProfile.id_}};
    if (options_.out) options_.out(line.dump());
    rounds_ = moves_ = melds_ = hits_ = replacements_ = 0;
    chipsBefore_ = -1;
    if (game_ >= options_.games && !leaving_) {
        leaving_ = true;
        StartRoutine(LeaveAndFinish());
    }
}

// Presses "LOBBY" once the result shows its buttons and waits for the dashboard. Left without
// that, the seat would stay taken for a rejoin and the next game would charge its entry fee.
engine::Routine AutoPlayer::LeaveAndFinish() {
    double until = time().unscaledTime + kLeaveWait;
    co_await engine::Until([until, this] {
        const ResultUI* screen = ResultUI::Inst().get();
        return (screen && screen->buttonsShown()) || time().unscaledTime > until;
    });
    ResultUI* screen = ResultUI::Inst().get();
    if (!screen || !screen->buttonsShown()) {
        std::cerr << "autoplay: the last result showed no buttons; the seat was not given up\n";
        Finish(0, "");
        co_return;
    }
    screen->OnResultBtnClick("exit");
    Progress();
    until = time().unscaledTime + kLeaveWait;
    co_await engine::Until([until, this] {
        GS* gs = GS::Inst().get();
        return !gs || gs->state().currentState == UIState::Dashboard || time().unscaledTime > until;
    });
    GS* gs = GS::Inst().get();
    if (gs && gs->state().currentState != UIState::Dashboard)
        std::cerr << "autoplay: the server did not answer the leave; the seat may stay taken\n";
    Finish(0, "");
}

void AutoPlayer::Finish(int code, const std::string& reason) {
    if (done_) return;
    done_ = true;
    if (options_.finished) options_.finished(code, reason);
}

// The consent form goes first: it stands over everything, the bonus and adverts included.
bool AutoPlayer::PressOverDashboard() {
    if (const ConsentFormUI* form = ConsentFormUI::Inst().get()) {
        if (autoplay::PressButton(form->node(), "refuse")) Pressed("DO NOT CONSENT");
        return true;
    }
    if (const HouseAdvertUI* advert = HouseAdvertUI::Inst().get()) {
        if (autoplay::PressButton(advert->node(), "close")) Pressed("the advert's CLOSE");
        return true;
    }
    if (const RewardedVideoUI* video = RewardedVideoUI::Inst().get()) {
        if (autoplay::PressButton(video->node(), "close")) Pressed("the video's close");
        return true;
    }
    return options_.answerOverDashboard && options_.answerOverDashboard();
}

engine::Routine AutoPlayer::AnswerOverDashboard() {
    for (int i = 0; i < kMaxDashboardPresses; ++i) {
        if (!PressOverDashboard()) co_return;
        Progress();
        co_await engine::WaitRealtime(kBetweenPresses);
    }
    std::cerr << "autoplay: a screen over the dashboard would not go; joining under it\n";
}

void AutoPlayer::Join() {
    GS& gs = *GS::Inst().get();
    const SessionState& state = gs.state();
    const auto& tables = state.config_.tableLists_;
    std::optional<std::size_t> cheapest;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const TableDetails& entry = tables[i];
        if (entry.lvc > std::max(1, state.myProfile.lvc) || entry.bv > state.myProfile.userCoins)
            continue;
        if (!cheapest || entry.bv < tables[*cheapest].bv) cheapest = i;
    }
    if (!cheapest) {
        Finish(2, "no table on the dashboard is open to this player");
        return;
    }
    Pressed("table slot");
    if (options_.joinTable) {
        options_.joinTable(*cheapest);
    } else {
        const TableDetails& entry = tables[*cheapest];
        gs.Send(request::JoinListedTable(entry.bv, entry.target, entry.txt));
    }
    joinedAt_ = time().unscaledTime;
    Progress();
}

void AutoPlayer::Pressed(const std::string& what) {
    if (options_.pressed) options_.pressed(what);
}

void AutoPlayer::Sent(const std::string& code) {
    ++moves_;
    Progress();
    if (code.empty()) return;
    awaited_ = code;
    answer_ = Answer::Waiting;
}

// A first run with no stored sign-in stops at the sign-in screen: the player answers the consent
// form over it, then presses "Play as Guest", once each time the screen is shown.
engine::Routine AutoPlayer::SignIn() {
    auto onDashboard = [] {
        GS* gs = GS::Inst().get();
        return gs && gs->state().currentState == UIState::Dashboard &&
               !gs->state().config_.tableLists_.empty();
    };
    while (!onDashboard()) {
        co_await engine::NextFrame();
        const LoginUI* login = LoginUI::Inst().get();
        if (!login || !login->isShown()) continue;
        co_await engine::WaitRealtime(kBetweenPresses);
        co_await AnswerOverDashboard();
        login = LoginUI::Inst().get();
        if (!login || !login->isShown() || !autoplay::PressButton(login->node(), "guest")) continue;
        Pressed("Play as Guest");
        Progress();
        const double until = time().unscaledTime + kLeaveWait;
        co_await engine::Until([until, this] {
            const LoginUI* shown = LoginUI::Inst().get();
            return !shown || !shown->isShown() || time().unscaledTime > until;
        });
    }
}

engine::Routine AutoPlayer::Play() {
    co_await SignIn();
    co_await engine::WaitRealtime(0.5);
    co_await AnswerOverDashboard();
    Join();
    double dashboardSince = -1;
    while (!done_) {
        co_await engine::NextFrame();
        // Back on the dashboard for a while with games still to play: the table is gone (the
        // server restarted and knows it no more, or it refused the seat), so join another.
        const GS* gs = GS::Inst().get();
        const double now = time().unscaledTime;
        if (gs && gs->state().currentState == UIState::Dashboard && !leaving_) {
            if (dashboardSince < 0) dashboardSince = now;
            if (now - dashboardSince >= kRejoinAfter && now - joinedAt_ >= kRejoinAfter) {
                std::cerr << "autoplay: back on the dashboard, joining a table again\n";
                co_await AnswerOverDashboard();
                Join();
            }
            continue;
        }
        dashboardSince = -1;
        PlayUI* table = PlayUI::Inst().get();
        if (!table) continue;
        if (!table->onResult) {
            table->onResult = [this](const msg::Result& result, bool gameEnded) {
                OnResult(result, gameEnded);
            };
        }
        if (MyMoment(table)) co_await Turn();
    }
}

engine::Routine AutoPlayer::Turn() {
    co_await engine::WaitRealtime(0.6);  // a moment to think, as a player would
    PlayUI* table = PlayUI::Inst().get();
    if (!MyMoment(table)) co_return;
    if (!table->cardTaken) {
        Draw(*table);
        co_await engine::Until([] {
            PlayUI* t = PlayUI::Inst().get();
            return !t || t->cardTaken || !t->userTurn;
        });
        // Let the drawn card land and the hand regroup before choosing.
        co_await engine::WaitRealtime(1.2);
    }
    co_await Arrange();
    co_await LayAndHit();
    table = PlayUI::Inst().get();
    if (!CanMove(table)) co_return;
    Discard(*table);
    co_await engine::WaitRealtime(0.5);
}

void AutoPlayer::Draw(PlayUI& table) {
    CardCell* open = table.OpenCard();
    if (open && autoplay::TakesOpenCard(HandCodes(table), open->code())) {
        open->OnCardButtonClick();
    } else {
        table.OnGamesOptions("deck");
    }
    Sent("");
}

engine::Routine AutoPlayer::Arrange() {
    PlayUI* table = PlayUI::Inst().get();
    if (!CanMove(table)) co_return;
    const int presses = autoplay::SortPresses(HandCodes(*table), table->sorter());
    for (int i = 0; i < presses; ++i) {
        table->OnGamesOptions("sort");
        co_await engine::WaitRealtime(kRegroup + 0.3);  // the sort moves a card a frame
        table = PlayUI::Inst().get();
        if (!CanMove(table)) co_return;
    }
}

engine::Routine AutoPlayer::LayAndHit() {
    for (int i = 0; i < kMaxTableMovesPerTurn; ++i) {
        PlayUI* table = PlayUI::Inst().get();
        if (!CanMove(table)) co_return;
        if (!LayAGroup(*table) && !HitAMeld(*table)) {
            LowerAll(*table);
            co_return;
        }
        co_await AwaitAnswer();
        if (answer_ != Answer::Accepted) co_return;  // refused: no more table moves this turn
        // A joker taken back lands in the hand and regroups after 0.6 s.
        co_await engine::WaitRealtime(awaited_ == "jokerReplace" ? kRegroup + 0.6 : kRegroup);
    }
}

engine::Routine AutoPlayer::AwaitAnswer() {
    const double until = time().unscaledTime + 10;
    co_await engine::Until([this, until] {
        return answer_ != Answer::Waiting || time().unscaledTime > until ||
               !CanMove(PlayUI::Inst().get());
    });
}

// Taps the first frame whose group can go on the table and presses "meld".
bool AutoPlayer::LayAGroup(PlayUI& table) {
    const std::vector<std::string> hand = HandCodes(table);
    for (GroupFrame* frame : table.GroupFrames()) {
        std::vector<std::string> group;
        for (const auto& handle : frame->tmpList) {
            if (CardCell* card = handle.get()) group.push_back(card->code());
        }
        if (group.size() < 3 || !autoplay::KeepsADiscard(hand, group, table.pickedOpenCard))
            continue;
        LowerAll(table);
        frame->selectCards();
        if (!table.turnButtonShown(kMeldButton)) continue;
        table.OnGamesOptions("meld");
        Sent("meldSet");
        return true;
    }
    return false;
}

// Raises each loose card in turn; when a table meld shows a marker for it, taps the marker,
// a joker replacement before a hit.
bool AutoPlayer::HitAMeld(PlayUI& table) {
    const CardList hand = table.GetCARD_List(table.UserCards(), false);
    for (const std::string& code : autoplay::HitCandidates(hand, table.pickedOpenCard)) {
        CardCell* card = HandCard(table, code);
        if (!card) continue;
        LowerAll(table);
        card->Toggle();
        SpreadCardParent* chosen = nullptr;
        for (SpreadCardParent* meld : table.MeldObjects()) {
            if (!meld->hintIndicator) continue;
            if (!chosen || (meld->isJokerReplace && !chosen->isJokerReplace)) chosen = meld;
        }
        if (!chosen) continue;
        const bool replace = chosen->isJokerReplace;
        // The left half of a meld means its start, the right half its end.
        const bool atEnd = !replace && chosen->hitIndexes.front() != 0;
        const engine::Vec2 size = chosen->node().size();
        chosen->onHitOptionClick(
            chosen->node().TransformPoint({size.x * (atEnd ? 0.75f : 0.25f), 0, 0}));
        Sent(replace ? "jokerReplace" : "hitCard");
        return true;
    }
    return false;
}

void AutoPlayer::Discard(PlayUI& table) {
    const std::optional<std::string> code =
        autoplay::DiscardChoice(table.GetCARD_List(table.UserCards(), false), table.pickedOpenCard);
    CardCell* choice = code ? HandCard(table, *code) : nullptr;
    if (!choice) return;
    LowerAll(table);
    choice->Toggle();
    // The last card goes by the finish button; others by the discard button on even moves and
    // by dropping them on the open pile on odd ones.
    if (table.turnButtonShown(kFinishButton)) {
        table.OnGamesOptions("finish");
    } else if (moves_ % 2 == 0) {
        table.OnGamesOptions("discard");
    } else {
        choice->Release(table::kOpenPileMark);
    }
    Sent("");
}

}  // namespace corvanta
