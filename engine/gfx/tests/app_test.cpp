#include "engine/gfx/app/app.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine::gfx {
namespace {

// What a binary keeps for its run: it notes, as it goes, whether its scene is still there.
class Kept : public RunningApp {
  public:
    Kept(Handle<Node> scene, std::optional<bool>& sceneAtExit, int code)
        : scene_(std::move(scene)), sceneAtExit_(sceneAtExit), code_(code) {}
    ~Kept() override { sceneAtExit_ = static_cast<bool>(scene_); }
    int ExitCode(int status) const override { return code_ < 0 ? status : code_; }

  private:
    Handle<Node> scene_;
    std::optional<bool>& sceneAtExit_;
    int code_;
};

int RunHeadless(const SceneBuilder& build) {
    const char* const argv[] = {"app", "--headless", "--mute"};
    return RunApp(
        3, argv, {"app", {}, {}},
        [](const Settings&, const std::filesystem::path&) {
            return std::optional<std::vector<SpriteRef>>(std::in_place);
        },
        build);
}

// The app goes after the last frame and before the engine, whose scene it may still use; its
// exit code is the run's.
TEST(RunApp, WhatTheRunKeepsGoesBeforeTheEngineAndNamesTheExitCode) {
    struct Case {
        int code;
        int expected;
    };
    for (const Case c : {Case{-1, 0}, Case{3, 3}}) {
        std::optional<bool> sceneAtExit;
        const int status = RunHeadless([&](AppContext& context) -> std::unique_ptr<RunningApp> {
            Node& scene = context.engine.root().AddChild("scene");
            context.graphics.RequestQuit();  // no frame needed
            return std::make_unique<Kept>(Handle<Node>(scene), sceneAtExit, c.code);
        });
        EXPECT_EQ(status, c.expected);
        EXPECT_EQ(sceneAtExit, std::optional<bool>(true));
    }
    EXPECT_EQ(RunHeadless([](AppContext&) { return std::unique_ptr<RunningApp>(); }), 2)
        << "a scene that cannot start";
}

}  // namespace
}  // namespace engine::gfx
