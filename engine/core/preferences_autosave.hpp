#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/preferences.hpp"

namespace engine {

// Saves the preferences in the background shortly after they change, so a killed process
// loses at most the last moments: once no change has come for kQuiet seconds of real time,
// or kLongest after the first unsaved change when changes keep coming. The preferences must
// outlive the component.
class PreferencesAutosave : public Component {
  public:
    static constexpr double kQuiet = 0.5;
    static constexpr double kLongest = 2;

    explicit PreferencesAutosave(Preferences& preferences) : preferences_(preferences) {}

  protected:
    void Update() override;

  private:
    Preferences& preferences_;
    std::uint64_t seen_ = 0;
    double lastChange_ = 0;
    double firstUnsaved_ = -1;  // none
};

}  // namespace engine
