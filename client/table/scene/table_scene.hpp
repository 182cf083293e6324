#pragma once

#include "client/net/link/http_port.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta {

class PlayUI;

// Puts the table screen into the one scene beside the session's screens and registers it as
// the screen the table messages go to.
class TableScene {
public:
    TableScene(SessionScene& scene, engine::gfx::Graphics& graphics, HttpPort& http);
    ~TableScene();

    PlayUI& play() const { return *play_; }

private:
    SessionScene& scene_;
    PlayUI* play_ = nullptr;
};

}  // namespace corvanta
