/*
 * Sends requests to the publisher's HTTP services, built from ServiceAddresses and the class
 * constants, and writes what comes back into the shared SessionState and the preferences. Requests
 * go out through calls_, and their callbacks hand a successful body to MoreGameDataSplit or
 * FeedbackDataSplit, which can also be called directly with a body. A body that is not valid JSON
 * becomes a null value and changes no state. The link getters send nothing; they join the stored
 * addresses into a URL for the caller to open.
 */
#include "client/net/services/publisher_services.hpp"

#include "client/model/json/field_readers.hpp"
#include "client/model/state/preference_keys.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;

// The false argument turns off exceptions, so bad JSON yields a discarded value; turning that into
// null lets callers reject it with ordinary type checks.
Json ParseOrNull(const std::string& body) {
    Json parsed = Json::parse(body, nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
}

std::string ResultName(const wire::HttpResponse& r) {
    if (r.ok()) return "Success";
    return r.error.empty() ? "ProtocolError " + std::to_string(r.status)
                           : "ConnectionError " + r.error;
}

}  // namespace

PublisherServices::PublisherServices(ServiceAddresses addresses, SessionState& state,
                                     PreferenceStore& prefs, HttpPort& http)
    : addresses_(std::move(addresses)), state_(state), prefs_(prefs), calls_(http) {}

void PublisherServices::GetMoreGamesFromServer() {
    if (!state_.internetAvail) return;
    const Json body{{"keyword", game_keyword},
                    {"device_type", kPlatformCode},
                    {"organization", kOrganization},
                    {"token", addresses_.token}};
    calls_.Send(HttpPostJson(addresses_.moreGamesBaseURL + "/MoreGames", body.dump()),
                [this](const wire::HttpResponse& r) {
                    if (r.ok()) MoreGameDataSplit(r.body);
                });
}

void PublisherServices::MoreGameDataSplit(const std::string& body) {
    const Json reply = ParseOrNull(body);
    // Returning here keeps the catalogue from an earlier reply. A reply that gets past this point
    // replaces it, with an empty list when "data" is not an array.
    if (reply.is_null() || BOOL_ParseAndGetValue(reply, "error", false)) return;
    if (HasKey(reply, "dxProb")) {
        std::int32_t dxProb = 0;
        // An unreadable, zero or negative value leaves the stored preference as it was.
        if (ParseInt32(STRING_ParseAndGetValue(reply, "dxProb"), dxProb) && dxProb > 0) {
            prefs_.SetInt(prefkey::kDxProb, dxProb);
            prefs_.Flush();
        }
    }
    std::vector<MoreGames> games;
    const Json data = JSON_ParseAndGetValue(reply, "data");
    if (data.is_array()) {
        for (const Json& element : data) games.push_back(MoreGames::FromJson(element));
    }
    state_.moreGames_ = std::move(games);
}

void PublisherServices::MoreGameClick(const MoreGames& game) {
    if (!state_.internetAvail) return;
    // Here "keyword" names the clicked game and "gameName" this app, whereas the catalogue request
    // puts this app in "keyword".
    const Json body{{"keyword", game.keyword},
                    {"gameName", game_keyword},
                    {"device_type", kPlatformCode},
                    {"organization", kOrganization},
                    {"token", addresses_.token}};
    calls_.Send(HttpPostJson(addresses_.moreGamesBaseURL + "/TrackMGOG", body.dump()),
                [](const wire::HttpResponse&) {});
}

std::string PublisherServices::MoreGamesPageUrl() const {
    return addresses_.moreGamesBaseURL + "/PreMoreGames?keyword=" + game_keyword +
           "&device_type=" + std::to_string(kPlatformCode) + "&organization=" + kOrganization +
           "&token=" + addresses_.token;
}

void PublisherServices::getSupportAdvanceWWWRequest() {
    // The profile id is the last path segment, so the profile must be filled before this is
    // called.
    const std::string url =
        addresses_.feedbackURL + "/" + feedbackGameKeyword + "/" + state_.myProfile.id_;
    calls_.Send(HttpGet(url), [this](const wire::HttpResponse& r) {
        if (!r.ok()) {
            engine::LogWarn("Feedback Error " + ResultName(r));
            return;
        }
        FeedbackDataSplit(r.body);
    });
}

void PublisherServices::FeedbackDataSplit(const std::string& body) {
    const Json reply = ParseOrNull(body);
    engine::LogInfo("data ::::::::::::::: " +
                    std::to_string(reply.is_array() || reply.is_object() ? reply.size() : 0));
    // The records sit in the first element of an array; other shapes add nothing.
    if (!reply.is_array() || reply.empty()) return;
    const Json& first = reply[0];
    if (!HasKey(first, "records") || !first["records"].is_array()) return;
    for (const Json& record : first["records"])
        state_.feedback_.push_back(Feedbacks::FromJson(record));
}

void PublisherServices::DataFeedbackSendToServer(const Json& form,
                                                 std::function<void(const Feedbacks*)> sent) {
    const std::string url = addresses_.feedbackURL + "/" + feedbackGameKeyword;
    calls_.Send(HttpPostJson(url, form.dump()),
                [this, sent = std::move(sent)](const wire::HttpResponse& r) {
                    engine::LogInfo(ResultName(r));
                    // A failed call and an unparsable body both become null here, so the one
                    // object test below decides between a stored record and a null result.
                    const Json reply = r.ok() ? ParseOrNull(r.body) : Json();
                    if (reply.is_object()) {
                        // Stored before the callback runs, so `sent` gets a pointer to the element
                        // inside feedback_, which must not be kept once feedback_ changes.
                        state_.feedback_.push_back(Feedbacks::FromJson(reply));
                        if (sent) sent(&state_.feedback_.back());
                    } else if (sent) {
                        sent(nullptr);
                    }
                });
}

std::string PublisherServices::getShareRateUrl() const {
    return addresses_.storeDetailsUrl + "?id=" + addresses_.packageId;
}

std::string PublisherServices::DirectRateAppUrl() const {
    return "market://details?id=" + addresses_.packageId;
}

std::string PublisherServices::getGameRuleUrl() const {
    return addresses_.rulesBaseURL + "/rules/" + game_keyword +
           "?det=" + std::to_string(kPlatformCode);
}

}  // namespace corvanta
