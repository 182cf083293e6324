#include "client/app/device_adapter.hpp"

#include <SDL.h>

namespace corvanta {

// The frame loop ends on the same event a closed window sends.
void DeviceAdapter::Quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace corvanta
