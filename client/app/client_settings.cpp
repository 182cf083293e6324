#include "client/app/client_settings.hpp"

#include "client/app/cache_dir.hpp"

#include <algorithm>

namespace corvanta {
namespace {

bool ReadCipherFile(const std::string& path, LinkSettings& link, std::string& error) {
    engine::Settings cipher;
    if (!cipher.MergeFile(path, error)) return false;
    const nlohmann::json& file = cipher.values();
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

bool LoadClientSettings(const engine::Settings& settings, ClientSettings& out, std::string& error) {
    LinkSettings& link = out.session.link;
    link.serverUrls.clear();
    const nlohmann::json& values = settings.values();
    if (auto it = values.find("_server_urls"); it != values.end() && it->is_array()) {
        for (const auto& url : *it) {
            if (url.is_string()) link.serverUrls.push_back(url.get<std::string>());
        }
    } else if (settings.Has("_server_urls")) {
        link.serverUrls.push_back(settings.GetString("_server_urls"));  // one address on the command line
    }
    link.server = static_cast<ChooseSERVER>(settings.GetInt("_server", 0));
    if (static_cast<std::size_t>(link.server) >= link.serverUrls.size()) {
        error = "_server names no address of _server_urls";
        return false;
    }
    link.isEncrypt = settings.GetBool("isEncrypt", true);
    link.isDebugLog = settings.GetBool("isDebugLog", false) || settings.GetBool("debug-log", false);
    link.androidVersion = static_cast<std::int32_t>(settings.GetInt("Android_Version", 1));
    link.iosVersion = static_cast<std::int32_t>(settings.GetInt("iOS_Version", 1));
    link.encKeyString = settings.GetString("EncKeyString");
    link.encIvString = settings.GetString("EncIvString");
    const std::string cipherFile =
        settings.GetString("cipher-file", settings.GetString("cipherFile"));
    if (!cipherFile.empty() && !ReadCipherFile(cipherFile, link, error)) return false;
    if (link.isEncrypt && (link.encKeyString.empty() || link.encIvString.empty())) {
        error = "encryption is on but no cipher key and vector were given (cipherFile)";
        return false;
    }

    out.session.gs.internetCheckUrl = settings.GetString("_internetCheckUrl");
    out.session.gs.cacheFolder = AppCacheDir(settings.GetString("data-dir"));
    ServiceAddresses& s = out.session.services;
    s.feedbackURL = settings.GetString("feedbackURL");
    s.moreGamesBaseURL = settings.GetString("moreGamesBaseURL");
    s.rulesBaseURL = settings.GetString("rulesBaseURL");
    s.storeDetailsUrl = settings.GetString("storeDetailsUrl");
    s.packageId = settings.GetString("packageId");
    s.token = settings.GetString("token");
    out.lobby.shareText = settings.GetString("_shareTxt");
    out.lobby.developerPage = settings.GetString("developerPageUrl");
    out.privacyPolicyUrl = settings.GetString("privacyPolicyUrl");
    out.appVersion = settings.GetString("appVersion", "1.0");
    out.guest = settings.GetBool("guest", false);
    out.autoplay = static_cast<int>(std::max(0LL, settings.GetInt("autoplay", 0)));
    return true;
}

}  // namespace corvanta
