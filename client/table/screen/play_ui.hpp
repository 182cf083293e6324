#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/net/dispatch/screen_ports.hpp"
#include "client/services/images/img_loader.hpp"
#include "client/table/cards/card_color.hpp"
#include "client/table/cards/robot_move.hpp"
#include "client/table/hand/hand_order.hpp"
#include "client/table/screen/result_advert.hpp"
#include "client/table/shuffle/shuffle_check.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace engine::gfx {
class Animator;
class Audio;
class CanvasGroup;
}  // namespace engine::gfx

namespace corvanta {

class CardCell;
class GS;
class GroupFrame;
class HUDPlayer;
class RECTTransform;
class SpreadCardParent;

// What the table screen draws with and what it opens around itself.
struct TableContext {
    const engine::gfx::Pictures& pictures;
    PictureServices pictureServices;
    std::weak_ptr<engine::gfx::Audio> audio;
    Card_Color cardColors;
    // Screens of other subsystems; an empty one shows a short notice that it is not built yet.
    std::function<void()> openSettings;
    std::function<void(const std::string& title, const std::string& url)> openWebPage;
    std::function<std::string()> gameRuleUrl;
    std::function<void(const std::string& text)> share;  // the system share sheet
    std::function<void()> vibrate;
    std::function<bool(ResultAdvert, std::function<void()> closed)> showResultAdvert;
    std::function<engine::Node&(engine::Node& parent)> openSearchingPlayer;
    std::function<bool()> rewardedVideoReady;
    std::function<void(std::function<void()> completed)> showRewardedVideo;
    std::function<void()> refreshChips;
    std::function<void()> showBanner;
    std::function<void(bool visible)> bannerVisibility;
    // The profile screen an "MP" answer opens over the table.
    std::function<void(engine::Node& parent, const msg::Profile& profile)> openProfile;
};

// The social screens the table opens over itself, set at assembly; an unset one shows a short
// notice that it is not built yet.
struct TableSocialScreens {
    std::function<void(engine::Node& parent)> openChat;   // the phrase picker
    std::function<void(engine::Node& parent)> openEmoji;  // the emoji picker
    std::function<void(engine::Node& parent, std::int32_t fromSi, std::int32_t toSi)> openGift;
    // A friend request or table invitation banner over whichever main screen shows.
    std::function<void(const msg::IncomingRequest& request, bool isInvitation)> showBanner;
    // The invite screen with the friends the server offers, and whether one is open.
    std::function<void(engine::Node& parent, const std::vector<msg::InviteFriend>& friends)>
        openInvite;
    std::function<bool()> inviteOpen;
};

// The table screen: seats, the hand, the piles, the turn buttons, the menu and the countdown.
// It lives for the whole run and is hidden by scale 0 while another screen shows.
class PlayUI : public engine::SingleInstance<PlayUI>,
               public TableGamePort,
               public SeatSocialPort,
               public engine::gfx::DropHandler {
  public:
    static constexpr int kTurnButtons = 5;  // sort, group, discard, finish, meld
    static constexpr int kMaxSeats = 4;

    explicit PlayUI(TableContext context);
    ~PlayUI() override;

    // --- shell --------------------------------------------------------------------------
    void OpenPlayUI(const std::string& name);
    void DisableScreen();
    void preLoadBackgroud();
    static engine::Vec2 switchToRectTransform(const engine::Node& from, const engine::Node& to);
    void OnPlayingOptionClick(const std::string& word);
    void MenuCLose();
    void getFreeCoins();
    void StartRoundTIMER(std::int32_t time);
    bool isShown() const;
    bool menuOpen() const;

    // --- seats --------------------------------------------------------------------------
    std::int32_t getPlayerPosIndex(std::int32_t si) const;
    void ReInitPlayer();
    void LeftUser(std::int32_t si);
    void CollectBootChip(HUDPlayer& player, double amount, double time);
    void UpdatePotValue(double amount);
    void updateDashboard();
    void SMALLWaitLbl(const std::string& text);
    void ClearResetTable();
    void ClearUserCards();
    void ResetData();
    void DisableAllUserTurn();
    HUDPlayer* FindSeat(std::int32_t si) const;
    HUDPlayer* LocalSeat() const;
    std::vector<HUDPlayer*> Players() const;  // "_Players", in the order they were added
    std::int32_t seatCount() const { return maxSeats_; }
    engine::Node& SeatAnchor(std::size_t position) const;
    void SetBackInteractable(bool on);

    // --- cards and the hand -------------------------------------------------------------
    CardCell& GetCardCell(const std::string& code);
    // A hand card restored from a snapshot: enabled, face up, appended to the hand.
    void AddRestoredHandCard(const CardRef& card);
    void OpenCardAndHukumCard();
    void ShowCardWithImage(CardCell& card);
    void ShowOpenCardWithImage(CardCell& card);
    void ShowCardWithImageTEST(CardCell& card);
    void ReAssignGroups(float delay);
    void GroupCard(const CardList& raised);
    void SortCard();
    std::vector<CardCell*> UserCards() const;  // the hand in screen order
    // Exchanges two neighbouring hand cards in the hand list and in the child order.
    void SwapHandCards(std::size_t left, std::size_t right);
    CardCell* OpenCard() const { return openCard_.get(); }
    const HandSorter& sorter() const { return sorter_; }  // which order the next "sort" takes
    std::vector<GroupFrame*> GroupFrames() const;
    CardList GetCARD_List(const std::vector<CardCell*>& cells, bool isUserCardInclude) const;
    engine::Node& userCardParent() const { return *userCardParent_; }
    engine::Node& tempCardParent() const { return *tempCardParent_; }

    // --- turns --------------------------------------------------------------------------
    void EnableUserTurn(bool isMyTurn);
    void DeckHandIndicator(bool on);
    void HandIndicator(bool on);
    void showPlayOption(bool allHide);
    void HideAllOption() { showPlayOption(true); }
    void OnGamesOptions(const std::string& word);
    void TakeCardFromDeck(int index);
    void CardTakenFromDeck();
    void THROWCard(CardCell& card);
    // A hand card released at `point` (table space): on the open pile, during the turn, after
    // drawing and before the timer ran out, it is discarded.
    void DropOnOpenPile(CardCell& card, engine::Vec3 point);
    void OnDrop(engine::Node& dragged, const engine::gfx::PointerEvent& event) override;
    void UserTHROWCard(const std::string& code, bool isDecalareCard);
    void RobotTHROWCard(const std::string& code, HUDPlayer& player);
    void OpenTimeOutOpenCard(const std::string& code);
    void ReInitopenCard(const std::vector<std::string>& codes);
    void DeckVisible(bool show);
    void LabelAnimate(int lblIndex, HUDPlayer& player, bool isCenter);
    // The deck, hand pointers and open-pile taps go off when the local timer runs out.
    void TurnTimerExpired();

    bool userTurn = false;
    bool cardTaken = false;
    std::string pickedOpenCard;
    bool isValidTimer = false;
    // Set from the moment a round or game result arrives until the next turn starts, so no
    // draw, sort or drag acts on a hand the server has already scored.
    bool resultDeclared = false;
    bool isDistributing = true;
    std::int32_t DECK_CARDS = 106;
    std::string first_open_card;
    float cardGapVal = 15;
    std::int32_t group_Number = 0;
    double tableAmount() const { return tableAmount_; }

    // --- table melds (play_melds.cpp) ---------------------------------------------------
    void MeldPlayer(HUDPlayer& player, const std::vector<std::string>& codes);
    void HitCardPlayer(HUDPlayer& player, const msg::MeldEdit& data);
    engine::Routine ReplaceCardPlayer(engine::Handle<HUDPlayer> player, msg::MeldEdit data);
    void ADD(const std::vector<engine::Handle<CardCell>>& list);
    void INSERT(std::int32_t meld_index, std::int32_t card_index, CardCell& card);
    void unParentAll();
    void ReInitTable(const std::vector<msg::Meld>& melds);
    void CleanTableMelds();  // the round clean-up of the melds
    void RefreshMarkers();
    void DisableMarkers();
    void SendMeld();  // the meld button
    // Every meld object holding a card, rows in index order, left to right.
    std::vector<SpreadCardParent*> MeldObjects() const;
    std::vector<std::vector<std::string>> TableMeldCodes() const;  // "_cards" as codes
    RECTTransform& TableRow(std::size_t index) const;
    std::size_t TableRowCount() const { return rects_.size(); }
    std::int32_t prev_index = 0;

    // --- results (play_result.cpp) ------------------------------------------------------
    void WinUI(const msg::Result& data, bool isWD, bool isRoundResult);
    void ResultClosing();      // the result screen is going: the table's wait label and back button
    bool CloseResultScreen();  // at once; false when none was open
    void showXP();

    // --- what the view and tests read ---------------------------------------------------
    const std::string& waitText() const;
    bool backInteractable() const;
    bool turnButtonShown(int index) const;
    bool deckTapOn() const;
    bool gameBlockShown() const;
    bool cardStyleButtonShown() const;
    engine::Node* searchingPlayer() const { return searching_.get(); }
    float cardStyleMarkY(int mark) const;
    const std::string& potText() const;
    const std::string& deckCounterText() const;
    bool handIndicatorShown() const;
    const TableContext& context() const { return context_; }
    engine::gfx::Color cardColor(bool selected) const;
    GS& gs() const;
    // Not-yet-built screens say so instead of doing nothing.
    void NotBuiltYet(const std::string& what) const;
    void SetSocialScreens(TableSocialScreens screens) { social_ = std::move(screens); }
    void OpenGiftScreen(std::int32_t toSi);
    void OnGiftAnimCompleted(HUDPlayer& target);

    // --- TableGamePort ------------------------------------------------------------------
    void ApplySnapshot(const msg::TableSnapshot& snapshot) override;
    bool HasPlayer(const std::string& userId) const override;
    bool IsLocalSeat(std::int32_t si) const override;
    void AddTablePlayerDetail(const msg::SeatEntry& entry) override;
    void CollectBootAmount(const std::vector<std::int32_t>& seats) override;
    void DealingCard(const msg::Deal& deal) override;
    void StartGameRound(std::int32_t seconds) override;
    void TurnStarted(const msg::TurnStart& turn, std::int32_t turnSeconds) override;
    void CardTaken(const msg::CardTaken& taken) override;
    void CardDiscarded(const msg::Discarded& discarded) override;
    void TurnTimedOut(const msg::TurnTimeout& timeout) override;
    void MeldLaid(const msg::MeldLaid& meld) override;
    void HitCard(const msg::MeldEdit& hit) override;
    void JokerReplaced(const msg::MeldEdit& replace) override;
    void ShowResult(const msg::Result& result, bool gameEnded) override;
    void PlayAgainReply(const msg::PlayAgain& reply) override;
    bool LocalPlayerLeft() override;
    void LeaveUser(const msg::Leave& leave) override;
    void ShowLocalChips(double balance) override;
    void ShowXP() override;

    // --- SeatSocialPort -----------------------------------------------------------------
    bool SeatChat(const msg::TableChat& chat) override;
    void SendGift(const msg::Gift& gift) override;
    void RequestArrive(const msg::IncomingRequest& request, bool isInvitation) override;
    bool InviteScreenOpen() const override { return social_.inviteOpen && social_.inviteOpen(); }
    void OpenInviteFriends(const std::vector<msg::InviteFriend>& friends) override;
    void OpenProfile(const msg::Profile& profile) override;

    // --- the shuffle check (play_shuffle.cpp) --------------------------------------------
    // The last result's check of its round's shoe; empty when this player did not see that
    // round dealt (it joined or came back after the deal).
    const std::optional<ShuffleCheck>& shuffleCheck() const { return shuffleCheck_; }

    // Raised whenever a round or game result arrives (the headless player counts games).
    std::function<void(const msg::Result& result, bool gameEnded)> onResult;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    struct Parts;

    void BuildScreen();
    void BuildTopBar();
    void BuildMenu();
    void BuildPiles();
    void BuildTurnButtons();
    void BuildSeatLayouts();
    void BuildTableRows(engine::Node& parent);
    void OnMeldTap(SpreadCardParent& meld, std::int32_t position);
    void ReLayAll();
    SpreadCardParent* MeldObjectAt(std::int32_t meldIndex) const;
    void ApplySeatLayout();
    void ShowSeatAnchorsTaken();
    void StartGameRoundSteps(std::int32_t time);
    void UpdateSearchingPlayer();
    void WaitingMessage();
    engine::Routine RoundTimerStart(std::int32_t time);
    engine::Routine DistributeCard(msg::Deal deal);
    engine::Routine OpenUserCard();
    engine::Routine ReAssignGroupsSteps(float delay);
    engine::Routine SortCardSteps();
    engine::Routine ReShuffleDeck(std::string code);
    engine::Routine showGameBlockPanel(float seconds);
    engine::Routine ShowXPLater();
    engine::Routine EnableScriptObj(engine::Handle<CardCell> card, float seconds);
    void ClearReassign();
    void ReArrangeUserCards();
    void UpdateGroupFrames();
    void ResetGroup();
    void UserTakeCard(bool isDeck, const std::string& code);
    void OpponentTakeCard(bool isDeck, const std::string& code, HUDPlayer& player);
    void THROWCardMove(CardCell& card);
    void ChangeCardStyle();
    void LeaveTable();
    CardCell* HandCard(const std::string& code) const;
    CardCell* TopOfOpenPile(const CardCell* leaving) const;
    void SetOpenCard(CardCell* card);
    void NoteDeal(const msg::Deal& deal);
    void CheckShuffleOf(const msg::Result& result);

    void FlyGift(HUDPlayer& sender, HUDPlayer& target, const engine::gfx::SpriteRef& picture);

    TableContext context_;
    TableSocialScreens social_;
    std::unique_ptr<Parts> parts_;
    std::vector<engine::Handle<HUDPlayer>> players_;  // "_Players"
    std::vector<engine::Handle<CardCell>> hand_;      // "UserCards"
    std::int32_t frameCount_ = 0;                     // "_frameCount"
    std::string loadedBackground_;
    RobotMove validator_;
    HandSorter sorter_;
    std::int32_t maxSeats_ = 2;
    double tableAmount_ = 0;
    engine::Handle<CardCell> openCard_;
    std::vector<std::vector<engine::Handle<CardCell>>> cards_;  // "_cards"
    std::vector<engine::Handle<RECTTransform>> rects_;          // "_rects"
    std::uint64_t relays_ = 0;  // counts whole-table re-lays, so a nested one ends the outer
    engine::Node* userCardParent_ = nullptr;
    engine::Node* tempCardParent_ = nullptr;
    engine::RoutineHandle roundTimerRoutine_;  // "_roundTimerRoutine"
    engine::Handle<engine::Node> searching_;   // the waiting-for-players screen while it shows
    engine::SubscriptionId openSubscription_ = 0;
    std::optional<DealSeen> dealSeen_;
    std::string dealTable_;  // the table whose deal `dealSeen_` is
    std::optional<ShuffleCheck> shuffleCheck_;
};

}  // namespace corvanta
