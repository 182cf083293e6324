/*
 * Derives a repeatable identity from a provider and an e-mail, and runs the dialog that collects
 * them. Submit and Cancel both end in Finish, which delivers one result.
 */
#include "client/session/social/dev_identity.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

constexpr std::uint64_t kAvatarCount = 12;

// FNV-1a: the same text gives the same number on every machine and every run.
std::uint64_t StableHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Strips spaces and tabs only; blank text gives an empty string. For " Ann " first is 1 and the
// last kept index is 3, so 3 characters remain.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

DevIdentity MakeDevIdentity(const std::string& provider, const std::string& name,
                            const std::string& email) {
    std::string key = Trimmed(email);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::uint64_t hash = StableHash(provider + ":" + key);
    // "dev", 16 hex digits and the terminator take 20 of the 24 bytes.
    char id[24];
    std::snprintf(id, sizeof id, "dev%016llx", static_cast<unsigned long long>(hash));
    return {id, Trimmed(name), key, std::to_string(hash % kAvatarCount)};
}

DevSignInDialog::DevSignInDialog(std::string provider, Result done)
    : provider_(std::move(provider)), done_(std::move(done)) {}

bool DevSignInDialog::Submit(const std::string& name, const std::string& email) {
    if (Trimmed(name).empty() || Trimmed(email).find('@') == std::string::npos) return false;
    Finish(MakeDevIdentity(provider_, name, email));
    return true;
}

void DevSignInDialog::Cancel() {
    Finish(std::nullopt);
}

void DevSignInDialog::Finish(std::optional<DevIdentity> identity) {
    if (finished_) return;
    finished_ = true;
    // Moved out first, so the callback does not depend on the dialog once its node is destroyed.
    Result done = std::move(done_);
    engine::Destroy(node());
    if (done) done(std::move(identity));
}

}  // namespace corvanta
