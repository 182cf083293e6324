/*
 * Turns JSON into checked settings and cipher keys. Given settings are first compared with the
 * built-in ones to collect unknown keys, then merged over a copy of them, and the merged document
 * is read field by field into ServerSettings. Reading the merged document means defaults and given
 * values pass the same type checks. Failures to read, parse or convert surface as SettingsError
 * with the file or setting named.
 */
#include "server/app/settings.hpp"

#include <fstream>
#include <limits>
#include <set>

#include "files/data_dir.hpp"
#include "server/app/built_in_settings.hpp"

namespace corvanta::server {

namespace {

// Has to match the keys SettingsFromJson reads from a table entry; a key read there but absent
// here would be reported as unknown.
const std::set<std::string> kTableKindKeys = {"id", "bv", "level", "target", "seats", "txt"};

// `what` only words the error messages, such as "settings" or "cipher".
nlohmann::json ReadJsonFile(const std::string& path, const char* what) {
    std::ifstream in(path);
    if (!in) throw SettingsError(std::string("cannot read the ") + what + " file " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception&) {
        // The parser's own message is dropped, so no piece of the file's content reaches the error
        // text.
        throw SettingsError(std::string("the ") + what + " file " + path + " is not valid JSON");
    }
}

// Builds the dotted name used in messages: "timings" and "lives" give "timings.lives", while an
// empty path gives the bare key.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Keys of `given` that the built-in settings do not have; "config" is the client's and free.
void FindUnknown(const nlohmann::json& given, const nlohmann::json& known, const std::string& path,
                 std::vector<std::string>& unknown) {
    for (const auto& [key, value] : given.items()) {
        const auto it = known.find(key);
        if (it == known.end()) {
            unknown.push_back(Join(path, key));
        } else if (key == "tables" && path.empty() && value.is_array()) {
            // Lists have no keys to look up in the defaults, so each entry is checked against
            // kTableKindKeys and named by its index: a stray "color" in the second entry gives
            // "tables[1].color".
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Entries that are not objects are left for SettingsFromJson, which refuses them.
                if (!value[i].is_object()) continue;
                for (const auto& entry : value[i].items()) {
                    if (kTableKindKeys.count(entry.key()) == 0) {
                        unknown.push_back("tables[" + std::to_string(i) + "]." + entry.key());
                    }
                }
            }
        } else if (key != "config" && value.is_object() && it->is_object()) {
            // Descends only where both sides are objects; a section given as another type is no
            // unknown key and fails later, in Section.
            FindUnknown(value, *it, Join(path, key), unknown);
        }
    }
}

// Objects merge key by key; any other value replaces the default.
void MergeInto(nlohmann::json& base, const nlohmann::json& given) {
    // Lists are replaced whole: giving one table kind drops all the built-in kinds. "config" is
    // also replaced whole, at whatever depth it appears.
    for (const auto& [key, value] : given.items()) {
        if (key != "config" && value.is_object() && base.contains(key) && base[key].is_object()) {
            MergeInto(base[key], value);
        } else {
            base[key] = value;
        }
    }
}

// Leaves `out` untouched when the key is absent, so optional fields keep the value they had before
// the call.
template <typename T>
void Read(const nlohmann::json& json, const std::string& path, const char* key, T& out) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    try {
        // Converting straight to 16 bits would wrap, turning 65537 into 1. The value is read wide
        // first, then fractions, negatives and numbers above 65535 are refused.
        if constexpr (std::is_same_v<T, std::uint16_t>) {
            const auto value = it->get<std::int64_t>();
            if (!it->is_number_integer() || value < 0 ||
                value > std::numeric_limits<std::uint16_t>::max()) {
                // The empty text is never seen: the handler below catches this and throws the full
                // message.
                throw SettingsError("");
            }
            out = static_cast<std::uint16_t>(value);
        } else {
            out = it->get<T>();
        }
    } catch (const std::exception&) {
        throw SettingsError("the setting \"" + Join(path, key) +
                            "\" has the wrong type or range: " + it->dump());
    }
}

// After merging, a given value such as "timings": 5 may have replaced the whole section, so its
// type is checked before fields are read from it.
const nlohmann::json& Section(const nlohmann::json& json, const char* key) {
    const auto& section = json.at(key);
    if (!section.is_object())
        throw SettingsError(std::string("the setting \"") + key + "\" must be an object");
    return section;
}

}  // namespace

std::string DefaultDataDir() {
    return (files::UserDataDir() / "server").string();
}

std::string DefaultCipherFile() {
    return (files::UserDataDir() / "dev-cipher.json").string();
}

