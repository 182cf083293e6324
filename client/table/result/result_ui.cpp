// The result screen: rows, badge flights, countdown with background catch-up, adverts, buttons.
#include "client/table/result/result_ui.hpp"

#include <algorithm>

#include "client/look/ui/blocks.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/result/result_cell.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/shuffle_mark.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/frame_time.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"
#include "engine/gfx/widgets/particles.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;
// The panel leaves the table's top bar in sight above it.
constexpr engine::Vec2 kPanel{1040, 636};
// Given in the canvas's space from its middle: with a height of 636 the panel runs from 290 at the
// top down to -346.
constexpr engine::Vec3 kPanelAt{0, -28, 0};
// Distance between row centres: InitPlayers() places the rows at 0, -98, -196 and so on below
// `cellParent_`.
constexpr float kRowPitch = 98;

}  // namespace

ResultUI::ResultUI(PlayUI& table) : table_(table) {}

// The pause subscription ends with this screen, as its routines and tweens do; the session
// may already be gone when the whole scene is torn down.
void ResultUI::Awake() {
    Build();
    if (GS* session = GS::Inst().get()) {
        pauseSubscription_ =
            session->OnAppPause.Subscribe([this](bool paused) { OnApplicationPause(paused); });
    }
}

void ResultUI::OnDestroy() {
    if (GS* session = GS::Inst().get()) session->OnAppPause.Unsubscribe(pauseSubscription_);
}

// Heights are offsets from the panel's middle. With a half height of 318 the title lands at 278,
// the headings at 236, the first row at 180, the waiting text at -200 and the buttons at -268. The
// title and waiting text start empty and are filled by InitResult().
void ResultUI::Build() {
    const auto& pictures = table_.context().pictures;
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    ui::Backdrop(root);
    // The group sits on the root, so the one alpha that onCloseScreen() animates fades the panel,
    // the fountains and the lifted badges together.
    blurBG_ = &root.AddComponent<engine::gfx::CanvasGroup>();
    engine::Node& panel = root.AddChild("Panel");
    panel_ = &panel;
    panel.SetSize(kPanel);
    panel.SetLocalPosition(kPanelAt);
    auto& plate = panel.AddComponent<engine::gfx::Image>(pictures.Find("Ui/panel"),
                                                         engine::gfx::ImageType::Sliced);
    plate.SetColor(Color::Rgb(0x0d2e1c, 245));
    titleTxt_ = &ui::Label(panel, "", {600, 56}, 40, ui::kGold);
    titleTxt_->node().SetLocalPosition({0, kPanel.y / 2 - 40, 0});
    const char* heads[] = {"Player", "Cards left", "Points", "Total", "Chips"};
    const float headX[] = {kPlayerColumnX, kCardsColumnX, kPointsColumnX, kTotalColumnX,
                           kChipsColumnX};
    for (int i = 0; i < 5; ++i) {
        engine::gfx::Text& head =
            ui::Label(panel, heads[i], {170, 30}, ui::kMinTextSize, Color::Rgb(0xb9d8c2));
        head.node().SetLocalPosition({headX[i], kPanel.y / 2 - 82, 0});
    }
    cellParent_ = &panel.AddChild("Rows");
    cellParent_->SetLocalPosition({0, kPanel.y / 2 - 138, 0});
    waitLbl_ = &ui::Label(panel, "", {900, 36}, ui::kBodyTextSize, ui::kLightText);
    waitLbl_->node().SetLocalPosition({0, -kPanel.y / 2 + 118, 0});
    backLobbyBtn_ = &ui::TextButton(panel, pictures, "LOBBY", {210, 64}, ui::ButtonStyle::Red);
    backLobbyBtn_->node().SetLocalPosition({-130, -kPanel.y / 2 + 50, 0});
    backLobbyBtn_->onClick().AddListener([this] { OnResultBtnClick("exit"); });
    playAgainBtn_ =
        &ui::TextButton(panel, pictures, "PLAY AGAIN", {210, 64}, ui::ButtonStyle::Green);
    playAgainBtn_->node().SetLocalPosition({130, -kPanel.y / 2 + 50, 0});
    playAgainBtn_->onClick().AddListener([this] { OnResultBtnClick("play"); });
    // Both buttons stay hidden until showAds() runs, three seconds after the result came in, and
    // it brings them up for a game result only.
    backLobbyBtn_->node().SetActive(false);
    playAgainBtn_->node().SetActive(false);
    // The fountains hang from the root and not from the shifted panel: at x -460 and 460 and y
    // -318 they stand 28 above the panel's bottom edge.
    for (float x : {-kPanel.x / 2 + 60, kPanel.x / 2 - 60}) {
        engine::Node& fountain = root.AddChild("Fountain");
        fountain.SetLocalPosition({x, -kPanel.y / 2, 0});
        auto& sparks = fountain.AddComponent<engine::gfx::Particles>(pictures.Find("Ui/circle"));
        sparks.SetColor(ui::kGold);
        fountainParticles_.push_back(&sparks);
    }
    // Comes after the panel among the root's children, so that badges moved here lie over the
    // rows.
    scoreParent_ = &root.AddChild("ScoreParent");
}

