/*
 * Turns chip amounts into short display text. FormatNumber() picks the unit and precision by size,
 * then leaves rounding and trimming to FormatDecimals(), or the comma groups to FormatGrouped()
 * for amounts below a million.
 */
#include "client/model/text/format_number.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace corvanta {

std::string FormatDecimals(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text(buffer);
    // Zeros are trimmed only behind a decimal point; without this check "100" would shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.001 at two decimals prints as "-0.00" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string FormatGrouped(double value) {
    const double rounded = std::round(value);
    char buffer[64];
    // The sign is left out here so that it is not counted as a digit when grouping.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
    std::string digits(buffer);
    std::string grouped;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in "1234" that
        // is before the 2.
        if (i > 0 && (count - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return (rounded < 0 ? "-" : "") + grouped;
}

std::string FormatNumber(double value) {
    // The thresholds must stay in descending order, since the first match wins. Negative amounts
    // match none and are printed in full with commas.
    if (value >= 10'000'000'000.0) return FormatDecimals(value / 1e9, 1) + "B";
    if (value >= 1'000'000'000.0) return FormatDecimals(value / 1e9, 2) + "B";
    if (value >= 100'000'000.0) return FormatDecimals(value / 1e6, 1) + "M";
    if (value >= 1'000'000.0) return FormatDecimals(value / 1e6, 2) + "M";
    return FormatGrouped(value);
}

}  // namespace corvanta
