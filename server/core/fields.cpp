/*
 * Reads typed fields out of a request's JSON object. The optional readers answer a missing field
 * and one of the wrong type alike, with nullopt; the Require forms turn that into a
 * RequestRefused, which Router::Dispatch sends back as an error with the given text.
 */
#include "server/core/fields.hpp"

#include <cmath>

#include "server/core/router.hpp"

namespace corvanta::server {

std::optional<std::int64_t> WholeNumber(const nlohmann::json& data, std::string_view key) {
    const auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // Within 1e15 a double holds whole numbers exactly and the cast below stays in range:
        // 100.0 becomes 100, while 100.5 and 1e30 give nullopt.
        if (!std::isfinite(value) || std::floor(value) != value || std::fabs(value) > 1e15)
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

std::optional<std::string> Text(const nlohmann::json& data, std::string_view key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::int64_t RequireWholeNumber(const nlohmann::json& data, std::string_view key,
                                std::string_view message) {
    const auto value = WholeNumber(data, key);
    if (!value) throw RequestRefused{std::string(message)};
    return *value;
}

std::string RequireText(const nlohmann::json& data, std::string_view key,
                        std::string_view message) {
    auto value = Text(data, key);
    if (!value) throw RequestRefused{std::string(message)};
    return *value;
}

}  // namespace corvanta::server
