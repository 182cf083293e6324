/*
 * Draws a block of text obtained as a texture from the texture cache, aligned within the node's
 * box. The text, style and wrap width go to the cache, and the returned block's size drives both
 * the alignment and PreferredSize. The graphic's colour times its state tint replaces the style's
 * colour on each request, so the colour set on the graphic is the one that counts.
 */
#include "engine/gfx/widgets/text.hpp"

#include "engine/core/node.hpp"
#include "engine/gfx/render/renderer.hpp"
#include "engine/gfx/render/texture_cache.hpp"

namespace engine::gfx {

Text::Text(std::string text, TextStyle style) : text_(std::move(text)) {
    SetStyle(style);
}

void Text::SetStyle(const TextStyle& style) {
    Assign(style_, style);
    // The style's colour is copied to the graphic because drawing reads it from there; without
    // this a new style's colour would have no effect.
    SetColor(style.color);
}

Vec2 Text::PreferredSize(TextureCache& textures) const {
    TextStyle style = style_;
    // Uses the same colour rule as Draw, so both ask for the same block when the widths agree.
    style.color = color() * stateTint();
    const CachedTexture block = textures.Text(text_, style, node().size().x);
    return {static_cast<float>(block.width), static_cast<float>(block.height)};
}

void Text::Draw(const DrawContext& context) {
    if (text_.empty() || context.alpha <= 0) return;
    TextStyle style = style_;
    style.color = color() * stateTint();
    const CachedTexture block = context.textures.Text(text_, style, context.box.w);
    if (!block.texture) return;

    const Box& box = context.box;
    const float w = static_cast<float>(block.width), h = static_cast<float>(block.height);
    // A block 120 wide in a box of 200 starts 40 in when centred. One of 240 starts at -20 and
    // spills over both sides equally.
    const float x = style.horizontal == HAlign::Left    ? box.x
                    : style.horizontal == HAlign::Right ? box.Right() - w
                                                        : box.x + (box.w - w) / 2;
    const float y = style.vertical == VAlign::Top      ? box.y
                    : style.vertical == VAlign::Bottom ? box.Bottom() - h
                                                       : box.y + (box.h - h) / 2;
    const SDL_Rect all{0, 0, block.width, block.height};
    // The colours are already in the texture, so it is drawn with white and only the alpha is
    // applied here.
    context.renderer.DrawTexture(block.texture, all, MapBox(context.toCanvas, {x, y, w, h}),
                                 Color{255, 255, 255, 255}.WithAlpha(context.alpha));
}

}  // namespace engine::gfx
