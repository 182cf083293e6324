/*
 * Builds the reply in layers: fixed defaults and values taken from the settings first, then the
 * operator's extra keys, and finally the address fields around the result.
 */
#include "server/transport/config_reply.hpp"

namespace corvanta::server {

nlohmann::json ChooseServerReply(const ServerSettings& settings, std::uint16_t port) {
    const auto& timings = settings.lobby.timings;
    // Copied as 64-bit integers so that DAILY_BONUS becomes a JSON array of integers.
    std::vector<std::int64_t> wheel(settings.accounts.wheelPrizes.begin(),
                                    settings.accounts.wheelPrizes.end());
    nlohmann::json config = {
        {"STT", timings.turnSeconds},
        {"RST", timings.roundStartSeconds},
        {"GAV", 1},
        {"GIV", 1},
        {"AFDNV", false},
        {"IFDNV", false},
        {"NRT", timings.nextRoundSeconds},
        {"FRONTEND_LOG", 0},
        {"IA", 0},
        {"RA", 0},
        {"winnerDeclare", timings.nextGameSeconds},
        {"CTRV", false},
        {"CTRVP", 10},
        {"isRoundOnlyAdmob", true},
        {"isWdOnlyAdmob", true},
        {"nativeAds", true},
        {"openAppAds", true},
        {"BACKGROUND_IMG", ""},
        {"PLAYING_IMG", ""},
        {"facebookURL", ""},
        {"finishTimer", 30},
        {"declareTimer", 30},
        {"MM", false},
        {"MMSFLAG", false},
        {"MMSD", "2000-01-01T00:00:00Z"},
        {"MMED", "2000-01-01T00:00:00Z"},
        {"MMMSG", "We are under maintanance!"},
        {"gameRulelink", ""},
        {"PRIVATE_BV", settings.lobby.privateBootValues},
        {"facebookPermissions", {"public_profile", "email"}},
        {"DAILY_BONUS", wheel},
        {"PRIVATE_TG", settings.lobby.privateTargets},
    };
    // Must follow the defaults, or they would win. A key present in both is replaced whole: a
    // PRIVATE_BV given here supplants the list above and is not appended to it. New keys are
    // added.
    config.update(settings.config);
    // Both files must be named; a certificate without its key still announces "http".
    const bool secure = !settings.certificateFile.empty() && !settings.privateKeyFile.empty();
    return {{"host", settings.publicHost},
            {"port", std::to_string(port)},
            {"proto", secure ? "https" : "http"},
            {"config", config}};
}

}  // namespace corvanta::server
