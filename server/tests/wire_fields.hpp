#pragma once

// Checks of a message's fields as the client reads them: its field readers give a default for a
// missing key and 0 for an integer written as a decimal, so a renamed field or a changed JSON type
// would go unnoticed on the client.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace corvanta::server::testing {

enum class Kind { Int, Number, Text, Bool, List, Object };

struct Field {
    const char* key;
    Kind kind;
    bool always = true;  // false: checked only when present
};
using Fields = std::vector<Field>;

inline bool Is(const nlohmann::json& value, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return value.is_number_integer();
        case Kind::Number:
            return value.is_number();
        case Kind::Text:
            return value.is_string();
        case Kind::Bool:
            return value.is_boolean();
        case Kind::List:
            return value.is_array();
        case Kind::Object:
            return value.is_object();
    }
    return false;
}

inline void ExpectFields(const nlohmann::json& object, const Fields& fields,
                         const std::string& where) {
    ASSERT_TRUE(object.is_object()) << where;
    for (const Field& field : fields) {
        const auto it = object.find(field.key);
        if (it == object.end()) {
            EXPECT_FALSE(field.always) << where << " lacks \"" << field.key << "\"";
            continue;
        }
        EXPECT_TRUE(Is(*it, field.kind)) << where << " \"" << field.key << "\" is " << it->dump();
    }
}

inline void ExpectEach(const nlohmann::json& list, const Fields& fields, const std::string& where) {
    ASSERT_TRUE(list.is_array()) << where;
    for (const nlohmann::json& element : list) ExpectFields(element, fields, where);
}

}  // namespace corvanta::server::testing
