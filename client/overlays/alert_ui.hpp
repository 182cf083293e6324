/*
 * Declares two single-instance overlays whose owners read their state through getters and redraw
 * when onChanged fires. AlertUI reaches the session only through the callbacks in AlertActions, so
 * it needs no knowledge of the network or the table. SMALL_ALERT needs no buttons: it shows a text
 * and hides itself after a delay.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {

// What the alert's buttons ask of the session; an unset one does nothing.
struct AlertActions {
    std::function<void()> clickSound;
    std::function<void()> quitGame;
    // Asked at the moment of the tap; a false answer closes the alert without sending a leave
    // request.
    std::function<bool()> canLeaveTable;
    std::function<void()> sendLeaveTable;
    std::function<void()> sendDeleteAccount;
    std::function<void()> showSignIn;
};

// The alert pop-up: a message panel for server errors, a confirmation panel (quit or leave
// the table) and the delete-account confirmation.
class AlertUI : public engine::SingleInstance<AlertUI> {
  public:
    enum class Panel { None, Message, Confirm, Delete };

    explicit AlertUI(AlertActions actions);

    void InitAlert(const std::string& text);
    void InitExitAlert();
    void InitTableExitAlert();
    void deleteAlertOpen();
    // Keys are "quitgame", "leavegame", "close" and "delete"; another key only plays the click
    // sound.
    void OnAlertBtnClick(const std::string& key);
    void OnCloseAlert();
    void AlertClose();

    Panel panel() const { return panel_; }
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& confirmActions() const { return confirmActions_; }
    // True only between the end of the fade-in and the start of the fade-out, whereas isShown
    // covers both fades as well.
    bool isAlertOpen() const { return isAlertOpen_; }
    bool isShown() const;
    float alpha() const { return alpha_; }

    // Also fires on each fade step, so a handler should be cheap.
    std::function<void()> onChanged;

  protected:
    void Awake() override { AlertClose(); }

  private:
    void Open();
    void Fade(float from, float to, std::function<void()> done);
    engine::Routine ClearTap();
    void Changed();

    AlertActions actions_;
    Panel panel_ = Panel::None;
    std::string title_;
    std::string message_;
    // Holds the keys that OnAlertBtnClick understands; AlertClose empties it.
    std::vector<std::string> confirmActions_;
    bool isAlertOpen_ = false;
    // Set when a leave request is sent and cleared two seconds later by ClearTap, to hold back
    // repeated requests.
    bool isTap_ = false;
    float alpha_ = 0;
    engine::Tween fade_;
};

// The short notice strip.
class SMALL_ALERT : public engine::SingleInstance<SMALL_ALERT> {
  public:
    // Empty text hides the strip at once.
    void ALERT_(const std::string& text, double seconds);  // "_ALERT"
    const std::string& text() const { return text_; }
    bool isShown() const;

    std::function<void()> onChanged;

  protected:
    void Awake() override;

  private:
    engine::Routine HideAfter(double seconds);

    std::string text_;
    // Kept so that a newer notice can stop the older one's timer.
    engine::RoutineHandle pendingHide_;
};

}  // namespace corvanta
