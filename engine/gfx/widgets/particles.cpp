/*
 * Simulates and draws short-lived sprites that all belong to one node. Emit adds particles with
 * randomised settings, Update moves and ages them and removes the expired, and Draw places each
 * one relative to the node's pivot. Positions are kept with y up and flipped only when drawing.
 */
#include "engine/gfx/widgets/particles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/render/texture_cache.hpp"

namespace engine::gfx {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.f;
}

// Raycasts are switched off so the effect does not take presses meant for widgets. The same seed
// gives the same random sequence.
Particles::Particles(SpriteRef sprite, unsigned seed) : sprite_(std::move(sprite)), random_(seed) {
    SetRaycastTarget(false);
}

void Particles::Emit(int count, const EmitSettings& s) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < count; ++i) {
        const float speed = s.minSpeed + (s.maxSpeed - s.minSpeed) * unit(random_);
        const float angle = (s.minAngle + (s.maxAngle - s.minAngle) * unit(random_)) * kDegrees;
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Lifetimes fall between 75% and 100% of the setting, so 2 becomes 1.5 to 2 and a burst
        // does not vanish all at once.
        p.lifetime = s.lifetime * (0.75f + 0.25f * unit(random_));
        p.size = s.size * (0.7f + 0.3f * unit(random_));
        // Maps 0..1 to -1..1, so particles turn either way: a spin of 90 gives -90 to 90 degrees
        // per second.
        p.spin = s.spin * (unit(random_) * 2 - 1);
        p.gravity = s.gravity;
        particles_.push_back(p);
    }
    if (count > 0) SceneChanged();
}

void Particles::Update() {
    // Skipped frames add up here and the next step uses their whole time, so a lower step rate
    // does not slow the motion. At 30 steps a second the threshold is 0.03 s, which two frames of
    // 1/60 s pass. A rate of 0 steps every frame.
    pending_ += time().deltaTime;
    // A little under the step, so a frame rate of twice the step rate steps every other frame.
    if (stepRate_ > 0 && pending_ < 0.9 / stepRate_) return;
    const float dt = static_cast<float>(pending_);
    pending_ = 0;
    // Marked before the expired are removed, so the step that removes the last particle also
    // redraws and clears it from the screen.
    if (!particles_.empty()) SceneChanged();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move below already includes this step's
        // gravity.
        p.velocity.y -= p.gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void Particles::Draw(const DrawContext& context) {
    if (particles_.empty()) return;
    const CachedTexture texture = context.textures.Picture(sprite_);
    const Color base = Tint(context);
    const Rect local = node().localRect();
    const Vec2 pivot{local.x + local.w * node().pivot().x, local.y + local.h * node().pivot().y};
    for (const Particle& p : particles_) {
        const Color tint = base.WithAlpha(1.f - p.age / p.lifetime);  // fades out over its life
        if (tint.a == 0) continue;
        // Own space is y up; the draw map expects y down.
        const Affine place = context.toCanvas *
                             Affine::Translate(pivot.x + p.position.x, -(pivot.y + p.position.y)) *
                             Affine::RotateDegrees(p.angle);
        // Centred on the origin, so the rotation, which applies before the translation, turns the
        // particle about its own middle.
        const Box box{-p.size / 2, -p.size / 2, p.size, p.size};
        if (texture.texture) {
            context.renderer.DrawTexture(texture.texture, {0, 0, texture.width, texture.height},
                                         MapBox(place, box), tint);
        } else {
            context.renderer.FillQuad(MapBox(place, box), tint);
        }
    }
}

}  // namespace engine::gfx
