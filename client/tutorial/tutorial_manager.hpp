#pragma once

#include <string>
#include <vector>

#include "client/tutorial/tutorial_context.hpp"
#include "client/tutorial/tutorial_step.hpp"
#include "client/tutorial/tutorial_ui.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// The walk-through's overlay: the opening prompt, the numbered steps with their focus
// rectangle, and the dummy table underneath. Closing it tells the server "TutorialEnd".
class TutorialManager : public engine::SingleInstance<TutorialManager> {
  public:
    explicit TutorialManager(TutorialContext context);

    void onTutorialOpenClose(bool open);
    void onAlertClick(const std::string& choice);
    void OnPlayerAction(const std::string& action);

    bool isOpen() const;
    bool promptShown() const;
    // Started or skipped in this run: it is not offered again until the app starts anew, whatever
    // later sign-in replies say.
    bool answered() const { return answered_; }
    int currentStep = 0;
    std::size_t stepCount() const { return tutorialSteps_.size(); }
    TutorialStep& step(std::size_t index) const { return *tutorialSteps_.at(index); }
    int shownStep() const;  // -1 when none shows
    TutorialUI* table() const { return tutorialUI_.get(); }
    engine::Node& circle() const { return *circle_; }
    engine::Node& shade() const { return *shade_; }
    float overlayAlpha() const;

  protected:
    void Awake() override;

  private:
    void BuildShade();
    void BuildPrompt();
    void BuildSteps();
    void ShowNextStep();
    void HideCurrentStep();
    void ActivateTable();
    void HideFocus();
    void ResizeFocus(engine::Vec2 size);

    TutorialContext context_;
    engine::Node* tUI_ = nullptr;
    engine::Node* overlay_ = nullptr;
    engine::Node* prompt_ = nullptr;
    engine::Node* circle_ = nullptr;
    engine::Node* shade_ = nullptr;
    std::vector<TutorialStep*> tutorialSteps_;
    engine::Handle<TutorialUI> tutorialUI_;
    bool closing_ = false;
    bool answered_ = false;
};

}  // namespace corvanta
