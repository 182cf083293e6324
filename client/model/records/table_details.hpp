#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/model/json/field_readers.hpp"

namespace corvanta {

// One classic table kind of the dashboard's list ("TL").
struct TableDetails {
    std::string id_;  // "_id"
    std::int32_t bv = 0;
    std::int32_t lvc = 0;
    std::int32_t target = 0;
    std::string txt;

    static TableDetails FromJson(const Json& element);
    static std::vector<TableDetails> ListFromJson(const Json& array);
};

}  // namespace corvanta
