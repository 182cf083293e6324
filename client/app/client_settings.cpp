/*
 * Turns the built-in defaults and the given settings into the ClientSettings that the app is built
 * from. LoadClientSettings first checks the settings file against the defaults, then lays the
 * given values over them and fills in the link, the service addresses and the lobby texts. The
 * helpers report failure by returning false with the reason in error. After a failure the output
 * may be partly filled and is not to be used.
 */
#include "client/app/client_settings.hpp"

#include <algorithm>

#include "client/app/cache_dir.hpp"
#include "client/app/client_options.hpp"
#include "engine/gfx/app/app.hpp"

namespace corvanta {
namespace {

// Besides giving defaults, these values fix the type each key must have in a settings file:
// "_server_urls" has to be a list there, though the command line may give one plain address.
// Addresses without a scheme, such as "ping", are completed by OnServer.
constexpr const char* kBuiltIn = R"json({
  "_server_urls": ["http://127.0.0.1:8642/"],
  "_server": 0,
  "isEncrypt": true,
  "isDebugLog": false,
  "cipherFile": "",
  "Android_Version": 1,
  "iOS_Version": 1,
  "appVersion": "1.0",
  "packageId": "com.corvanta.rummy",
  "_internetCheckUrl": "ping",
  "feedbackURL": "publisher/support",
  "moreGamesBaseURL": "publisher",
  "rulesBaseURL": "publisher",
  "privacyPolicyUrl": "privacy.html",
  "storeDetailsUrl": "https://play.google.com/store/apps/details",
  "token": "",
  "_shareTxt": "Play 13-card rummy with me on Corvanta Rummy!",
  "developerPageUrl": "https://play.google.com/store/apps/developer?id=Corvanta"
})json";

// A key the client or the frame loop takes as an option besides the built-in settings.
bool IsOption(const std::string& key) {
    const auto named = [&](const std::vector<engine::Option>& options) {
        return std::any_of(options.begin(), options.end(),
                           [&](const engine::Option& o) { return o.name == key; });
    };
    return named(ClientOptions()) || named(engine::gfx::RunnerOptions());
}

// An address without a scheme is a path on the game server's base address, so a client sent to
// another server finds that server's services.
std::string OnServer(const std::string& base, const std::string& address) {
    // An empty address stays empty instead of turning into the server's base address.
    if (address.empty() || address.find("://") != std::string::npos) return address;
    std::string joined = base;
    if (!joined.empty() && joined.back() != '/') joined += '/';
    // Together with the slash added above, this puts one slash at the join, so "ping" and "/ping"
    // lead to the same place.
    return joined + (address.front() == '/' ? address.substr(1) : address);
}

// JSON keeps whole, unsigned and fractional numbers as different types, so numbers are matched as
// a group: 1 may be replaced by 1.5 but not by "1".
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    return (a.is_number() && b.is_number()) || a.type() == b.type();
}

// The file named by "settings": its unknown keys, and false when a known key has the wrong type.
bool CheckSettingsFile(const engine::Settings& settings, const nlohmann::json& builtIn,
                       ClientSettings& out, std::string& error) {
    const std::string path = settings.GetString("settings");
    if (path.empty()) return true;
    // Read again into a Settings of its own, so that only what the file says is checked and not
    // values that came from elsewhere.
    engine::Settings file;
    if (!file.MergeFile(path, error)) return false;
    for (const auto& [key, value] : file.values().items()) {
        const auto known = builtIn.find(key);
        if (known == builtIn.end()) {
            // An unknown key does not stop the start; it is collected for the caller, and the loop
            // goes on.
            if (!IsOption(key)) out.unknownKeys.push_back(key);
        } else if (!SameKind(value, *known)) {
            error =
                "the setting \"" + key + "\" in " + path + " has the wrong type: " + value.dump();
            return false;
        }
    }
    return true;
}

bool ReadCipherFile(const std::string& path, LinkSettings& link, std::string& error) {
    engine::Settings cipher;
    if (!cipher.MergeFile(path, error)) return false;
    const nlohmann::json& file = cipher.values();
    // A missing key comes back as null, so it fails in the same way as one that is not text. The
    // link is written only after both have passed.
    if (!file.value("EncKeyString", nlohmann::json()).is_string() ||
        !file.value("EncIvString", nlohmann::json()).is_string()) {
        error = "the cipher file " + path + " does not hold EncKeyString and EncIvString";
        return false;
    }
    link.encKeyString = file["EncKeyString"].get<std::string>();
    link.encIvString = file["EncIvString"].get<std::string>();
    return true;
}

}  // namespace

