/*
 * Defines the interface for stored preferences together with a version that lives in memory.
 * Callers work against the abstract class; its two fallback helpers are built on the virtual
 * getters, so an implementation supplies only the storage.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

// The persisted key-value preferences as the session uses them.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void Flush() = 0;

    std::int32_t IntOr(std::string_view key, std::int32_t fallback) const {
        // The fallback applies only when the getter finds nothing; a stored 0 is returned as 0,
        // just as StringOr returns a stored empty string.
        return GetInt(key).value_or(fallback);
    }
    std::string StringOr(std::string_view key, std::string_view fallback = {}) const {
        return GetString(key).value_or(std::string(fallback));
    }
};

// Preferences held in memory: the store of tests and of a run with no data folder.
class MemoryPreferences : public PreferenceStore {
  public:
    std::optional<std::int32_t> GetInt(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    // There is nothing to write out, so the call is only counted, which lets a test check that a
    // flush took place.
    void Flush() override { ++flushes; }

    int flushes = 0;

  private:
    // The transparent comparator allows lookups by string_view without building a std::string.
    std::map<std::string, std::int32_t, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace corvanta