ServerSettings SettingsFromJson(const nlohmann::json& given,
                                std::vector<std::string>* unknownKeys) {
    if (!given.is_object()) throw SettingsError("the settings must be a JSON object");
    const nlohmann::json builtIn = BuiltInSettings();
    // Must compare with the built-in settings and not the merged ones, which already contain the
    // given keys. Names are appended; the caller's list is not cleared.
    if (unknownKeys != nullptr) FindUnknown(given, builtIn, "", *unknownKeys);
    nlohmann::json json = builtIn;
    MergeInto(json, given);

    ServerSettings s;
    Read(json, "", "address", s.address);
    Read(json, "", "port", s.port);
    Read(json, "", "publicHost", s.publicHost);
    Read(json, "", "encryption", s.encryption);
    Read(json, "", "cipherFile", s.cipherFile);
    Read(json, "", "certificateFile", s.certificateFile);
    Read(json, "", "privateKeyFile", s.privateKeyFile);
    Read(json, "", "dataDir", s.dataDir);
    Read(json, "", "maxFrameBytes", s.maxFrameBytes);
    Read(json, "", "robots", s.lobby.robots);
    const auto& accounts = Section(json, "accounts");
    Read(accounts, "accounts", "startingChips", s.accounts.startingChips);
    Read(accounts, "accounts", "wheelPrizes", s.accounts.wheelPrizes);
    Read(accounts, "accounts", "dayBonusStep", s.accounts.dayBonusStep);
    Read(accounts, "accounts", "xpForWin", s.accounts.xpForWin);
    Read(accounts, "accounts", "xpForGame", s.accounts.xpForGame);
    const auto& timings = Section(json, "timings");
    auto& t = s.lobby.timings;
    Read(timings, "timings", "turnSeconds", t.turnSeconds);
    Read(timings, "timings", "turnGraceMs", t.turnGraceMs);
    Read(timings, "timings", "roundStartSeconds", t.roundStartSeconds);
    Read(timings, "timings", "gatherMs", t.gatherMs);
    Read(timings, "timings", "dealMs", t.dealMs);
    Read(timings, "timings", "nextRoundSeconds", t.nextRoundSeconds);
    Read(timings, "timings", "nextGameSeconds", t.nextGameSeconds);
    Read(timings, "timings", "robotFillMs", t.robotFillMs);
    Read(timings, "timings", "robotThinkMinMs", t.robotThinkMinMs);
    Read(timings, "timings", "robotThinkMaxMs", t.robotThinkMaxMs);
    Read(timings, "timings", "lives", t.lives);
    Read(timings, "timings", "deckRebuilds", t.deckRebuilds);
    Read(timings, "timings", "houseFeePercent", t.houseFeePercent);
    const auto& tables = json.at("tables");
    if (!tables.is_array())
        throw SettingsError("the setting \"tables\" must be a list of table kinds");
    if (tables.empty())
        throw SettingsError("the settings leave no table kind: \"tables\" is empty");
    // Drops any kinds the fresh LobbySettings came with, so the lobby offers exactly the listed
    // ones.
    s.lobby.kinds.clear();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::string path = "tables[" + std::to_string(i) + "]";
        const auto& entry = tables[i];
        // These two fields have no usable default; the others keep TableKind's own when absent.
        if (!entry.is_object() || !entry.contains("id") || !entry.contains("bv")) {
            throw SettingsError("the table kind \"" + path + "\" needs an \"id\" and a \"bv\"");
        }
        TableKind kind;
        Read(entry, path, "id", kind.id);
        Read(entry, path, "bv", kind.bootValue);
        Read(entry, path, "level", kind.level);
        Read(entry, path, "target", kind.target);
        Read(entry, path, "seats", kind.seats);
        // Needs the target read above: 0 gives "Quick" and 80 gives "80 Points". An explicit "txt"
        // then overrides the label.
        kind.label =
            kind.target == 0 ? std::string("Quick") : std::to_string(kind.target) + " Points";
        Read(entry, path, "txt", kind.label);
        s.lobby.kinds.push_back(kind);
    }
    Read(json, "", "privateBootValues", s.lobby.privateBootValues);
    Read(json, "", "privateTargets", s.lobby.privateTargets);
    const auto& rate = Section(json, "rateLimit");
    Read(rate, "rateLimit", "perSecond", s.rateLimit.perSecond);
    Read(rate, "rateLimit", "burst", s.rateLimit.burst);
    // A "config" that is not an object is ignored without an error, leaving the empty object.
    if (const auto it = json.find("config"); it != json.end() && it->is_object()) s.config = *it;
    return s;
}

ServerSettings LoadSettings(const std::string& path, std::vector<std::string>* unknownKeys) {
    return SettingsFromJson(ReadJsonFile(path, "settings"), unknownKeys);
}

CipherKeys LoadCipherFile(const std::string& path) {
    const auto json = ReadJsonFile(path, "cipher");
    if (!json.is_object() || !json.contains("EncKeyString") || !json.contains("EncIvString") ||
        !json["EncKeyString"].is_string() || !json["EncIvString"].is_string()) {
        throw SettingsError("the cipher file " + path +
                            " needs the texts EncKeyString and EncIvString");
    }
    CipherKeys keys{json["EncKeyString"].get<std::string>(),
                    json["EncIvString"].get<std::string>()};
    // Lengths are counted in the text as written, with no hex or base64 decoding: a key of 32
    // characters counts as 32 bytes.
    const auto size = keys.key.size();
    if ((size != 16 && size != 24 && size != 32) || keys.vector.size() != 16) {
        throw SettingsError("the cipher file " + path + " holds a key of the wrong length");
    }
    return keys;
}

}  // namespace corvanta::server
