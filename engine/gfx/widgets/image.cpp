/*
 * Draws a picture or plain colour in one of several ways, chosen by type, fill method and whether
 * the picture has borders. Simple pictures and colours are drawn as one quad, while fills and
 * sliced panels build a mesh first. Draw also records the radial fill it showed, which
 * SetFillAmount uses to decide whether a redraw is needed.
 */
#include "engine/gfx/widgets/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/node.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/render/texture_cache.hpp"

namespace engine::gfx {

namespace {

// Shrinks one side to match the aspect and centres the result: a 200 by 100 box with aspect 1
// becomes 100 by 100, moved right by 50. The first test also keeps zero out of the divisions.
Box FitInside(const Box& box, float aspect) {
    if (aspect <= 0 || box.Empty()) return box;
    if (box.w / box.h > aspect) {
        const float w = box.h * aspect;
        return {box.x + (box.w - w) / 2, box.y, w, box.h};
    }
    const float h = box.w / aspect;
    return {box.x, box.y + (box.h - h) / 2, box.w, h};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    const float clamped = amount < 0 ? 0.f : (amount > 1 ? 1.f : amount);
    if (clamped == fillAmount_) return;
    // Compares with the amount last drawn, not last set, so small changes add up until they show.
    // With 60 steps drawn at 0.5, 0.505 still rounds to step 30 and is skipped, while 0.51 rounds
    // to 31 and redraws.
    const bool sameStep =
        type_ == ImageType::Filled && fillMethod_ == FillMethod::Radial360 && drawnFillSteps_ > 0 &&
        std::round(clamped * drawnFillSteps_) == std::round(drawnFill_ * drawnFillSteps_);
    fillAmount_ = clamped;
    if (!sameStep) SceneChanged();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // A picture 200 pixels wide at 100 pixels per unit makes the node 2 units wide.
    node().SetSize(
        {sprite_->Width() / sprite_->pixelsPerUnit, sprite_->Height() / sprite_->pixelsPerUnit});
}

void Image::Draw(const DrawContext& context) {
    const Color tint = Tint(context);
    if (tint.a == 0) return;
    const CachedTexture texture = context.textures.Picture(sprite_);
    Box box = context.box;
    // Sliced pictures are left out because their borders let them stretch to the whole box.
    if (preserveAspect_ && texture.texture && type_ != ImageType::Sliced) {
        box =
            FitInside(box, static_cast<float>(texture.width) / static_cast<float>(texture.height));
    }
    Mesh& mesh = context.scratch;
    if (type_ == ImageType::Filled) {
        if (fillMethod_ == FillMethod::Radial360) {
            drawnFill_ = fillAmount_;
            drawnFillSteps_ = RadialFillSteps(context.toCanvas, box);
            AppendRadialFill(mesh, context.toCanvas, box, UvBox{}, fillAmount_, tint);
        } else if (texture.texture && sprite_->borders.Any()) {
            // A rounded bar keeps its caps: the 9-sliced picture is drawn over the filled part.
            if (fillAmount_ <= 0) return;
            // Only the width is scaled: 200 at a fill of 0.25 gives a part 50 wide.
            const Box part{box.x, box.y, box.w * fillAmount_, box.h};
            AppendNineSlice(mesh, context.toCanvas, part, texture.width, texture.height,
                            sprite_->borders, 1.f / sprite_->pixelsPerUnit, tint);
        } else {
            AppendHorizontalFill(mesh, context.toCanvas, box, UvBox{}, fillAmount_, tint);
        }
    } else if (type_ == ImageType::Sliced && texture.texture && sprite_->borders.Any()) {
        AppendNineSlice(mesh, context.toCanvas, box, texture.width, texture.height,
                        sprite_->borders, 1.f / sprite_->pixelsPerUnit, tint);
        const Quad quad = MapBox(context.toCanvas, box);
        // A ready panel texture is drawn as one quad with a plain Color, as the tint was already
        // passed in here. Without one, the mesh built above is drawn at the end.
        const CachedTexture panel = context.textures.NineSliceFor(sprite_, quad, mesh, tint);
        if (panel.texture) {
            context.renderer.DrawTexture(panel.texture, {0, 0, panel.width, panel.height}, quad,
                                         Color{}, panel.opaque);
            return;
        }
    } else if (texture.texture) {
        const Quad quad = MapBox(context.toCanvas, box);
        const CachedTexture sized = context.textures.PictureFor(sprite_, quad, tint);
        // A texture that already carries the tint gets a plain Color, or the tint would be applied
        // twice.
        context.renderer.DrawTexture(sized.texture, {0, 0, sized.width, sized.height}, quad,
                                     sized.tinted ? Color{} : tint, sized.opaque);
        return;
    } else {
        context.renderer.FillQuad(MapBox(context.toCanvas, box), tint);
        return;
    }
    context.renderer.DrawGeometry(texture.texture, mesh.vertices, mesh.indices);
}

}  // namespace engine::gfx
