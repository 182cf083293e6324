/*
 * Reads support messages and promoted games from JSON elements, cleaning the games' addresses and
 * cutting a bundle name out of the link.
 */
#include "client/model/records/feedbacks.hpp"

#include <algorithm>

namespace corvanta {
namespace {

std::string WithoutBackslashes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
    return text;
}

}  // namespace

Feedbacks Feedbacks::FromJson(const Json& element) {
    Feedbacks f;
    f.message = STRING_ParseAndGetValue(element, "message");
    f.cd = STRING_ParseAndGetValue(element, "cd");
    // Comparing the quote-trimmed text accepts both the literal true and the string "true";
    // BOOL_ParseAndGetValue would take only the literal.
    f.me = STRING_ParseAndGetValue(element, "me") == "true";
    return f;
}

MoreGames MoreGames::FromJson(const Json& element) {
    MoreGames g;
    g.keyword = STRING_ParseAndGetValue(element, "keyword");
    g.Appname = STRING_ParseAndGetValue(element, "name");
    g.AppIconUrl = WithoutBackslashes(STRING_ParseAndGetValue(element, "icon"));
    g.AppUrl = WithoutBackslashes(STRING_ParseAndGetValue(element, "link"));
    // The name is taken only when the link holds exactly one '=': "app?id=abc" gives "abc", while
    // "app?id=abc&x=1" leaves it empty.
    const auto first = g.AppUrl.find('=');
    if (first != std::string::npos && g.AppUrl.find('=', first + 1) == std::string::npos) {
        g.bundleName = g.AppUrl.substr(first + 1);
    }
    return g;
}

}  // namespace corvanta
