/*
 * Adapts the engine's preferences to the PreferenceStore interface: writes, deletes and flushes
 * pass straight through, while the typed reads also check that the key holds a value of the type
 * asked for.
 */
#pragma once

#include "client/model/state/preference_store.hpp"
#include "engine/core/preferences.hpp"

namespace corvanta {

// The session's preference store on the engine's persisted preferences.
class EnginePreferences : public PreferenceStore {
  public:
    explicit EnginePreferences(engine::Preferences& prefs) : prefs_(prefs) {}

    std::optional<std::int32_t> GetInt(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override { prefs_.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        prefs_.SetString(key, value);
    }
    // True whatever the type of the value, so a key can be present here and still read as nullopt
    // from GetInt.
    bool Has(std::string_view key) const override { return prefs_.HasKey(key); }
    void Delete(std::string_view key) override { prefs_.DeleteKey(key); }
    void Flush() override { prefs_.Save(); }

  private:
    engine::Preferences& prefs_;
};

}  // namespace corvanta
