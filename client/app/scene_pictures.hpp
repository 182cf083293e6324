#pragma once

#include "client/net/link/socket_handler.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

// What the scene's picture loaders draw on: the generated pictures, the app's HTTP client, the
// base address of the server the link talks to (read at each load, so a changed choice is
// followed) and the decoder for downloaded PNG and JPEG bytes. `link` must outlive the loaders.
PictureServices ScenePictures(const engine::gfx::Pictures& pictures, HttpPort& http,
                              const SocketHandler& link);

}  // namespace corvanta
