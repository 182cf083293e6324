/*
 * Turns the server's list of table kinds into records, one per array element and in the same
 * order; input that is no array gives an empty list.
 */
#include "client/model/records/table_details.hpp"

namespace corvanta {

TableDetails TableDetails::FromJson(const Json& element) {
    TableDetails t;
    t.id_ = STRING_ParseAndGetValue(element, "_id");
    // Read as a whole number, unlike the `bv` of GameTable: a value such as 2.5 does not parse and
    // gives 0.
    t.bv = INT_ParseAndGetValue(element, "bv", 0);
    t.lvc = INT_ParseAndGetValue(element, "lvc", 0);
    t.target = INT_ParseAndGetValue(element, "target", 0);
    t.txt = STRING_ParseAndGetValue(element, "txt");
    return t;
}

std::vector<TableDetails> TableDetails::ListFromJson(const Json& array) {
    std::vector<TableDetails> list;
    if (!array.is_array()) return list;
    // An element that is no object still adds a record, holding only the defaults.
    for (const Json& element : array) list.push_back(FromJson(element));
    return list;
}

}  // namespace corvanta
