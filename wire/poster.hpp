#pragma once

#include <functional>

namespace wire {

// Hands a piece of work to the thread that owns the caller's state (the game's main-thread
// queue, the server's logic thread). Every result of this library reaches its caller this way.
using Poster = std::function<void(std::function<void()>)>;

}  // namespace wire
