#pragma once

#include <string>

#include "engine/core/vec.hpp"
#include "engine/gfx/scene/graphic.hpp"
#include "engine/gfx/text/text_block.hpp"

namespace engine::gfx {

// A text drawn in the node's rect with the given style; the graphic's colour is the base
// colour that mark-up may override. Lines wrap to the rect's width when the style wraps.
class Text : public Graphic {
  public:
    Text() = default;
    Text(std::string text, TextStyle style);

    const std::string& text() const { return text_; }
    void SetText(std::string text) {
        if (text_ == text) return;
        text_ = std::move(text);
        SceneChanged();
    }
    const TextStyle& style() const { return style_; }
    void SetStyle(const TextStyle& style);
    void SetFontSize(int size) { Assign(style_.size, size); }
    void SetAlignment(HAlign horizontal, VAlign vertical) {
        Assign(style_.horizontal, horizontal);
        Assign(style_.vertical, vertical);
    }

    // The size the text takes when drawn in the node's width (for bubbles that fit their text).
    Vec2 PreferredSize(TextureCache& textures) const;

    void Draw(const DrawContext& context) override;

  private:
    std::string text_;
    TextStyle style_;
};

}  // namespace engine::gfx
