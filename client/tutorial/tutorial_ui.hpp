#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "client/tutorial/tcard_cell.hpp"
#include "client/tutorial/tutorial_context.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/widgets/button.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// The dummy table of the walk-through: deals the fixed hand to the player and two guests,
// opens the open card, groups the hand and lays the scripted melds. It sends nothing.
class TutorialUI : public engine::SingleInstance<TutorialUI> {
  public:
    explicit TutorialUI(TutorialContext& context);

    // Called back when the deal and the opening are done, and after the first scripted meld.
    std::function<void()> onCardsOpened;
    std::function<void()> onFirstMeldLaid;

    void ShowPanel(const std::string& name);  // "View", "Pure", "Set", "Joker"; "" hides all
    std::string shownPanel() const;
    void GameTimerStart();
    void ShowTurnButton(int index);  // -1 hides them all
    int shownTurnButton() const;
    void LiftCards3To6();
    engine::RoutineHandle ReAssignGroups(double delay);
    void StartMeldPlayerCards();
    void onPlayOptionsClick(const std::string& key);

    std::vector<TCardCell*> UserCards() const;
    // The last scripted meld's list (each run starts it afresh) and every card laid so far.
    const std::vector<std::vector<std::string>>& tableMelds() const { return tableMelds_; }
    std::vector<std::string> cardsOnTable() const;
    int dealtCards() const { return dealtCards_; }
    const std::string& seatName(int seat) const { return playerNames_[seat]; }
    std::string gameMessage() const;
    bool messageBoxShown() const;
    int sprd_i = 0;
    float cardGapVal = 15;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Build();
    engine::Node& Panel(const std::string& name, const std::string& title,
                        const std::vector<std::string>& cards);
    TCardCell& MakeCard(const std::string& code, engine::Node& parent);
    engine::Routine TypeTimer();
    void startGame();
    engine::Routine DistributeCards();
    engine::Routine OpenCards();
    engine::Routine Regroup(double delay);
    engine::Routine MeldPlayerCards();
    void AssignGroups();
    void ArrangeHand();
    void BuildGroupFrames();
    void RaiseNextMeld();

    TutorialContext& context_;
    std::mt19937_64 random_;
    engine::Node* userCardParent_ = nullptr;
    engine::Node* tempCardParent_ = nullptr;
    engine::Node* grpFrameParent_ = nullptr;
    engine::Node* meldParent_ = nullptr;
    engine::Node* messageBox_ = nullptr;
    engine::Handle<engine::gfx::Text> gameMessageTxt_;
    std::vector<engine::Node*> panels_;
    std::vector<engine::Node*> gameBtns_;
    std::vector<engine::Handle<engine::gfx::Text>> nameTexts_;
    std::vector<engine::Handle<engine::gfx::Image>> playerImgs_;
    std::string playerNames_[3];
    std::vector<engine::Handle<TCardCell>> hand_;
    std::vector<std::vector<std::string>> tableMelds_;
    std::vector<std::string> openCards_;
    int upOrder_ = 0;
    int group_Number = 0;
    int dealtCards_ = 0;
};

}  // namespace corvanta
