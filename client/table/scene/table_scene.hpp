#pragma once

#include "client/services/images/img_loader.hpp"
#include "client/session/scene/session_scene.hpp"
#include "engine/gfx/app/graphics.hpp"

namespace corvanta {

class PlayUI;

// Puts the table screen into the one scene beside the session's screens and registers it as
// the screen the table messages go to. Its picture loaders draw on `pictures`.
class TableScene {
public:
    TableScene(SessionScene& scene, engine::gfx::Graphics& graphics, PictureServices pictures);
    ~TableScene();

    PlayUI& play() const { return *play_; }

private:
    SessionScene& scene_;
    PlayUI* play_ = nullptr;
};

}  // namespace corvanta