// Parses the text on every call, so the caller gets a copy it may change.
nlohmann::json BuiltInClientSettings() {
    return nlohmann::json::parse(kBuiltIn);
}

bool LoadClientSettings(const engine::Settings& given, ClientSettings& out, std::string& error) {
    nlohmann::json merged = BuiltInClientSettings();
    // Has to come before the update below, while merged still holds nothing but the defaults the
    // types are compared with.
    if (!CheckSettingsFile(given, merged, out, error)) return false;
    // Replaces whole top-level values: a given "_server_urls" list takes the place of the built-in
    // one and is not joined to it.
    merged.update(given.values());
    const engine::Settings settings(std::move(merged));
    LinkSettings& link = out.session.link;
    link.serverUrls.clear();
    const nlohmann::json& values = settings.values();
    // Entries that are not text are left out, and the later ones move up: in a list of text,
    // number, text, the last gets index 1.
    if (auto it = values.find("_server_urls"); it != values.end() && it->is_array()) {
        for (const auto& url : *it) {
            if (url.is_string()) link.serverUrls.push_back(url.get<std::string>());
        }
    } else if (settings.Has("_server_urls")) {
        link.serverUrls.push_back(
            settings.GetString("_server_urls"));  // one address on the command line
    }
    link.server = static_cast<ChooseSERVER>(settings.GetInt("_server", 0));
    // An empty list fails here even for server 0, so the lookup of the server's address further
    // down finds an entry.
    if (static_cast<std::size_t>(link.server) >= link.serverUrls.size()) {
        error = "_server names no address of _server_urls";
        return false;
    }
    link.isEncrypt = settings.GetBool("isEncrypt", true);
    // Either key can turn logging on, and neither can turn it off again for the other.
    link.isDebugLog = settings.GetBool("isDebugLog", false) || settings.GetBool("debug-log", false);
    link.androidVersion = static_cast<std::int32_t>(settings.GetInt("Android_Version", 1));
    link.iosVersion = static_cast<std::int32_t>(settings.GetInt("iOS_Version", 1));
    link.encKeyString = settings.GetString("EncKeyString");
    link.encIvString = settings.GetString("EncIvString");
    // A cipher file named here is read even with encryption off, and one that cannot be read ends
    // the loading. Its key and vector overwrite those given directly.
    const std::string cipherFile =
        settings.GetString("cipher-file", settings.GetString("cipherFile"));
    if (!cipherFile.empty() && !ReadCipherFile(cipherFile, link, error)) return false;
    // Checked after the file is read, so that either source will do; without encryption both may
    // stay empty.
    if (link.isEncrypt && (link.encKeyString.empty() || link.encIvString.empty())) {
        error = "encryption is on but no cipher key and vector were given (cipherFile)";
        return false;
    }

    const std::string& server = link.serverUrls[static_cast<std::size_t>(link.server)];
    out.session.gs.internetCheckUrl = OnServer(server, settings.GetString("_internetCheckUrl"));
    // With no data folder given, AppCacheDir goes by the environment.
    out.session.gs.cacheFolder = AppCacheDir(settings.GetString("data-dir"));
    ServiceAddresses& s = out.session.services;
    s.feedbackURL = OnServer(server, settings.GetString("feedbackURL"));
    s.moreGamesBaseURL = OnServer(server, settings.GetString("moreGamesBaseURL"));
    s.rulesBaseURL = OnServer(server, settings.GetString("rulesBaseURL"));
    // Taken as it stands, like the developer page and the privacy policy below: those are not
    // paths on the game server, and "privacy.html" must stay a bare page name.
    s.storeDetailsUrl = settings.GetString("storeDetailsUrl");
    s.packageId = settings.GetString("packageId");
    s.token = settings.GetString("token");
    out.lobby.shareText = settings.GetString("_shareTxt");
    out.lobby.developerPage = settings.GetString("developerPageUrl");
    out.privacyPolicyUrl = settings.GetString("privacyPolicyUrl");
    out.appVersion = settings.GetString("appVersion", "1.0");
    out.guest = settings.GetBool("guest", false);
    // A negative count becomes 0, which the app takes as no headless player.
    out.autoplay = static_cast<int>(std::max(0LL, settings.GetInt("autoplay", 0)));
    return true;
}

}  // namespace corvanta
