/*
 * Drives the rating pop-up, the review request behind it and the store update check, with timed
 * waits and option flags supplying the store's answers. The review manager asks for review
 * information at start, and submitting the pop-up makes it launch a review or open the store page.
 * A saved preference decides between those two. The update manager runs separately: each check
 * waits for its answer and opens the store page if an update is available.
 */
#include "client/services/pages/store_prompts.hpp"

#include <chrono>
#include <cstdio>

#include "client/look/ui/blocks.hpp"
#include "client/model/state/preference_keys.hpp"
#include "engine/core/canvas_units.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/scene/canvas_group.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr Color kFilled = Color::Rgb(0xf2b01e);
constexpr Color kEmpty = Color::Rgb(0xc9c2b4);

// Formats the time as given, with no time zone conversion. Flooring to whole days splits date from
// clock: 3661 seconds past midnight leaves 01:01:01. Fractions of a second are dropped.
std::string DateText(DateTime at) {
    const auto day = std::chrono::floor<std::chrono::days>(at);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{at - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buffer;
}

}  // namespace

InAppReviewManager::InAppReviewManager(PagesHost& host, DevStoreOptions options)
    : host_(host), options_(options) {}

void InAppReviewManager::Start() {
    request_ = StartRoutine(RequestReviewInfo(false));
}

// Signals its result through two flags: requestDone_ says an answer came, reviewInfo_ says it was
// a good one. With force set, a failure opens the store page here, so the waiting caller must not
// open it again.
engine::Routine InAppReviewManager::RequestReviewInfo(bool force) {
    requestDone_ = false;
    co_await engine::WaitRealtime(options_.answerDelay);
    requestDone_ = true;
    if (options_.reviewInfoFails) {
        engine::LogWarn(std::string("$$$ 0 APP REVIEW >>") + (force ? "True" : "False"));
        if (force) OpenStorePage();
        co_return;
    }
    reviewInfo_ = true;
}

void InAppReviewManager::RATE_GAME() {
    // The key is tested before it is written below, so the first rating goes through the review
    // flow and later ones go straight to the store page. The key is written even if the review
    // then fails.
    if (host_.prefs().Has(prefkey::kRate)) {
        OpenStorePage();
    } else {
        StartRoutine(LaunchReview());
    }
    host_.prefs().SetInt(prefkey::kRate, 1);
    host_.prefs().SetString(prefkey::kRateDate, DateText(host_.Now()));
    host_.prefs().Flush();
}

engine::Routine InAppReviewManager::LaunchReview() {
    if (!reviewInfo_) {
        // The start-up request may still be waiting; stopping it keeps its late answer from being
        // mixed with the forced one.
        request_.Stop();
        request_ = StartRoutine(RequestReviewInfo(true));
        // requestDone_ can still be true from an earlier failed request. Yielding a frame lets the
        // new request clear it before the loop reads it.
        co_await engine::NextFrame();
        while (!requestDone_) co_await engine::NextFrame();
        // The forced request failed and has opened the store page already.
        if (!reviewInfo_) co_return;
    }
    // Review information serves one launch; another launch would have to request it afresh.
    reviewInfo_ = false;
    ++reviewsLaunched_;
    engine::LogInfo(
        "### 1 LaunchReviewFlow  APP REVIEW >>development review: the store page stands in");
    OpenStorePage();
}

void InAppReviewManager::OpenStorePage() {
    ++storePages_;
    host_.OpenUrl(host_.DirectRateAppUrl());
}

InAppUpdateManager::InAppUpdateManager(PagesHost& host, DevStoreOptions options)
    : host_(host), options_(options) {}

void InAppUpdateManager::Start() {
    StartRoutine(CheckAfterStart());
}

engine::Routine InAppUpdateManager::CheckAfterStart() {
    co_await engine::WaitRealtime(3);
    CheckForAppUpdate();
}

// Counts the check when it is asked, not when it is answered. Calls are not merged, so two close
// together each get their own answer.
void InAppUpdateManager::CheckForAppUpdate() {
    ++checks_;
    engine::LogInfo("############# CheckForAppUpdate >>>>>>>>>>>");
    StartRoutine(AnswerCheck());
}

