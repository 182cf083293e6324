/*
 * Builds the client's configuration from a server reply and later refreshes its maintenance part
 * in place. FromJson starts from a fresh record, reads the connection keys from the reply itself
 * and the rest from its nested object, then hands that object to updateMMConfig and to the array
 * replacer. A pushed change can go through updateMMConfig alone and leaves the other settings
 * untouched.
 */
#include "client/model/records/config.hpp"

namespace corvanta {
namespace {

// An array present and non-empty replaces the default; anything else keeps it.
template <typename T>
void ReplaceArray(const Json& config, std::string_view key, std::vector<T>& target) {
    // A missing key comes back as an empty object, which the array test below turns away, so the
    // default survives.
    const Json field = JSON_ParseAndGetValue(config, key);
    if (!field.is_array() || field.empty()) return;
    // Elements are collected apart and replace the target as a whole: a two-entry "DAILY_BONUS"
    // leaves two entries, not two followed by the old remaining six.
    std::vector<T> values;
    for (const Json& element : field) {
        if constexpr (std::is_same_v<T, std::string>) {
            values.push_back(QuoteTrimmedText(element));
        } else {
            double value = 0;
            ParseDouble(QuoteTrimmedText(element), value);
            values.push_back(value);
        }
    }
    target = std::move(values);
}

}  // namespace

DateTime GetParsingDate(const Json& obj, std::string_view key, DateTime now) {
    // Absence has to be caught before reading, since the string reader would turn it into empty
    // text and send that to the date parser.
    if (!HasKey(obj, key)) return now;
    return ParseDateTime(STRING_ParseAndGetValue(obj, key));
}

bool Config::IsApplicable(const Json& reply) {
    // The order matters: indexing a const Json needs an object that holds the key, which the first
    // two tests establish.
    return reply.is_object() && HasKey(reply, "config") && reply["config"].is_object();
}

Config Config::FromJson(const Json& reply, BuildVersions versions, DateTime now) {
    Config c;
    c.host = STRING_ParseAndGetValue(reply, "host");
    c.port = STRING_ParseAndGetValue(reply, "port");
    c.proto = STRING_ParseAndGetValue(reply, "proto", "http");
    // Should this be missing or no object, the reads from it below still work and yield their
    // fallbacks.
    const Json config = JSON_ParseAndGetValue(reply, "config");
    c.STT = INT_ParseAndGetValue(config, "STT", 30);
    c.RST = INT_ParseAndGetValue(config, "RST", 5);
    // The build version stands in only for an absent key; a present value that does not parse
    // becomes 0.
    c.GAV = INT_ParseAndGetValue(config, "GAV", versions.android);
    c.GIV = INT_ParseAndGetValue(config, "GIV", versions.ios);
    c.AFDNV = BOOL_ParseAndGetValue(config, "AFDNV", false);
    c.IFDNV = BOOL_ParseAndGetValue(config, "IFDNV", false);
    c.NRT = INT_ParseAndGetValue(config, "NRT", 5);
    // Needs the number 1, bare or quoted; a JSON true does not parse as an integer and leaves the
    // flag off.
    c.FRONTEND_LOG = INT_ParseAndGetValue(config, "FRONTEND_LOG", 0) == 1;
    c.IA = INT_ParseAndGetValue(config, "IA", 0);
    c.RA = INT_ParseAndGetValue(config, "RA", 0);
    c.winnerDeclare = INT_ParseAndGetValue(config, "winnerDeclare", 15);
    c.CTRV = BOOL_ParseAndGetValue(config, "CTRV", false);
    c.CTRVP = INT_ParseAndGetValue(config, "CTRVP", 10);
    c.isRoundOnlyAdmob = BOOL_ParseAndGetValue(config, "isRoundOnlyAdmob", true);
    c.isWdOnlyAdmob = BOOL_ParseAndGetValue(config, "isWdOnlyAdmob", true);
    c.nativeAds = BOOL_ParseAndGetValue(config, "nativeAds", true);
    c.openAppAds = BOOL_ParseAndGetValue(config, "openAppAds", true);
    c.BACKGROUND_IMG = STRING_ParseAndGetValue(config, "BACKGROUND_IMG");
    c.PLAYING_IMG = STRING_ParseAndGetValue(config, "PLAYING_IMG");
    c.facebookURL = STRING_ParseAndGetValue(config, "facebookURL");
    c.finishTimer = INT_ParseAndGetValue(config, "finishTimer", 30);
    c.declareTimer = INT_ParseAndGetValue(config, "declareTimer", 30);
    c.gameRulelink = STRING_ParseAndGetValue(config, "gameRulelink");
    c.updateMMConfig(config, now);
    ReplaceArray(config, "PRIVATE_BV", c.PRIVATE_BV);
    ReplaceArray(config, "facebookPermissions", c.facebookPermissions);
    ReplaceArray(config, "DAILY_BONUS", c.DAILY_BONUS);
    ReplaceArray(config, "PRIVATE_TG", c.PRIVATE_TG);
    return c;
}

void Config::updateMMConfig(const Json& obj, DateTime now) {
    MM = BOOL_ParseAndGetValue(obj, "MM", MM);
    MMSFLAG = BOOL_ParseAndGetValue(obj, "MMSFLAG", MMSFLAG);
    // Unlike the two flags, the dates and the message do not keep held values: an update without
    // them resets the dates to `now` and the message to its default.
    MMSD = GetParsingDate(obj, "MMSD", now);
    MMED = GetParsingDate(obj, "MMED", now);
    MMMSG = STRING_ParseAndGetValue(obj, "MMMSG", kDefaultMaintenanceMessage);
}

}  // namespace corvanta
