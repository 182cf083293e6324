/*
 * Checks the texture cache, audio sources and the synthesiser. The cache tests put EndFrame or
 * Step between lookups, because releasing an entry or making a sized copy depends on frames
 * passed, and they tell cached results apart by texture, size and pixels. The audio tests run
 * either in a headless scene, where sound is off and calls must do nothing, or in a fixture on
 * SDL's dummy driver, which skips its tests when no device opens. The synthesiser is tested
 * directly on the samples it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/gfx/audio/synth.hpp"
#include "engine/gfx/render/texture_cache.hpp"
#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/audio_source.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace engine::gfx {
namespace {

SpriteRef Sprite(int w, int h) {
    SurfacePtr surface = MakeSurface(w, h);
    // Alpha 255 over the whole surface is what the check for an opaque picture relies on.
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    return MakeSprite("Test/s", std::move(surface));
}

TEST(TextureCacheTest, ReusesTexturesAndReleasesIdleOnes) {
    HeadlessScene scene;
    TextureCache& cache = scene.graphics().textures();
    const CachedTexture a = cache.Text("Hello", TextStyle{}, 0);
    EXPECT_EQ(cache.Text("Hello", TextStyle{}, 0).texture, a.texture);
    TextStyle red;
    red.color = Color{255, 0, 0, 255};
    EXPECT_NE(cache.Text("Hello", red, 0).texture, a.texture);
    EXPECT_EQ(cache.TextEntries(), 2u);
    // Neither text is asked for during these 400 frames, so both go idle and the count falls from
    // 2 to 0.
    for (int i = 0; i < 400; ++i) cache.EndFrame();
    EXPECT_EQ(cache.TextEntries(), 0u);
}

TEST(TextureCacheTest, TextPreferredSizeFollowsTheNodeWidth) {
    HeadlessScene scene;
    Node& bubble = scene.root().AddChild("bubble");
    bubble.SetSize({1000, 40});
    auto& text = bubble.AddComponent<Text>("Good game, well played everyone", TextStyle{});
    const Vec2 wide = text.PreferredSize(scene.graphics().textures());
    bubble.SetSize({150, 40});
    const Vec2 narrow = text.PreferredSize(scene.graphics().textures());
    EXPECT_LE(narrow.x, 150);
    // More than twice the height shows that the text wrapped into several lines at 150, not that
    // it was merely cut to fit.
    EXPECT_GT(narrow.y, wide.y * 2);
}

TEST(TextureCacheTest, OpaquePicturesAndSizedCopies) {
    HeadlessScene scene;
    TextureCache& cache = scene.graphics().textures();
    SpriteRef sprite = Sprite(40, 20);
    const CachedTexture full = cache.Picture(sprite);
    EXPECT_TRUE(full.opaque);
    EXPECT_EQ(full.width, 40);
    // Half the sprite's 40 x 20 size, so a sized copy can be told from the full picture by its
    // width and height.
    const Quad half = MapBox(Affine{}, Box{10, 10, 20, 10});
    // A size seen in one frame only is drawn from the full picture (a card turning changes
    // its width every frame); seen in the next frame too, it gets its copy.
    EXPECT_EQ(cache.PictureFor(sprite, half).texture, full.texture);
    cache.EndFrame();
    const CachedTexture sized = cache.PictureFor(sprite, half);
    EXPECT_EQ(sized.width, 20);
    EXPECT_EQ(sized.height, 10);
    EXPECT_EQ(cache.PictureFor(sprite, half).texture, sized.texture);
    // The width is 21, 22, 23 and 24 in turn, so no size is seen in two frames running and each
    // lookup gets the full picture.
    for (float w = 21; w < 25; ++w) {
        EXPECT_EQ(cache.PictureFor(sprite, MapBox(Affine{}, Box{10, 10, w, 10})).texture,
                  full.texture)
            << w;
        cache.EndFrame();
    }
    // The same 20 x 10 box that got a copy above; turned by 30 degrees it must not be given that
    // copy.
    const Quad turned = MapBox(Affine::RotateDegrees(30), Box{10, 10, 20, 10});
    EXPECT_EQ(cache.PictureFor(sprite, turned).texture, full.texture)
        << "turned quads use the full picture";
}

// A 30 x 30 panel whose 10-texel corners, edges and middle are flat colours of their own, so a
// cell drawn from the wrong texels or to the wrong pixels shows in many pixels.
SpriteRef Panel() {
    SurfacePtr surface = MakeSurface(30, 30);
    // The middle cell has alpha 160 where the others are solid, so blending with what lies behind
    // is compared too.
    const Color colours[3][3] = {{{200, 30, 30, 255}, {30, 200, 30, 255}, {200, 200, 30, 255}},
                                 {{30, 30, 200, 255}, {240, 240, 240, 160}, {200, 30, 200, 255}},
                                 {{30, 200, 200, 255}, {120, 60, 20, 255}, {90, 90, 90, 255}}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Color c = colours[row][col];
            // The 10-pixel cells match the borders passed to MakeSprite below, so each colour
            // fills exactly one cell of the 9-slice.
            const SDL_Rect cell{col * 10, row * 10, 10, 10};
            SDL_FillRect(surface.get(), &cell, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        }
    }
    return MakeSprite("Test/panel", std::move(surface), Borders{10, 10, 10, 10});
}

// The software renderer draws a panel, a scaled picture and a tinted one from copies made
// at their pixel size from the second frame on: they must look as the first frame's drawing
// did (9-slice triangles, scaled and colour-modulated blits), edges of the cells aside.
TEST(TextureCacheTest, SoftwareCopiesLookLikeWhatTheyStandFor) {
    HeadlessScene scene;
    Node& back = scene.root().AddChild("back");
    back.SetSize({1280, 720});
    // An opaque backdrop over the whole canvas gives the translucent tints and the panel's middle
    // a fixed colour to blend with.
    back.AddComponent<Image>().SetColor({40, 80, 60, 255});
    const SpriteRef panel = Panel();
    const SpriteRef picture = Panel();
    struct Shown {
        const char* what;
        SpriteRef sprite;
        ImageType type;
        Vec2 size;
        Color tint;
    };
    const Shown shown[] = {
        {"panel stretched", panel, ImageType::Sliced, {173, 61}, {}},
        {"panel squeezed below its borders", panel, ImageType::Sliced, {14, 90}, {}},
        {"tinted panel", panel, ImageType::Sliced, {120, 120}, {255, 128, 64, 200}},
        {"picture at its size, tinted", picture, ImageType::Simple, {30, 30}, {100, 200, 255, 255}},
        {"picture scaled and tinted", picture, ImageType::Simple, {97, 45}, {255, 255, 255, 128}},
    };
    std::vector<Box> boxes;
    // Left edge of the next item, measured from the canvas centre. The first box starts at 640 -
    // 560 = 80 and is 173 wide; with the gap of 40 the second starts at 293.
    float x = -560;
    for (const Shown& s : shown) {
        Node& n = scene.root().AddChild(s.what);
        n.SetSize(s.size);
        // The position is that of the node's centre, hence half the width on top of the left edge.
        n.SetLocalPosition({x + s.size.x / 2, 0, 0});
        auto& image = n.AddComponent<Image>(s.sprite, s.type);
        image.SetColor(s.tint);
        boxes.push_back({640 + x, 360 - s.size.y / 2, s.size.x, s.size.y});
        x += s.size.x + 40;
    }
    scene.Step();
    // Read back before any further frame, so this picture can serve as the reference for the later
    // one.
    const SurfacePtr drawn = scene.Frame();
    scene.Step(2);
    const SurfacePtr copied = scene.Frame();
    EXPECT_TRUE(scene.graphics()
                    .textures()
                    .PictureFor(picture, MapBox(Affine{}, {0, 0, 97, 45}), shown[4].tint)
                    .tinted)
        << "the scaled picture is drawn from its copy by now";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        long differ = 0;
        for (int py = static_cast<int>(b.y); py < static_cast<int>(b.Bottom()); ++py) {
            for (int px = static_cast<int>(b.x); px < static_cast<int>(b.Right()); ++px) {
                const Color a = ColorAt(*drawn, px, py), c = ColorAt(*copied, px, py);
                // The worst channel decides, so a shift in one colour alone is not averaged away.
                const int most =
                    std::max({std::abs(a.r - c.r), std::abs(a.g - c.g), std::abs(a.b - c.b)});
                if (most > 12) ++differ;
            }
        }
        // Filtering differs along the cells' edges only: a line or two of pixels each.
        const double edges = 3.0 * (b.w + b.h) * 2;
        // For the 120 x 120 panel the allowance is 3 * 240 * 2 = 1440 of its 14400 pixels. A wrong
        // 100 x 100 middle cell would go far past that.
        EXPECT_LT(differ, edges) << shown[i].what;
    }
}

// HeadlessScene turns audio off, which stands for a machine without sound: FromSamples gives null,
// and a source without a clip must accept the calls below without ever reporting that it plays.
TEST(AudioTest, WithoutADeviceEverythingIsSilentAndSafe) {
    HeadlessScene scene;
    Audio& audio = scene.graphics().audio();
    EXPECT_FALSE(audio.Available());
    const std::int16_t samples[] = {0, 1000, -1000, 0};
    EXPECT_EQ(audio.FromSamples(samples, 22050), nullptr);
    auto& source =
        scene.root().AddChild("sound").AddComponent<AudioSource>(scene.graphics().audioRef());
    source.SetLoop(true);
    source.SetMute(true);
    source.SetPitch(1.5f);
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    scene.Step();
    source.Stop();
}

TEST(SynthTest, VoicesStartAndEndQuietAndMixTheSameEveryRun) {
    const auto make = [] {
        SynthMix mix(0.3);
        mix.Tone(0, 0.2, 440, 880, 0.5f, 5);
        mix.Noise(0.1, 0.2, 0.5f, 10, 0.3f);
        return mix.Finish();
    };
    const std::vector<std::int16_t> samples = make();
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(0.3 * kSynthRate));
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "audible";
    // 500 is about 1.5 percent of the 16-bit range, so the wave starts and ends close to silence.
    EXPECT_LT(std::abs(samples.front()), 500) << "no click at the start";
    EXPECT_LT(std::abs(samples.back()), 500) << "no click at the end";
    // A second mix is built from nothing here, so equality also shows that no state carries over
    // from one mix to the next.
    EXPECT_EQ(make(), samples) << "the noise generator is fixed";
}

TEST(SynthTest, LoudMixesClipInsteadOfWrapping) {
    SynthMix mix(0.1);
    // Four identical tones line up and add to each other, far past what 16 bits can hold.
    for (int i = 0; i < 4; ++i) mix.Tone(0, 0.1, 100, 100, 0.9f, 0);
    int peak = 0;
    for (std::int16_t s : mix.Finish()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The limit sits a little below the 16-bit maximum of 32767. A wrapped sum would be unlikely
    // to peak at exactly this value.
    EXPECT_EQ(peak, 32000);
}

// SDL's dummy driver mixes into nothing, so these run without sound hardware.
class AudioDevice : public testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the driver's name from the environment, so it is set before Audio opens the
        // device; the 1 replaces a value already there.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_shared<Audio>(true);
        if (!audio->Available()) GTEST_SKIP() << "no dummy audio driver";
    }
    std::shared_ptr<Audio> audio;
};

TEST_F(AudioDevice, SamplesBecomeAClipAndPitchResamples) {
    std::vector<std::int16_t> tone(2205);
    // A sawtooth from -15000 to 14400 that repeats every 50 samples, which is 441 Hz at 22050
    // samples a second.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>((i % 50) * 600 - 15000);
    const AudioClip clip = audio->FromSamples(tone, 22050);
    ASSERT_NE(clip, nullptr);
    // alen counts bytes, so the input is 2205 * 2 = 4410 of them.
    EXPECT_GT(clip->alen, tone.size() * 2) << "converted up to the device rate and channels";
    const AudioClip higher = audio->Pitched(clip, 2.f);
    ASSERT_NE(higher, nullptr);
    // Twice the pitch plays in half the time, so half the bytes; 8 bytes of slack allow for
    // rounding to whole samples.
    EXPECT_NEAR(static_cast<double>(higher->alen), clip->alen / 2.0, 8);
    EXPECT_EQ(audio->Pitched(clip, 2.f), higher) << "made once per pitch";
    // Pitch 1 changes nothing, so the clip itself comes back.
    EXPECT_EQ(audio->Pitched(clip, 1.f), clip);
}

TEST_F(AudioDevice, LoopingMutedSourceKeepsPlayingUntilStopped) {
    HeadlessScene scene;
    // 441 samples at 44100 a second last 10 ms, so looping is what keeps this clip going.
    std::vector<std::int16_t> tick(441, 8000);
    // The source is given the fixture's device, since the scene's own audio is off.
    auto& source = scene.root().AddChild("tick").AddComponent<AudioSource>(audio);
    source.SetClip(audio->FromSamples(tick, 44100));
    source.SetLoop(true);
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.SetPitch(1.5f);  // restarts at the new pitch
    EXPECT_TRUE(source.isPlaying());
    source.node().SetActive(false);  // a disabled source falls silent
    EXPECT_FALSE(source.isPlaying());
    source.node().SetActive(true);
    // Started again so that something is playing when the device goes away.
    source.Play();
    audio.reset();  // the device goes first, as at shutdown: the source is quiet, not dangling
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
}

}  // namespace
}  // namespace engine::gfx
