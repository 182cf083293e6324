/*
 * Hands the loaders a callback for the base address instead of a string fixed at start.
 */
#include "client/app/scene_pictures.hpp"

namespace corvanta {

PictureServices ScenePictures(const engine::gfx::Pictures& pictures, HttpPort& http,
                              const SocketHandler& link) {
    return PictureServices{pictures, http, [&link] { return link.getBaseUrl(); }, DecodePicture};
}

}  // namespace corvanta
