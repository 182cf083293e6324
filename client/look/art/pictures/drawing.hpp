#pragma once

#include "engine/art/paint/canvas.hpp"
#include "engine/art/paint/shape.hpp"
#include "engine/art/paint/text.hpp"
#include "engine/art/picture.hpp"

// The engine's drawing machinery, named once for the picture families (included only by
// their own files, never by a public header of the look).
namespace corvanta::art {

using namespace engine::art;
using engine::Vec2;

}  // namespace corvanta::art