// Must run before InitResult(), which skips an entry that has no row. It adds to `list_` without
// clearing it and starts again at height 0, so it is meant for one call per screen.
void ResultUI::InitPlayers() {
    const auto& pictures = table_.context().pictures;
    float y = 0;
    for (HUDPlayer* seat : table_.Players()) {
        ResultCell& row = MakeResultCell(*cellParent_, pictures, kRowWidth);
        row.node().SetLocalPosition({0, y, 0});
        row.Init(*seat);
        list_.emplace_back(row);
        y -= kRowPitch;
    }
}

// Rows are held by handle, so one that has been destroyed drops out here while its dead handle
// stays in `list_`. The order is that of the seats in InitPlayers(), from top to bottom.
std::vector<ResultCell*> ResultUI::rows() const {
    std::vector<ResultCell*> out;
    for (const auto& row : list_) {
        if (ResultCell* cell = row.get()) out.push_back(cell);
    }
    return out;
}

const std::string& ResultUI::title() const {
    return titleTxt_->text();
}
const std::string& ResultUI::waitText() const {
    return waitLbl_->text();
}
bool ResultUI::buttonsShown() const {
    return backLobbyBtn_->node().activeSelf() && playAgainBtn_->node().activeSelf();
}
std::size_t ResultUI::sparks() const {
    std::size_t n = 0;
    for (const engine::gfx::Particles* fountain : fountainParticles_) n += fountain->alive();
    return n;
}

bool ResultUI::celebrating() const {
    for (engine::gfx::Particles* fountain : fountainParticles_) {
        if (fountain->alive() > 0) return true;
    }
    return false;
}

// Fills the screen from one result: the flags are stored for showAds(), each entry is copied to
// its seat and then to its row, and only then are the badges lifted, since they belong to the rows
// just filled. With both flags false no countdown runs and the waiting text stays.
void ResultUI::InitResult(const msg::Result& data, bool isWD, bool isRoundResult) {
    GS& gs = table_.gs();
    is_wd_ads = isWD;
    is_round_result_ads = isRoundResult;
    isVideo_ = data.isVideo;
    titleTxt_->SetText(isWD ? "GAME RESULT" : "SCORECARD");
    waitLbl_->SetText("Wait until other players declare the game!");
    // A second result on the same screen must not leave two countdowns writing the same label.
    countdown_.Stop();
    if (isWD || isRoundResult) {
        const auto& config = gs.state().config_;
        // A configured time of zero or less falls back to 15 seconds for a game and 5 for a round.
        // Two seconds are then taken off, so 15 starts the countdown at 13 and 5 starts it at 3; a
        // setting of 1 or 2 gives zero or less, which the routine takes as already over.
        const std::int32_t t = isWD ? (config.winnerDeclare > 0 ? config.winnerDeclare : 15)
                                    : (config.NRT > 0 ? config.NRT : 5);
        countdown_ = StartRoutine(CountDownStart(t - 2, true));
    }
    for (const msg::ResultEntry& entry : data.pi) {
        // An entry counts only when it carries a seat number and both a row and a seat match its
        // `uiSi`; otherwise it is passed over and the rest still go through.
        if (!entry.si) continue;
        ResultCell* row = nullptr;
        for (ResultCell* each : rows()) {
            if (each->seatIndex == entry.uiSi) row = each;
        }
        HUDPlayer* seat = table_.FindSeat(entry.uiSi);
        if (!row || !seat) continue;
        seat->playerStatus = entry.s;
        seat->inRound = entry.inRound;
        seat->player_.userCoins = entry.uiChips;
        seat->totalCards = 0;
        seat->totalPoints = entry.ps;
        seat->ShowPlayerChip();
        if (entry.roundPoints) seat->player_.RoundPoints = *entry.roundPoints;
        row->SetPointChip(entry);
        // Read after SetPointChip() has been given this result's entry. The fountains and the
        // sound are for the local player's own win, while `winner_` is set whoever won.
        if (row->isWinner) {
            winner_ = *seat;
            if (seat->isLocalUser()) {
                // Stopping the earlier run first keeps a repeated result from doubling the sparks.
                celebration_.Stop();
                celebration_ = StartRoutine(Celebrate());
                gs.PlaySFX(6);  // the celebration; PlaySFX is silent with sound off
            }
        }
        row->SetGroupCard(gs.state().card_selection_index);
        // The game is over, so the seat starts the next one from zero; this waits until the row
        // has been given the entry.
        if (isWD) seat->totalPoints = 0;
    }
    LiftAndFlyBadges();
    ShowShuffleMark();
    if (isWD) {
        // Goes over all seats and not just those in the entries, so a player missing from the
        // result also loses the old round points.
        for (HUDPlayer* seat : table_.Players()) {
            seat->inRound.clear();
            seat->player_.RoundPoints.clear();
        }
    }
    pendingAds_.Stop();
    pendingAds_ = StartRoutine(ShowAdsLater(3.0));
}

