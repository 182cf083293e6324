#include "server/app/settings.hpp"

#include "files/data_dir.hpp"

#include <fstream>
#include <sstream>

namespace corvanta::server {

namespace {

nlohmann::json ReadJsonFile(const std::string& path, const char* what) {
  std::ifstream in(path);
  if (!in) throw SettingsError(std::string("cannot read the ") + what + " file " + path);
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception&) {
    throw SettingsError(std::string("the ") + what + " file " + path + " is not valid JSON");
  }
}

template <typename T>
void Read(const nlohmann::json& json, const char* key, T& out) {
  if (const auto it = json.find(key); it != json.end()) out = it->get<T>();
}

}  // namespace

std::string DefaultDataDir() { return (files::UserDataDir() / "server").string(); }

std::string DefaultCipherFile() { return (files::UserDataDir() / "dev-cipher.json").string(); }

ServerSettings SettingsFromJson(const nlohmann::json& json) {
  ServerSettings s;
  try {
    Read(json, "address", s.address);
    Read(json, "port", s.port);
    Read(json, "publicHost", s.publicHost);
    Read(json, "encryption", s.encryption);
    Read(json, "cipherFile", s.cipherFile);
    Read(json, "certificateFile", s.certificateFile);
    Read(json, "privateKeyFile", s.privateKeyFile);
    Read(json, "dataDir", s.dataDir);
    Read(json, "maxFrameBytes", s.maxFrameBytes);
    Read(json, "robots", s.lobby.robots);
    if (const auto it = json.find("accounts"); it != json.end()) {
      Read(*it, "startingChips", s.accounts.startingChips);
      Read(*it, "wheelPrizes", s.accounts.wheelPrizes);
      Read(*it, "dayBonusStep", s.accounts.dayBonusStep);
      Read(*it, "xpForWin", s.accounts.xpForWin);
      Read(*it, "xpForGame", s.accounts.xpForGame);
    }
    if (const auto it = json.find("timings"); it != json.end()) {
      auto& t = s.lobby.timings;
      Read(*it, "turnSeconds", t.turnSeconds);
      Read(*it, "turnGraceMs", t.turnGraceMs);
      Read(*it, "roundStartSeconds", t.roundStartSeconds);
      Read(*it, "gatherMs", t.gatherMs);
      Read(*it, "dealMs", t.dealMs);
      Read(*it, "nextRoundSeconds", t.nextRoundSeconds);
      Read(*it, "nextGameSeconds", t.nextGameSeconds);
      Read(*it, "robotFillMs", t.robotFillMs);
      Read(*it, "robotThinkMinMs", t.robotThinkMinMs);
      Read(*it, "robotThinkMaxMs", t.robotThinkMaxMs);
      Read(*it, "lives", t.lives);
      Read(*it, "houseFeePercent", t.houseFeePercent);
    }
    if (const auto it = json.find("tables"); it != json.end()) {
      s.lobby.kinds.clear();
      for (const auto& entry : *it) {
        TableKind kind;
        kind.id = entry.at("id").get<std::string>();
        kind.bootValue = entry.at("bv").get<std::int64_t>();
        Read(entry, "level", kind.level);
        Read(entry, "target", kind.target);
        Read(entry, "seats", kind.seats);
        kind.label = entry.value("txt", kind.target == 0 ? std::string("Quick") : std::to_string(kind.target) + " Points");
        s.lobby.kinds.push_back(kind);
      }
    }
    Read(json, "privateBootValues", s.lobby.privateBootValues);
    Read(json, "privateTargets", s.lobby.privateTargets);
    if (const auto it = json.find("rateLimit"); it != json.end()) {
      Read(*it, "perSecond", s.rateLimit.perSecond);
      Read(*it, "burst", s.rateLimit.burst);
    }
    if (const auto it = json.find("config"); it != json.end() && it->is_object()) s.config = *it;
  } catch (const nlohmann::json::exception& error) {
    throw SettingsError(std::string("bad setting: ") + error.what());
  }
  return s;
}

ServerSettings LoadSettings(const std::string& path) { return SettingsFromJson(ReadJsonFile(path, "settings")); }

CipherKeys LoadCipherFile(const std::string& path) {
  const auto json = ReadJsonFile(path, "cipher");
  if (!json.is_object() || !json.contains("EncKeyString") || !json.contains("EncIvString") ||
      !json["EncKeyString"].is_string() || !json["EncIvString"].is_string()) {
    throw SettingsError("the cipher file " + path + " needs the texts EncKeyString and EncIvString");
  }
  CipherKeys keys{json["EncKeyString"].get<std::string>(), json["EncIvString"].get<std::string>()};
  const auto size = keys.key.size();
  if ((size != 16 && size != 24 && size != 32) || keys.vector.size() != 16) {
    throw SettingsError("the cipher file " + path + " holds a key of the wrong length");
  }
  return keys;
}

}  // namespace corvanta::server
