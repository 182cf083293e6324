#pragma once

#include <string>

namespace corvanta {

// Chip amounts for display: 1,234 / 2.5M / 123.5M / 1.5B / 12.3B.
std::string FormatNumber(double value);

// `value` rounded half away from zero to `decimals` places, trailing zeros dropped.
std::string FormatDecimals(double value, int decimals);

// Whole number with "," group separators.
std::string FormatGrouped(double value);

}  // namespace corvanta
