#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "client/model/state/preference_store.hpp"
#include "client/model/state/session_state.hpp"
#include "client/model/text/date_time.hpp"
#include "client/net/protocol/requests.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

struct FirebaseSettings {
    std::filesystem::path dataFolder;  // events and the push drop folder live under it
    std::string productName = "Corvanta Rummy";
    std::string deviceId;
    std::string one_signalID;           // the second push service's application id; may be empty
    bool dependenciesAvailable = true;  // false stands for a device without the services
    int keptEventDays = 7;              // event files older than this many days are removed
};

// What the analytics and push stand-in reaches around it.
struct FirebaseContext {
    SessionState& state;
    PreferenceStore& prefs;
    std::function<DateTime()> now;
    std::function<bool()> isSocketConnected;
    std::function<void(const request::Request&)> send;
    // The one-button information dialog.
    std::function<void(const std::string& title, const std::string& message,
                       const std::string& button)>
        dialog;
    std::function<void(const std::string& name)> facebookEvent;  // when the Facebook side exists
    std::function<std::string()> newToken;                       // a fresh registration token
};

// The development stand-in for Firebase analytics and messaging: events go to a JSON-lines
// file per day in the data folder, the registration token is made here and kept in the
// preferences, and push messages arrive as files in a drop folder (or one from the command line).
class FirebaseManager : public engine::SingleInstance<FirebaseManager> {
  public:
    FirebaseManager(FirebaseSettings settings, FirebaseContext context);

    bool firebaseInitialized() const { return firebaseInitialized_; }
    std::string firebaseTokenId();
    void CustomeEvents(const std::string& name, const nlohmann::json& data);
    void SendFirebaseTokenToServer();
    // A push message's data, as the messaging service hands it over.
    void OnMessageReceived(const nlohmann::json& data);

    std::filesystem::path eventsFolder() const { return settings_.dataFolder / "analytics"; }
    std::filesystem::path pushFolder() const { return settings_.dataFolder / "push"; }
    std::filesystem::path EventFile(DateTime day) const;

  protected:
    void Start() override;

  private:
    void Initialize();
    void RenewToken();
    void RemoveOldEventFiles(DateTime now);
    engine::Routine WatchDropFolder();

    FirebaseSettings settings_;
    FirebaseContext context_;
    bool firebaseInitialized_ = false;
    std::string firebase_token_;
};

// Records the address the app was opened with.
class ProcessDeepLinkManager : public engine::SingleInstance<ProcessDeepLinkManager> {
  public:
    explicit ProcessDeepLinkManager(std::optional<std::string> startAddress);
    const std::string& deeplinkURL() const { return deeplinkURL_; }
    void onDeepLinkActivated(const std::string& address);

  private:
    std::string deeplinkURL_ = "[none]";
};

}  // namespace corvanta
