/*
 * Stands in for analytics and push messaging with local files. Start obtains a token, stores it,
 * sends it if the socket is connected, and then runs a routine that looks in the drop folder about
 * once a second. Events are appended to a file per day, and the event that begins a new file also
 * prunes the old ones. Push messages go into the session state, where a refund may be shown and
 * cleared at once. If the dependencies are unavailable, none of this starts and events are
 * dropped.
 */
#include "client/services/analytics/firebase_manager.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "client/model/json/field_readers.hpp"
#include "client/model/state/preference_keys.hpp"
#include "engine/core/log.hpp"

namespace corvanta {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The zero padding makes text order equal date order (month 09 sorts before 10), which
// RemoveOldEventFiles relies on when it compares file names.
std::string DayText(DateTime at) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(at)};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::string TimeText(DateTime at) {
    const auto day = std::chrono::floor<std::chrono::days>(at);
    // Subtracting the start of the day leaves the time since midnight. Fractions of a second are
    // dropped, so 75.9 seconds past midnight ends in T00:01:15Z.
    const std::chrono::hh_mm_ss clock{at - day};
    char buffer[16];
    std::snprintf(
        buffer, sizeof buffer, "T%02d:%02d:%02dZ", static_cast<int>(clock.hours().count()),
        static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return DayText(at) + buffer;
}

constexpr const char* kEventPrefix = "events-";
constexpr const char* kEventSuffix = ".jsonl";

}  // namespace

FirebaseManager::FirebaseManager(FirebaseSettings settings, FirebaseContext context)
    : settings_(std::move(settings)), context_(std::move(context)) {}

void FirebaseManager::Start() {
    if (!settings_.dependenciesAvailable) {
        engine::LogError(
            "Could not resolve all Firebase dependencies: unavailable (development stand-in)");
        return;
    }
    Initialize();
    StartRoutine(WatchDropFolder());
}

void FirebaseManager::Initialize() {
    firebaseInitialized_ = true;
    engine::LogInfo("Firebase (development stand-in): analytics on, user " + settings_.productName +
                    settings_.deviceId + ", session timeout 30 min, all four consents granted");
    RenewToken();
}

void FirebaseManager::RenewToken() {
    engine::LogInfo("Requesting new FCM Registration Token ...");
    // A missing newToken callback gives an empty token and so takes the same failure path as a
    // source that returns nothing. The token already in the preferences is then left as it was.
    firebase_token_ = context_.newToken ? context_.newToken() : std::string();
    if (firebase_token_.empty()) {
        engine::LogWarn("FCM token request failed: the development stand-in made no token");
        return;
    }
    context_.prefs.SetString(prefkey::kFirebaseToken, firebase_token_);
    context_.prefs.Flush();
    engine::LogInfo("Received Registration Token (development stand-in)");
    SendFirebaseTokenToServer();
    if (!settings_.one_signalID.empty()) {
        engine::LogInfo("OneSignal (development stand-in) initialised with " +
                        settings_.one_signalID);
    }
}

// Prefers the token made in this run and otherwise falls back to what the preferences hold, so a
// token from an earlier run still serves when renewal failed.
std::string FirebaseManager::firebaseTokenId() {
    if (!firebase_token_.empty()) {
        context_.prefs.SetString(prefkey::kFirebaseToken, firebase_token_);
        return firebase_token_;
    }
    return context_.prefs.StringOr(prefkey::kFirebaseToken);
}

void FirebaseManager::SendFirebaseTokenToServer() {
    const std::string token = firebaseTokenId();
    // Nothing is queued here, so a token skipped for lack of a connection goes out only with
    // another call.
    if (token.empty() || !context_.isSocketConnected()) return;
    context_.send(request::SaveFirebaseToken(token));
}

fs::path FirebaseManager::EventFile(DateTime day) const {
    return eventsFolder() / (kEventPrefix + DayText(day) + kEventSuffix);
}

