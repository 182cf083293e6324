#pragma once

#include <array>
#include <optional>
#include <string>

#include "client/services/pages/pages_host.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// The development stand-in for the store's review and update services.
struct DevStoreOptions {
    bool reviewInfoFails = false;  // failures on demand
    bool updateAvailable = false;
    double answerDelay = 0.3;  // real seconds until the store answers
};

// The store review prompt. On this platform the review is the store page itself, opened
// after the same bookkeeping the in-app review does.
class InAppReviewManager : public engine::SingleInstance<InAppReviewManager> {
  public:
    InAppReviewManager(PagesHost& host, DevStoreOptions options);

    void RATE_GAME();
    int reviewsLaunched() const { return reviewsLaunched_; }
    int storePagesOpened() const { return storePages_; }

  protected:
    void Start() override;

  private:
    engine::Routine RequestReviewInfo(bool force);
    engine::Routine LaunchReview();
    void OpenStorePage();

    PagesHost& host_;
    DevStoreOptions options_;
    bool reviewInfo_ = false;
    bool requestDone_ = false;
    engine::RoutineHandle request_;
    int reviewsLaunched_ = 0;
    int storePages_ = 0;
};

// The forced store update check, 3 s after start and after each login reply.
class InAppUpdateManager : public engine::SingleInstance<InAppUpdateManager> {
  public:
    InAppUpdateManager(PagesHost& host, DevStoreOptions options);
    void CheckForAppUpdate();
    int checks() const { return checks_; }

  protected:
    void Start() override;

  private:
    engine::Routine CheckAfterStart();
    engine::Routine AnswerCheck();

    PagesHost& host_;
    DevStoreOptions options_;
    int checks_ = 0;
};

// The star rating pop-up.
class RateUs : public engine::SingleInstance<RateUs> {
  public:
    explicit RateUs(PagesHost& host);
    void OnStarClick(int k);
    void OnrateUsClick(const std::string& key);
    bool starFilled(int k) const;

  protected:
    void Awake() override;

  private:
    engine::Routine DestroyAfter(double seconds);

    PagesHost& host_;
    std::array<engine::gfx::Image*, 5> star_{};
    bool closing_ = false;
};

}  // namespace corvanta
