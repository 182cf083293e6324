/*
 * Turns screen openings, server messages and a look at the table each frame into named steps,
 * which all pass through one gate that drops repeats. The set behind that gate also orders the
 * steps: the look at the table waits until the table message has been seen. Nothing is watched
 * when the session manager is absent at the start.
 */
#include "client/table/autoplay/first_steps.hpp"

#include "client/model/json/field_readers.hpp"
#include "client/services/ads/screens/ad_screens.hpp"
#include "client/session/manager/gs.hpp"
#include "client/table/screen/play_ui.hpp"

namespace corvanta {

FirstSteps::FirstSteps(std::function<void(const std::string& step)> reached)
    : reached_(std::move(reached)) {}

void FirstSteps::Start() {
    GS* gs = GS::Inst().get();
    if (!gs) return;
    watching_ = true;
    screens_ = gs->OnOpenUI.Subscribe([this](const std::string& name) { OnScreen(name); });
    messages_ = gs->OnSocketResponse.Subscribe([this](const nlohmann::json& m) { OnMessage(m); });
}

void FirstSteps::OnDestroy() {
    StopWatching();
}

void FirstSteps::StopWatching() {
    // The draw and the destruction can both lead here; the flag lets only the first unsubscribe.
    if (!watching_) return;
    watching_ = false;
    if (GS* gs = GS::Inst().get()) {
        gs->OnOpenUI.Unsubscribe(screens_);
        gs->OnSocketResponse.Unsubscribe(messages_);
    }
}

void FirstSteps::Reach(const std::string& step) {
    // Update reaches the same step frame after frame; insert yields false from the second time on.
    if (!watching_ || !seen_.insert(step).second) return;
    if (reached_) reached_(step);
    if (step == "card drawn") StopWatching();
}

void FirstSteps::OnScreen(const std::string& name) {
    if (name == "LoginUI") Reach("sign-in screen");
    if (name == "Dashboard") Reach("dashboard");
}

void FirstSteps::OnMessage(const nlohmann::json& message) {
    const std::string code = STRING_ParseAndGetValue(message, "en");
    if (STRING_ParseAndGetValue(message, "status", "error") == "error") return;
    if (code == "GAME_LOGIN") Reach("signed in");
    if (code == "GT") Reach("table");
    if (code == "RTS") Reach("round countdown");
    if (code == "SDC") Reach("deal");
    if (code == "pickPileCard" || code == "PickFromThrownCard") {
        const GS* gs = GS::Inst().get();
        const nlohmann::json data = JSON_ParseAndGetValue(message, "data");
        // Other seats' draws carry the same codes, so the seat must be the player's own.
        if (gs && INT_ParseAndGetValue(data, "si", -1) == gs->state().myProfile.si)
            Reach("card drawn");
    }
}

void FirstSteps::Update() {
    if (!watching_) return;
    if (ConsentFormUI::Inst()) Reach("consent form");
    const PlayUI* table = PlayUI::Inst().get();
    if (!table || !table->isShown() || !seen_.contains("table")) return;
    // One player seated before the countdown counts as waiting; after it, a drop to one does not.
    if (!seen_.contains("round countdown") && table->Players().size() < 2)
        Reach("waiting for players");
    if (table->userTurn && !table->isDistributing) Reach("my turn");
}

}  // namespace corvanta