// Badges are lifted above the rows up to the round's winner; all of them fly to its total.
void ResultUI::LiftAndFlyBadges() {
    ResultCell* roundWinner = nullptr;
    // The loop stops at the round's winner, so badges of rows below it stay under their own row
    // and fly from there. If there is no round winner, badges are lifted but none of them moves.
    for (ResultCell* row : rows()) {
        if (engine::Node* badge = row->badge()) badge->SetParent(*scoreParent_, true);
        if (row->isRoundWinner) {
            roundWinner = row;
            break;
        }
    }
    if (!roundWinner) return;
    // Taken as a world position, because the badges now hang from different parents.
    const engine::Vec3 target = roundWinner->parts().totalPtsRect->position();
    for (ResultCell* row : rows()) {
        if (engine::Node* badge = row->badge()) {
            // The others leave after 1.0 s and land at 2.1 s; the winner's own badge leaves at 2.0
            // s and lands last, at 3.1 s.
            engine::Tween::Move(*badge, target, 1.1).SetDelay(row == roundWinner ? 2.0 : 1.0);
        }
    }
}

// In the panel's top right corner, clear of the title; its details open over the whole screen.
void ResultUI::ShowShuffleMark() {
    if (engine::Node* old = shuffleMark_.get()) engine::Destroy(*old);
    // Cleared before the early return, so that shuffleMark() gives null when the table has no
    // check for this round.
    shuffleMark_ = {};
    const auto& check = table_.shuffleCheck();
    if (!check) return;
    ShuffleMark& mark = ShuffleMark::Add(*panel_, table_.context().pictures, *check, node());
    mark.node().SetLocalPosition(
        {kPanel.x / 2 - ShuffleMark::kSize.x / 2 - 24, kPanel.y / 2 - 40, 0});
    shuffleMark_ = engine::Handle<engine::Node>(mark.node());
}

ShuffleMark* ResultUI::shuffleMark() const {
    engine::Node* node = shuffleMark_.get();
    return node ? node->GetComponent<ShuffleMark>() : nullptr;
}

// Shows the seconds left, then steps once per real second, and closes the screen when nothing is
// left. Started with 3 it shows 3, 2 and 1 and closes after about three seconds.
engine::Routine ResultUI::CountDownStart(std::int32_t time, bool isNewRound) {
    while (true) {
        if (time <= 0) {
            if (isNewRound) onCloseScreen();
            co_return;
        }
        if (isNewRound) {
            const bool round = title().find("SCORECARD") != std::string::npos;
            waitLbl_->SetText(std::string("New ") + (round ? "round" : "game") + " starting in " +
                              std::to_string(time) + " second(s)");
        } else {
            waitLbl_->SetText("Wait until other players declare the game!");
        }
        --time;
        if (inBackground_) ++stepsInBackground_;
        // Takes off the whole seconds spent away and drops the fraction. With 9 left and 4.6 away,
        // 5 remain and the next step shows 5. The result may fall below zero, which is why the
        // test at the top is `time <= 0` and not an exact match.
        if (diff_ >= 1) {
            time -= static_cast<std::int32_t>(diff_);
            diff_ = 0;
        }
        co_await engine::WaitRealtime(1.0);
    }
}

void ResultUI::OnApplicationPause(bool paused) {
    if (paused) {
        // A repeated pause is ignored, so `lastMinimize` keeps the moment the app first left; a
        // return without a pause before it does nothing.
        if (inBackground_) return;
        inBackground_ = true;
        lastMinimize = time().unscaledTime;
        stepsInBackground_ = 0;
    } else if (inBackground_) {
        inBackground_ = false;
        resumePending_ = true;
    }
}

