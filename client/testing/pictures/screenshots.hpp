#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gfx/app/graphics.hpp"

namespace corvanta::testing {

// The build's screenshots/ folder, which `./corvanta gallery` gathers.
std::filesystem::path ScreenshotFolder();

// Draws the scene as it stands and writes it as <ScreenshotFolder>/<name>.png.
::testing::AssertionResult Shoot(engine::gfx::Graphics& graphics, const std::string& name);

// Shoot, then compares the frame, shrunk to an eighth of its size, with the stored reference
// picture of that name in client/testing/pictures/reference/: it fails when more than a few of
// its pixels are off by more than a small tolerance (a screen missing, moved or drawn blank),
// and writes what it saw next to the screenshot (mismatch/<name>.png) to be looked at. With
// CORVANTA_UPDATE_PICTURES=1 in the environment it stores the frame as the reference instead.
::testing::AssertionResult ShootAndCompare(engine::gfx::Graphics& graphics,
                                           const std::string& name);

}  // namespace corvanta::testing