void FirebaseManager::CustomeEvents(const std::string& name, const Json& data) {
    if (!firebaseInitialized_) return;
    const DateTime now = context_.now();
    Json line{{"at", TimeText(now)}, {"event", name}};
    // Null or empty data leaves the field out. Other data is stored as a string of JSON text, not
    // a nested object, so a reader has to parse it a second time.
    if (!data.is_null() && !data.empty()) line["data"] = data.dump();
    std::error_code error;
    // The error_code form does not throw. A folder that could not be made shows up as the failed
    // write below.
    fs::create_directories(eventsFolder(), error);
    const fs::path file = EventFile(now);
    // Checked before the stream opens, because opening for append creates the file and the test
    // would then find it each time.
    const bool newDay = !fs::exists(file, error);
    std::ofstream out(file, std::ios::app);
    // Compact output escapes line breaks inside strings, which keeps each event on one line of the
    // file.
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) engine::LogWarn("analytics: cannot write " + file.string());
    if (newDay) RemoveOldEventFiles(now);
    if (context_.facebookEvent) context_.facebookEvent(name);
}

// One file a day; the oldest go once more than the kept number of days has passed.
void FirebaseManager::RemoveOldEventFiles(DateTime now) {
    // This is the first file name to keep. With 7 days kept and today the 10th, 6 days are
    // subtracted, so the files of the 4th to the 10th stay and the 3rd goes.
    const std::string oldest =
        kEventPrefix + DayText(now - std::chrono::days(settings_.keptEventDays - 1)) + kEventSuffix;
    std::error_code error;
    std::vector<fs::path> old;
    for (const auto& entry : fs::directory_iterator(eventsFolder(), error)) {
        const std::string file = entry.path().filename().string();
        // The prefix test protects unrelated files whose names happen to sort before the oldest
        // one. Matches are collected first and removed after the walk, so the folder does not
        // change under the iterator.
        if (file.rfind(kEventPrefix, 0) == 0 && file < oldest) old.push_back(entry.path());
    }
    for (const fs::path& file : old) fs::remove(file, error);
}

void FirebaseManager::OnMessageReceived(const Json& data) {
    const std::string text = STRING_ParseAndGetValue(data, "notificationData");
    if (text.empty()) return;
    // The notification is JSON text inside a JSON field, hence the second parse. With exceptions
    // off, bad text gives a discarded value, which is_object rejects along with arrays and plain
    // values.
    Json payload = Json::parse(text, nullptr, false);
    if (!payload.is_object() || !HasKey(payload, "type")) {
        engine::LogWarn("push: ignored a message without a notification type");
        return;
    }
    SessionState& state = context_.state;
    const std::string type = STRING_ParseAndGetValue(payload, "type");
    // Any payload with a type is stored first. A PLAY_REFUNDED arriving on Dashboard or Play is
    // cleared again below, while in another state it stays stored.
    state.notificationData = payload;
    if ((state.currentState == UIState::Dashboard || state.currentState == UIState::Play) &&
        type == "PLAY_REFUNDED") {
        if (context_.dialog)
            context_.dialog("Alert", STRING_ParseAndGetValue(payload, "message"), "Ok");
        state.notificationData.reset();
    }
}

// Each JSON file dropped in the folder is one push message, handled once and removed.
engine::Routine FirebaseManager::WatchDropFolder() {
    for (;;) {
        std::error_code error;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(pushFolder(), error)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // Directory order is unspecified, so sorting makes the handling order repeatable: 01.json
        // comes before 02.json.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            // Closed before the removal because some platforms refuse to delete an open file. The
            // removal comes before the parse, so a malformed message is not read again on the next
            // pass.
            in.close();
            fs::remove(file, error);
            const Json message = Json::parse(text.str(), nullptr, false);
            if (message.is_object()) {
                OnMessageReceived(message);
            } else {
                engine::LogWarn("push: " + file.filename().string() + " is not a JSON object");
            }
        }
        // Hands control back to the engine between passes; without it the endless loop would never
        // yield.
        co_await engine::WaitRealtime(1.0);
    }
}

ProcessDeepLinkManager::ProcessDeepLinkManager(std::optional<std::string> startAddress) {
    // Without a start address the stored value keeps its default, "[none]".
    if (startAddress) onDeepLinkActivated(*startAddress);
}

void ProcessDeepLinkManager::onDeepLinkActivated(const std::string& address) {
    deeplinkURL_ = address;
    engine::LogInfo("deeplinkURL: " + address);
}

}  // namespace corvanta
