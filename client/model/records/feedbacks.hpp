#pragma once

#include <cstdint>
#include <string>

#include "client/model/json/field_readers.hpp"

namespace corvanta {

// One message of the support conversation.
struct Feedbacks {
    std::string message;
    std::string cd;
    bool me = false;

    static Feedbacks FromJson(const Json& element);
};

// One gift of the gift catalogue; its picture is "Gift/<id>" in the generated art.
struct GiftVo {
    std::int32_t id = 0;
    std::int32_t price = 0;
};

// One promoted game of the more-games catalogue.
struct MoreGames {
    std::string Appname;
    std::string keyword;
    std::string AppIconUrl;
    std::string AppUrl;
    std::string bundleName;

    static MoreGames FromJson(const Json& element);
};

}  // namespace corvanta
