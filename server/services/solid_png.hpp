#pragma once

#include <cstdint>
#include <string>

namespace corvanta::server {

// A square PNG of one colour, for the stand-in catalogue's game icons.
std::string SolidPng(int size, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace corvanta::server
