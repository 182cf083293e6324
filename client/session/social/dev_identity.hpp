#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/single_instance.hpp"

namespace corvanta {

// An identity handed over by the development sign-in, the stand-in for the Facebook and Google
// SDKs on this platform: the same e-mail always gives the same id.
struct DevIdentity {
    std::string id;
    std::string name;
    std::string email;
    std::string picture;  // a built-in avatar reference, so no download is needed
};

// The stable id and picture of a provider's account.
DevIdentity MakeDevIdentity(const std::string& provider, const std::string& name,
                            const std::string& email);

// The small dialog the development sign-in shows: it asks for a display name and an e-mail.
class DevSignInDialog : public engine::SingleInstance<DevSignInDialog> {
  public:
    using Result = std::function<void(std::optional<DevIdentity>)>;  // nothing when cancelled

    DevSignInDialog(std::string provider, Result done);

    const std::string& provider() const { return provider_; }
    std::string title() const { return "Development sign-in: " + provider_; }
    // False (and the dialog stays) when the name or the e-mail is missing.
    bool Submit(const std::string& name, const std::string& email);
    void Cancel();

  private:
    void Finish(std::optional<DevIdentity> identity);

    std::string provider_;
    Result done_;
    bool finished_ = false;
};

}  // namespace corvanta
