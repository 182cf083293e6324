#pragma once

#include <string>

namespace corvanta::server {

// The rules of this game as a self-contained HTML page.
std::string RulesPage();

}  // namespace corvanta::server
