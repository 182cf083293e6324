/*
 * Leads a new player through a practice hand, from the prompt to the closing request. Button
 * clicks arrive as action names in OnPlayerAction, which drives the table and moves to the next
 * step. When the table plays by itself the overlay is hidden, and the table's callbacks bring it
 * back with the next step. currentStep is the index of the step to show next, one ahead of the one
 * on screen, and the code that hides steps or lifts cards counts on that.
 */
#include "client/tutorial/tutorial_manager.hpp"

#include <utility>

#include "client/look/ui/blocks.hpp"
#include "client/tutorial/tutorial_script.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {
namespace {

constexpr engine::Vec2 kStepPanelSize{700, 190};

// The node must already have a CanvasGroup, since the pointer is used without a check.
engine::gfx::CanvasGroup& Group(engine::Node& node) {
    return *node.GetComponent<engine::gfx::CanvasGroup>();
}

}  // namespace

TutorialManager::TutorialManager(TutorialContext context) : context_(std::move(context)) {}

void TutorialManager::Awake() {
    node().SetLocalScale({0, 0, 0});
    // The screen under it takes no taps; it is dimmed round the focus, which stays bright so
    // that what the step points at stands out.
    ui::Backdrop(node()).GetComponent<engine::gfx::Image>()->SetColor(
        engine::gfx::Color::Rgb(0x000000, 0));
    overlay_ = &node().AddChild("TutorialOverlay");
    tUI_ = overlay_;
    tUI_->AddComponent<engine::gfx::CanvasGroup>();
    BuildShade();
    BuildSteps();
    circle_ = &overlay_->AddChild("FocusCircle");
    for (const char* edge : {"Top", "Bottom", "Left", "Right"})
        circle_->AddChild(edge).AddComponent<engine::gfx::Image>().SetColor(ui::kGold);
    // ResizeFocus reaches the four edges and the four shade pieces by child index, so both sets
    // have to exist before this call.
    ResizeFocus({0, 0});
    BuildPrompt();
    // The back key skips at the prompt and ends the walk-through after it, as its close does.
    node().AddComponent<engine::gfx::BackCloser>([this] {
        if (promptShown()) {
            onAlertClick("skip");
        } else {
            onTutorialOpenClose(false);
        }
    });
    node().SetActive(false);
}

// Four dim pieces round a hole the focus's size, under the steps; each reaches past the canvas
// from wherever the focus stands.
void TutorialManager::BuildShade() {
    shade_ = &overlay_->AddChild("Shade");
    for (const char* piece : {"Above", "Below", "LeftOf", "RightOf"}) {
        auto& image = shade_->AddChild(piece).AddComponent<engine::gfx::Image>();
        image.SetColor(ui::kBackdrop);
        // The pieces are there to be seen; with raycasts off they do not catch taps.
        image.SetRaycastTarget(false);
    }
}

void TutorialManager::BuildPrompt() {
    ui::PopupParts popup = ui::Popup(*overlay_, context_.pictures, "Learn to play", {620, 320});
    prompt_ = &popup.root;
    prompt_->SetName("TutorialAlertUI");
    ui::Label(popup.panel, "New to rummy? Play a short practice hand and learn the rules.",
              {540, 100})
        .node()
        .SetLocalPosition({0, 20, 0});
    auto& start = ui::TextButton(popup.panel, context_.pictures, "Start", {200, 60});
    start.node().SetName("Start");
    start.node().SetLocalPosition({-120, -100, 0});
    start.onClick().AddListener([this] { onAlertClick("start"); });
    auto& skip =
        ui::TextButton(popup.panel, context_.pictures, "Skip", {200, 60}, ui::ButtonStyle::Red);
    skip.node().SetName("Skip");
    skip.node().SetLocalPosition({120, -100, 0});
    skip.onClick().AddListener([this] { onAlertClick("skip"); });
    // The close button counts as a skip, so the prompt has just two outcomes.
    popup.close.onClick().AddListener([this] { onAlertClick("skip"); });
    prompt_->SetActive(false);
}

void TutorialManager::BuildSteps() {
    const auto& steps = tutorial::Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const tutorial::StepDesign& design = steps[i];
        engine::Node& panel = ui::Panel(*overlay_, context_.pictures, kStepPanelSize);
        panel.SetName("Step" + std::to_string(i));
        panel.SetLocalPosition(design.panelAt);
        auto& text = ui::Label(panel, std::string(design.message), {640, 100}, ui::kBodyTextSize,
                               ui::kPanelText, engine::gfx::HAlign::Left);
        text.node().SetLocalPosition({0, 30, 0});
        auto& button =
            ui::TextButton(panel, context_.pictures, std::string(design.button), {180, 56});
        button.node().SetName("Action");
        button.node().SetLocalPosition({kStepPanelSize.x / 2 - 110, -55, 0});
        // The listener captures its own copy of the action, which lives as long as the button's
        // callback does.
        const std::string action(design.action);
        button.onClick().AddListener([this, action] { OnPlayerAction(action); });
        auto& step = panel.AddComponent<TutorialStep>(text, std::string(design.message));
        panel.SetActive(false);
        // Steps are stored in script order, so an index from shownStep() also fits
        // tutorial::Steps().
        tutorialSteps_.push_back(&step);
    }
}

