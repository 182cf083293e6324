#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// The full-screen loading overlay. At full size it blocks touches; its backdrop darkens and
// the spinner shows only once the spinner time is over.
class Preloader : public engine::SingleInstance<Preloader> {
  public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    static constexpr std::array<const char*, 8> loadindStr{"Loading.",
                                                           "Loading..",
                                                           "Connecting to server.",
                                                           "Connecting to server..",
                                                           "Get active players.",
                                                           "Get active players..",
                                                           "Retriving active tables.",
                                                           "Retriving active tables.."};

    // `isSocketConnected` tells the start-up routine when the link is up; `draw` gives a whole
    // number below its bound, for the text shown once it is.
    Preloader(std::function<bool()> isSocketConnected,
              std::function<std::int32_t(std::int32_t)> draw);

    void EnablePreloader(double time, double loadtime);
    void EnablePreloader(const std::string& title, double time, double loadtime);
    void DisablePreloader();
    bool isPreloaderOn() const;

    void SetText(const std::string& text);
    const std::string& text() const { return text_; }
    bool spinnerShown() const { return spinner_; }
    float backdropAlpha() const { return backdropAlpha_; }

    // The view's refresh, run after every change.
    std::function<void()> onChanged;

  protected:
    void Start() override;

  private:
    engine::Routine StartUpTexts();
    void ShowSpinner();
    void Changed();

    std::function<bool()> isSocketConnected_;
    std::function<std::int32_t(std::int32_t)> draw_;
    std::string text_;
    bool spinner_ = false;
    float backdropAlpha_ = 0.01f;
    std::size_t txtCount_ = 0;
    std::vector<engine::RoutineHandle> timers_;
};

// The table's loading indicator, for draws, discards and results.
class PlayPreloader : public engine::SingleInstance<PlayPreloader> {
  public:
    PlayPreloader() = default;
    void Play(double time);  // "PlayPreloader(time)"
    void DisablePreloader();
    bool isOn() const;
    bool spinnerShown() const { return spinner_; }

    std::function<void()> onChanged;

  protected:
    void Start() override;

  private:
    void Changed();

    bool spinner_ = false;
    std::vector<engine::RoutineHandle> timers_;
};

}  // namespace corvanta
