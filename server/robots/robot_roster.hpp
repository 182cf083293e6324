#pragma once

#include <array>
#include <string_view>

namespace corvanta::server {

// The client ships one picture per robot name ("Robot/r1".."Robot/r8"); the two lists pair up.
inline constexpr std::array<std::string_view, 8> kRobotPictures = {"r1", "r2", "r3", "r4",
                                                                   "r5", "r6", "r7", "r8"};
inline constexpr std::array<std::string_view, 8> kRobotNames = {"Aarav", "Bella", "Chen",  "Dmitri",
                                                                "Esme",  "Farid", "Greta", "Hiro"};
// The name and picture a seat shows once a computer player has taken it over.
inline constexpr std::string_view kComputerName = "Computer";
inline constexpr std::string_view kComputerPicture = "computer";

}  // namespace corvanta::server
