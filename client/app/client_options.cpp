/*
 * Holds the table of options the client adds to those of the frame loop. Each entry gives a name,
 * a placeholder for its value and a help text; the placeholder is empty for a plain switch.
 * LoadClientSettings reads the values under these same names, and its check of the settings file
 * looks here before it reports a key as unknown.
 */
#include "client/app/client_options.hpp"

namespace corvanta {

const std::vector<engine::Option>& ClientOptions() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Two settings go by two names: "cipher-file" is asked for before "cipherFile",
    // while "debug-log" and "isDebugLog" each turn logging on. A new option that is missing both
    // here and in the built-in settings would be listed as an unknown key when a settings file
    // uses it.
    static const std::vector<engine::Option> options = {
        {"cipher-file", "FILE", "JSON file holding EncKeyString and EncIvString"},
        {"guest", "", "sign in as a guest whatever session is stored"},
        {"debug-log", "", "log every message sent and received"},
        {"autoplay", "GAMES", "play that many games headless, one JSON line each, then quit"},
        {"_server_urls", "URL", "the game server's base address"},
        {"_server", "N", "which of the base addresses to use (0 local, 1 live)"},
        {"isEncrypt", "BOOL", "messages are encrypted (true unless false is given)"},
        {"isDebugLog", "BOOL", "as --debug-log"},
        {"cipherFile", "FILE", "as --cipher-file"},
        {"EncKeyString", "TEXT", "the cipher key, when no cipher file is given"},
        {"EncIvString", "TEXT", "the cipher vector, when no cipher file is given"},
        {"Android_Version", "N", "this build's version number, checked by the update gate"},
        {"iOS_Version", "N", "this build's iOS version number"},
        {"appVersion", "TEXT", "the version text sent at sign-in"},
        {"packageId", "TEXT", "the store's package id"},
        // An address with no scheme is a path on the game server's address.
        {"_internetCheckUrl", "URL", "the address the reachability loop probes, or its path"},
        {"feedbackURL", "URL", "the support service, or its path on the game server"},
        {"moreGamesBaseURL", "URL", "the more-games service, or its path on the game server"},
        {"rulesBaseURL", "URL", "the rules pages, or their path on the game server"},
        {"privacyPolicyUrl", "URL", "the privacy policy: a web address or a packaged page"},
        {"storeDetailsUrl", "URL", "the store page the update prompt opens"},
        {"token", "TEXT", "this game's token towards the publisher services"},
        {"open-url", "URL", "the address the app is opened with, as a deep link would"},
        {"push", "JSON", "one push message's data, received once the app runs"},
        {"pages-folder", "DIR", "where the pages packaged with the app are (found by itself)"},
    };
    return options;
}

}  // namespace corvanta