bool TutorialManager::isOpen() const {
    // This stays true through the closing fade, because scale and active state are cleared only
    // when the fade completes.
    return node().activeSelf() && node().localScale().x > 0;
}

bool TutorialManager::promptShown() const {
    return prompt_->activeSelf();
}

float TutorialManager::overlayAlpha() const {
    return Group(*tUI_).alpha();
}

int TutorialManager::shownStep() const {
    for (std::size_t i = 0; i < tutorialSteps_.size(); ++i)
        if (tutorialSteps_[i]->shown()) return static_cast<int>(i);
    return -1;
}

void TutorialManager::onTutorialOpenClose(bool open) {
    if (open) {
        // Once the player has started or skipped, later requests to open do nothing for the life
        // of this object.
        if (answered_) return;
        closing_ = false;
        node().SetLocalScale({1, 1, 1});
        node().SetActive(true);
        Group(*tUI_).SetAlpha(0);
        engine::Tween::Fade(*tUI_, 1, 0.3).BindTo(*this);
        prompt_->SetActive(true);
        return;
    }
    // A second close during the fade, such as a repeated back key, must not send the request
    // twice.
    if (closing_) return;
    closing_ = true;
    answered_ = true;
    // Sent before the fade, so the report does not depend on the animation finishing. Without a
    // playerId callback the uid is empty.
    if (context_.send) {
        const std::string uid = context_.playerId ? context_.playerId() : "";
        context_.send(request::TutorialEnd(uid));
    }
    prompt_->SetActive(false);
    if (TutorialUI* table = tutorialUI_.get(); table && table->node().activeSelf())
        table->node().SetActive(false);
    // The node has to stay active while the fade runs, so hiding the step and switching the node
    // off wait for its completion.
    engine::Tween::Fade(*tUI_, 0, 0.3).BindTo(*this).OnComplete([this] {
        HideCurrentStep();
        node().SetLocalScale({0, 0, 0});
        node().SetActive(false);
    });
}

void TutorialManager::onAlertClick(const std::string& choice) {
    if (choice != "start") {
        onTutorialOpenClose(false);
        return;
    }
    // Starting already counts as an answer, so the prompt is not offered again even if the hand is
    // left halfway.
    answered_ = true;
    currentStep = 0;
    OnPlayerAction("move");
    prompt_->SetActive(false);
}

// Actions that need the table test for it in their condition. Without one, just like "finish" or
// any unknown name, they fall to the last branch and end the walk-through.
void TutorialManager::OnPlayerAction(const std::string& action) {
    TutorialUI* table = tutorialUI_.get();
    if (action == "move") {
        // At 10 the step on screen is 9. The check comes before ShowNextStep, which would raise
        // the counter to 11.
        if (currentStep == 10 && table) table->LiftCards3To6();
        ShowNextStep();
    } else if (action == "playgame") {
        ActivateTable();
        tutorialUI_->ShowPanel("Pure");
        ShowNextStep();
    } else if (action == "set" && table) {
        table->ShowPanel("Set");
        ShowNextStep();
    } else if (action == "joker" && table) {
        table->ShowPanel("Joker");
        ShowNextStep();
    } else if (action == "gamestart" && table) {
        // The overlay goes dark while the message types and the cards are dealt. currentStep is
        // left alone, so onCardsOpened continues with the right step.
        HideFocus();
        table->GameTimerStart();
        table->ShowPanel("View");
        HideCurrentStep();
    } else if (action == "groupingCards" && table) {
        if (currentStep == 10) table->LiftCards3To6();
        table->ShowTurnButton(-1);
        ShowNextStep();
        table->ReAssignGroups(0.3);
    } else if (action == "meld" && table) {
        HideFocus();
        HideCurrentStep();
        // From here the table lays the melds unprompted; onFirstMeldLaid brings the overlay back
        // with the next step.
        table->ShowTurnButton(0);
        table->StartMeldPlayerCards();
    } else {
        onTutorialOpenClose(false);
    }
}

