#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/model/json/field_readers.hpp"
#include "client/model/records/table_details.hpp"
#include "client/model/text/date_time.hpp"

namespace corvanta {

inline constexpr const char* kDefaultMaintenanceMessage = "We are under maintanance!";

// The server configuration from "chooseServer". Connection keys sit at the top level of the
// reply, everything else inside its "config" object.
struct Config {
    std::string host;
    std::string port;
    std::string proto;
    std::int32_t STT = 0;
    std::int32_t RST = 0;
    std::int32_t GAV = 0;
    std::int32_t GIV = 0;
    bool AFDNV = false;
    bool IFDNV = false;
    std::int32_t NRT = 0;
    bool FRONTEND_LOG = false;
    std::int32_t IA = 0;
    std::int32_t RA = 0;
    std::int32_t winnerDeclare = 0;
    bool CTRV = false;
    std::int32_t CTRVP = 0;
    bool isRoundOnlyAdmob = false;
    bool isWdOnlyAdmob = false;
    bool nativeAds = false;
    bool openAppAds = false;
    std::string BACKGROUND_IMG;
    std::string PLAYING_IMG;
    std::string facebookURL;
    std::int32_t finishTimer = 0;
    std::int32_t declareTimer = 0;
    bool MM = false;
    bool MMSFLAG = false;
    DateTime MMSD{};
    DateTime MMED{};
    std::string MMMSG;
    std::string gameRulelink;
    std::vector<TableDetails> tableLists_;  // "_tableLists", filled by "TL"
    std::vector<double> PRIVATE_BV{100};
    std::vector<std::string> facebookPermissions{"public_profile", "email"};
    std::vector<double> DAILY_BONUS{500, 1000, 2500, 1500, 1400, 200, 500, 1200};
    std::vector<double> PRIVATE_TG{0, 100, 200, 300};

    // The versions stand in for "GAV"/"GIV" when the server leaves them out.
    struct BuildVersions {
        std::int32_t android = 0;
        std::int32_t ios = 0;
    };

    // True when `reply` can be applied: an object with an object "config".
    static bool IsApplicable(const Json& reply);
    static Config FromJson(const Json& reply, BuildVersions versions, DateTime now);

    // Maintenance keys, from "config" or from the data of a pushed maintenance change: "MM" and
    // "MMSFLAG" keep the values held when absent, dates default to `now`.
    void updateMMConfig(const Json& obj, DateTime now);
};

// A date field: `now` when absent, the earliest date when unparsable.
DateTime GetParsingDate(const Json& obj, std::string_view key, DateTime now);

}  // namespace corvanta
