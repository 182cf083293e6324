#pragma once

#include <array>
#include <string_view>
#include <vector>

// The rules as the development server plays them, one page each.
namespace corvanta::help_pages {

struct Page {
    std::string_view title;
    std::string_view body;
    // Card pictures shown under the text, one row per meld ("Cards/k-5", "Cards/j").
    std::vector<std::vector<std::string_view>> examples;
};

const std::array<Page, 5>& Pages();

}  // namespace corvanta::help_pages