void TutorialManager::ActivateTable() {
    // An existing table is reused, so its callbacks are set just once.
    if (TutorialUI* table = tutorialUI_.get()) {
        table->node().SetActive(true);
        return;
    }
    engine::Node& tableNode = node().AddChild("TutorialUI");
    tableNode.SetAsFirstSibling();  // under the overlay
    TutorialUI& table = tableNode.AddComponent<TutorialUI>(context_);
    table.onCardsOpened = [this] {
        // HideFocus set the alpha to 0 at "gamestart"; without this the next step would be active
        // but invisible.
        Group(*tUI_).SetAlpha(1);
        ShowNextStep();
    };
    table.onFirstMeldLaid = [this] {
        ShowNextStep();
        Group(*tUI_).SetAlpha(1);
    };
    tutorialUI_ = table;
}

// The focus is a gold outline: four edges laid round the node's size.
void TutorialManager::ResizeFocus(engine::Vec2 size) {
    constexpr float kEdge = 5;
    circle_->SetSize(size);
    const bool shown = size.x > 0 && size.y > 0;
    const engine::Vec2 half{size.x / 2, size.y / 2};
    // Each edge is 5 longer than its side, which closes the corners: a focus of 100 by 60 gets a
    // top edge of 105 by 5 centred at y 30. The order must match the Top, Bottom, Left, Right
    // children made in Awake.
    const struct {
        engine::Vec3 at;
        engine::Vec2 size;
    } edges[] = {{{0, half.y, 0}, {size.x + kEdge, kEdge}},
                 {{0, -half.y, 0}, {size.x + kEdge, kEdge}},
                 {{-half.x, 0, 0}, {kEdge, size.y + kEdge}},
                 {{half.x, 0, 0}, {kEdge, size.y + kEdge}}};
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Node& edge = circle_->child(i);
        edge.SetActive(shown);
        edge.SetLocalPosition(edges[i].at);
        edge.SetSize(edges[i].size);
    }
    // Pieces twice the canvas size still cover the screen when the focus stands near a border. The
    // side pieces are only as tall as the hole, so they do not overlap the upper and lower ones
    // and dim twice. At size zero the upper and lower pieces meet and no hole is left.
    const engine::Vec2 far{2 * engine::kCanvasSize.x, 2 * engine::kCanvasSize.y};
    const struct {
        engine::Vec3 at;
        engine::Vec2 size;
    } pieces[] = {{{0, half.y + far.y / 2, 0}, far},
                  {{0, -half.y - far.y / 2, 0}, far},
                  {{-half.x - far.x / 2, 0, 0}, {far.x, size.y}},
                  {{half.x + far.x / 2, 0, 0}, {far.x, size.y}}};
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Node& piece = shade_->child(i);
        piece.SetLocalPosition(pieces[i].at);
        piece.SetSize(pieces[i].size);
    }
}

void TutorialManager::HideFocus() {
    // Running tweens are stopped first, or the next frame would resize the focus again.
    engine::Tween::CancelAll(*circle_);
    engine::Tween::CancelAll(*shade_);
    ResizeFocus({0, 0});
    Group(*tUI_).SetAlpha(0);
}

void TutorialManager::HideCurrentStep() {
    // The counter is one ahead, so 0 means no step has been shown yet.
    if (currentStep > 0 && currentStep <= static_cast<int>(tutorialSteps_.size()))
        tutorialSteps_[currentStep - 1]->Hide();
}

void TutorialManager::ShowNextStep() {
    // Past the last step nothing changes, and the last panel stays up.
    if (currentStep >= static_cast<int>(tutorialSteps_.size())) return;
    HideCurrentStep();
    tutorialSteps_[currentStep]->Show();
    const auto& focus = tutorial::StepFocus();
    // A step with no entry in the focus list leaves the outline and hole where they were.
    if (currentStep < static_cast<int>(focus.size())) {
        const tutorial::Rect& rect = focus[currentStep];
        engine::Tween::CancelAll(*circle_);
        engine::Tween::CancelAll(*shade_);
        engine::Tween::MoveLocal(*circle_, rect.centre, 0.4).BindTo(*this);
        // The shade travels with the outline, so the bright hole stays inside the gold edges.
        engine::Tween::MoveLocal(*shade_, rect.centre, 0.4).BindTo(*this);
        // Starting from the present size lets an interrupted change carry on without a jump. Going
        // from width 100 to 300, t = 0.25 gives 150.
        const engine::Vec2 from = circle_->size();
        engine::Tween::Value(*circle_, 0, 1, 0.4, [this, from, to = rect.size](float t) {
            ResizeFocus({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }).SetEase(engine::Ease::InOutSine);
    }
    // Raised last, because hiding the old step and choosing the new one and its focus all use the
    // earlier value.
    ++currentStep;
}

}  // namespace corvanta
