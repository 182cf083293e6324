#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::server {

// Request field readers. Clients send some whole numbers as JSON integers and others as decimals
// ("bv": 100 or 100.0), so a number field accepts either when its value is whole.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& data, std::string_view key);
std::optional<std::string> Text(const nlohmann::json& data, std::string_view key);

// The field or a RequestRefused with `message`.
std::int64_t RequireWholeNumber(const nlohmann::json& data, std::string_view key,
                                std::string_view message);
std::string RequireText(const nlohmann::json& data, std::string_view key, std::string_view message);

}  // namespace corvanta::server
