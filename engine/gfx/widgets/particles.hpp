#pragma once

#include <random>
#include <vector>

#include "engine/core/vec.hpp"
#include "engine/gfx/pictures/sprite.hpp"
#include "engine/gfx/scene/graphic.hpp"

namespace engine::gfx {

// How a burst leaves the node's pivot: speeds in units per second, angles in degrees
// (0 = right, 90 = up), gravity pulls down in units per second squared.
struct EmitSettings {
    float minSpeed = 200, maxSpeed = 400;
    float minAngle = 0, maxAngle = 360;
    float gravity = 600;
    float lifetime = 1.2f;
    float size = 24;
    float spin = 180;  // degrees per second, either way
};

// Sprites flung out in bursts that fall and fade over their lifetime (chips, stars, confetti).
// Not a ray target. Randomness comes from a seeded generator, so a run repeats exactly.
class Particles : public Graphic {
  public:
    explicit Particles(SpriteRef sprite = nullptr, unsigned seed = 7);

    void SetSprite(SpriteRef sprite) { Assign(sprite_, sprite); }
    void Emit(int count, const EmitSettings& settings);
    std::size_t alive() const { return particles_.size(); }
    // Moves the sprites on only `rate` times a second (0: every frame). A slow drift looks the
    // same at 30 and needs half the frames drawn, which an idle screen's sparks should cost.
    void SetStepRate(double rate) { stepRate_ = rate; }
    void Clear() {
        if (particles_.empty()) return;
        particles_.clear();
        SceneChanged();
    }

    void Draw(const DrawContext& context) override;

  protected:
    void Update() override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 1, angle = 0, spin = 0, gravity = 0;
    };

    SpriteRef sprite_;
    std::minstd_rand random_;
    std::vector<Particle> particles_;
    double stepRate_ = 0;
    double pending_ = 0;  // time not yet stepped
};

}  // namespace engine::gfx
