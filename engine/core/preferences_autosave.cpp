/*
 * Turns bursts of preference changes into single background saves by polling the change counter on
 * each update.
 */
#include "engine/core/preferences_autosave.hpp"

#include "engine/core/frame_time.hpp"

namespace engine {

void PreferencesAutosave::Update() {
    if (!preferences_.dirty()) {
        firstUnsaved_ = -1;  // saved by someone else meanwhile
        return;
    }
    const double now = time().unscaledTime;
    if (preferences_.changes() != seen_) {
        seen_ = preferences_.changes();
        lastChange_ = now;
        if (firstUnsaved_ < 0) firstUnsaved_ = now;
    }
    // Changes at 0, 0.4 and 0.8 save at about 1.3; changes every 0.4 without pause save at about
    // 2.
    if (now - lastChange_ >= kQuiet || now - firstUnsaved_ >= kLongest) {
        preferences_.SaveInBackground();
        firstUnsaved_ = -1;
    }
}

}  // namespace engine