// The time away is measured on the first frame after the return, before the countdown steps.
// Where the frame loop kept running meanwhile, the steps it took have counted their seconds.
void ResultUI::Update() {
    if (!resumePending_) return;
    resumePending_ = false;
    // Away for 12.4 s with the loop halted, no steps were taken and 12.4 is left to subtract. Had
    // the loop kept running with 12 steps, 0.4 is left, which is under a second and changes
    // nothing. A negative difference counts as zero.
    diff_ = std::max(0.0, time().unscaledTime - lastMinimize - stepsInBackground_);
}

// The fountains play as streams, a few sparks at a time over their first second: a burst of all
// of them at once would sit on the panel's corners as two blobs until it spread.
engine::Routine ResultUI::Celebrate() {
    // Ten bursts of six give 60 sparks per fountain. The last burst leaves after about 0.9 s and,
    // with a lifetime of 1.8 s, is gone after about 2.7 s.
    for (int i = 0; i < kCelebrationBursts; ++i) {
        for (engine::gfx::Particles* fountain : fountainParticles_) {
            fountain->Emit(kSparksPerBurst, {.minSpeed = 450,
                                             .maxSpeed = 750,
                                             .minAngle = 60,
                                             .maxAngle = 120,
                                             .gravity = 700,
                                             .lifetime = 1.8f,
                                             .size = 16});
        }
        co_await engine::Wait(0.1);
    }
}

engine::Routine ResultUI::ShowAdsLater(double seconds) {
    co_await engine::Wait(seconds);
    showAds();
}

// The one advert the result calls for: which network and unit is the advert side's choice.
void ResultUI::showAds() {
    backLobbyBtn_->node().SetActive(is_wd_ads);
    playAgainBtn_->node().SetActive(is_wd_ads);
    if (!is_wd_ads && !is_round_result_ads) return;
    const auto& show = table_.context().showResultAdvert;
    // The advert may be closed after this screen is gone, so the callback holds a handle and does
    // nothing once it is empty.
    engine::Handle<ResultUI> self(*this);
    const auto closed = [self] {
        if (ResultUI* screen = self.get()) screen->advertReport_ = "advert closed";
    };
    // Set before the call, because `show` may run `closed` before it returns; setting it
    // afterwards would overwrite "advert closed".
    advertReport_ = "advert shown";
    if (!show || !show(ResultAdvert{.gameResult = is_wd_ads, .video = isVideo_}, closed)) {
        advertReport_ = "no advert";
        engine::LogInfo("result screen: no advert");
    }
}

void ResultUI::OnResultBtnClick(const std::string& key) {
    GS& gs = table_.gs();
    gs.PlaySFX(0);
    // Each key has its own path and an unknown one only plays the click. Leaving closes the screen
    // before the request goes out; playing again keeps it open to wait for the others.
    if (key == "continue") {
        onCloseScreen();
    } else if (key == "exit") {
        onCloseScreen();
        if (auto preloader = Preloader::Inst()) preloader->EnablePreloader(10, 1);
        gs.Send(request::LeaveTable());
    } else if (key == "play") {
        gs.Send(request::PlayAgain());
        // Hidden at once, so that one result sends a single play-again request. With fewer than
        // two players seated there is nobody to wait for and the screen closes.
        backLobbyBtn_->node().SetActive(false);
        playAgainBtn_->node().SetActive(false);
        if (table_.Players().size() < 2) onCloseScreen();
    }
}

// A message without a player id, or with one that matches no row, is ignored.
void ResultUI::viewPlayerMessage(const msg::PlayAgain& data) {
    if (!data.uid) return;
    for (ResultCell* row : rows()) {
        if (row->uid != *data.uid) continue;
        engine::Node& bubble = *row->parts().msg;
        engine::Tween::Scale(bubble, {1, 1, 1}, 0.5).SetEase(engine::Ease::InBounce);
    }
}

void ResultUI::onCloseScreen() {
    // The countdown and the buttons can all end up here, so the flag lets just the first call tell
    // the table and start the fade.
    if (closing_) return;
    closing_ = true;
    countdown_.Stop();
    table_.ResultClosing();
    // Input is cut before the fade starts, so the buttons cannot be pressed during its 0.3 s.
    blurBG_->SetBlocksRaycasts(false);
    blurBG_->SetInteractable(false);
    engine::Handle<ResultUI> self(*this);
    engine::Tween::Value(node(), 1, 0, 0.3, [this](float a) { blurBG_->SetAlpha(a); })
        .SetEase(engine::Ease::InExpo)
        .OnComplete([self] {
            if (ResultUI* screen = self.get()) screen->CloseScreen();
        });
}

// Ends the screen with its node. Called directly it skips the fade and the table's
// ResultClosing(), which onCloseScreen() takes care of.
void ResultUI::CloseScreen() {
    countdown_.Stop();
    pendingAds_.Stop();
    engine::Destroy(node());
}

}  // namespace corvanta
