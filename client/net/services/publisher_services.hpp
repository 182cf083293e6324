#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/net/link/pending_calls.hpp"

namespace corvanta {

// Where the publisher's services and this app's store page live.
struct ServiceAddresses {
    std::string feedbackURL;       // support conversation base
    std::string moreGamesBaseURL;  // more-games catalogue and click tracking base
    std::string rulesBaseURL;
    std::string storeDetailsUrl;  // the store's details page, without its query
    std::string packageId;
    std::string token;
};

// The more-games catalogue with its click report, the support conversation, and the rules and
// store links.
class PublisherServices {
  public:
    static constexpr const char* game_keyword = "corvanta_multiplayer";
    static constexpr const char* feedbackGameKeyword = "feedback-corvanta-multiplayer";
    static constexpr const char* kOrganization = "tavrindo";
    static constexpr int kPlatformCode = 11;  // "device_type" / "det" of this platform

    PublisherServices(ServiceAddresses addresses, SessionState& state, PreferenceStore& prefs,
                      HttpPort& http);

    void GetMoreGamesFromServer();
    void MoreGameClick(const MoreGames& game);
    std::string MoreGamesPageUrl() const;  // shown when the catalogue is empty
    void getSupportAdvanceWWWRequest();
    // Posts one support message; `sent` runs with the record made from the reply, if any.
    void DataFeedbackSendToServer(const nlohmann::json& form,
                                  std::function<void(const Feedbacks*)> sent);
    std::string getShareRateUrl() const;
    std::string DirectRateAppUrl() const;
    std::string getGameRuleUrl() const;
    const std::string& token() const { return addresses_.token; }  // the service token

    void MoreGameDataSplit(const std::string& body);
    void FeedbackDataSplit(const std::string& body);

  private:
    ServiceAddresses addresses_;
    SessionState& state_;
    PreferenceStore& prefs_;
    PendingCalls calls_;
};

}  // namespace corvanta
