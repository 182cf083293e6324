/*
 * Keeps integers and strings in two maps while holding each key in at most one of them. Both
 * setters keep that rule by erasing the key from the other map first, so the last write decides
 * the type.
 */
#include "client/model/state/preference_store.hpp"

namespace corvanta {

std::optional<std::int32_t> MemoryPreferences::GetInt(std::string_view key) const {
    auto it = ints_.find(key);
    // A key last written as a string also ends here, since no conversion between the types is
    // made.
    if (it == ints_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryPreferences::GetString(std::string_view key) const {
    auto it = strings_.find(key);
    if (it == strings_.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) {
    strings_.erase(std::string(key));
    ints_.insert_or_assign(std::string(key), value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    ints_.erase(std::string(key));
    strings_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferences::Has(std::string_view key) const {
    return ints_.find(key) != ints_.end() || strings_.find(key) != strings_.end();
}

void MemoryPreferences::Delete(std::string_view key) {
    // The key may sit in either map, and erasing an absent one does nothing.
    ints_.erase(std::string(key));
    strings_.erase(std::string(key));
}

}  // namespace corvanta