engine::Routine InAppUpdateManager::AnswerCheck() {
    co_await engine::WaitRealtime(options_.answerDelay);
    if (options_.updateAvailable) {
        engine::LogInfo("#### 3 StartImmediateUpdate APP UPDATE SUCCESS >>>>");
        host_.OpenUrl(host_.DirectRateAppUrl());
    }
    engine::LogInfo(std::string("#### 1 APP UPDATE SUCCESS >>>>") +
                    (options_.updateAvailable ? "UpdateAvailable" : "UpdateNotAvailable") +
                    " (development store)");
}

RateUs::RateUs(PagesHost& host) : host_(host) {}

void RateUs::Awake() {
    const auto& pictures = host_.pictures();
    engine::Node& root = node();
    root.SetSize(engine::kCanvasSize);
    root.AddComponent<engine::gfx::CanvasGroup>().SetAlpha(0);
    const engine::Vec2 size{720, 420};
    ui::PopupParts parts = ui::Popup(root, pictures, "RATE US", size);
    parts.close.node().SetName("close");
    parts.close.onClick().AddListener([this] { OnrateUsClick("close"); });
    ui::Label(parts.panel, "Enjoying Corvanta Rummy? Tell us with a rating!", {640, 50}, 26)
        .node()
        .SetLocalPosition({0, 90, 0});
    for (int k = 0; k < 5; ++k) {
        engine::Node& cell = parts.panel.AddChild("star" + std::to_string(k));
        cell.SetSize({96, 96});
        // Centres the five stars on the middle one: k = 0 sits at x = -220, k = 2 at 0 and k = 4
        // at 220.
        cell.SetLocalPosition({static_cast<float>((k - 2) * 110), 0, 0});
        engine::gfx::Image& star = ui::Picture(cell, pictures, "Icon/star", {88, 88});
        star.SetRaycastTarget(true);
        engine::gfx::Button& button = cell.AddComponent<engine::gfx::Button>();
        button.SetTargetGraphic(&star);
        button.onClick().AddListener([this, k] { OnStarClick(k); });
        star_[static_cast<std::size_t>(k)] = &star;
    }
    // Index -1 paints all the stars empty and skips the tap sound. It must come after the loop,
    // which fills the star_ pointers.
    OnStarClick(-1);
    engine::gfx::Button& submit =
        ui::TextButton(parts.panel, pictures, "SUBMIT", {240, 64}, ui::ButtonStyle::Gold);
    submit.node().SetName("submit");
    submit.node().SetLocalPosition({0, -120, 0});
    submit.onClick().AddListener([this] { OnrateUsClick("submit"); });
    engine::Tween::Fade(root, 1, 0.5);
}

// Fills every star up to and including k, so k = 2 lights three. The choice is held just in the
// star colours, which starFilled reads back.
void RateUs::OnStarClick(int k) {
    if (k >= 0) host_.PlaySFX(0);
    for (int i = 0; i < 5; ++i)
        star_[static_cast<std::size_t>(i)]->SetColor(i <= k ? kFilled : kEmpty);
}

engine::Routine RateUs::DestroyAfter(double seconds) {
    co_await engine::Wait(seconds);
    engine::Destroy(node());
}

bool RateUs::starFilled(int k) const {
    return star_[static_cast<std::size_t>(k)]->color() == kFilled;
}

void RateUs::OnrateUsClick(const std::string& key) {
    host_.PlaySFX(0);
    if (key == "submit") {
        // Does nothing when no review manager exists. The pop-up stays open after submitting.
        if (auto review = InAppReviewManager::Inst()) review->RATE_GAME();
    } else if (key == "close" && !closing_) {
        // A second tap on close still plays the sound but starts no further fade or destruction.
        closing_ = true;
        engine::Tween::Fade(node(), 0, 0.4);
        StartRoutine(DestroyAfter(0.3));
    }
}

}  // namespace corvanta
