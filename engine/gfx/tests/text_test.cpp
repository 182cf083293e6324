/*
 * Renders text blocks to surfaces and compares their sizes instead of their pixels. A single-line
 * render at width 0, which means no limit, usually serves as the yardstick for a wrapped or styled
 * one. This keeps the checks mostly free of exact font metrics.
 */
#include <gtest/gtest.h>

#include "engine/gfx/text/text_block.hpp"

namespace engine::gfx {
namespace {

class TextBlock : public testing::Test {
  protected:
    SurfacePtr Render(const char* text, TextStyle style, float width) {
        return RenderTextBlock(fonts, text, style, width);
    }
    Fonts fonts{FontFiles::From(kDefaultFontPath)};
};

TEST_F(TextBlock, WrapsAtSpacesToFitTheWidth) {
    TextStyle style;
    const SurfacePtr one = Render("Collect your daily bonus", style, 0);
    const SurfacePtr wrapped = Render("Collect your daily bonus", style, 160);
    // Both pointers are dereferenced below, and rendering can return null.
    ASSERT_TRUE(one && wrapped);
    EXPECT_LE(wrapped->w, 160);
    EXPECT_GE(wrapped->h, 2 * one->h);
    style.wrap = false;
    EXPECT_EQ(Render("Collect your daily bonus", style, 160)->w, one->w)
        << "no wrapping when switched off";
}

TEST_F(TextBlock, AWordWiderThanTheLineBreaksBetweenCharacters) {
    const char* address = "http://127.0.0.1:8642/publisher/PreMoreGames?keyword=corvanta&token=";
    const SurfacePtr one = Render(address, TextStyle{}, 0);
    const SurfacePtr wrapped = Render(address, TextStyle{}, 300);
    ASSERT_TRUE(one && wrapped);
    // Text wider than 600 can't fit on two lines of 300, which is why at least three line heights
    // are expected.
    ASSERT_GT(one->w, 600);
    EXPECT_LE(wrapped->w, 300);
    EXPECT_GE(wrapped->h, 3 * one->h);
    // Each of these characters takes two bytes in UTF-8, so a cut at an arbitrary byte could split
    // one and leave invalid text.
    const SurfacePtr accented =
        Render("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", TextStyle{}, 40);
    ASSERT_TRUE(accented) << "cuts fall between whole characters";
    EXPECT_LE(accented->w, 40);
}

TEST_F(TextBlock, ExplicitNewlinesBreakLines) {
    const SurfacePtr one = Render("Ann", TextStyle{}, 0);
    const SurfacePtr three = Render("Ann\nBob\nCy", TextStyle{}, 0);
    // The slack of 6 pixels allows three stacked lines to be slightly shorter than three separate
    // renders.
    EXPECT_GE(three->h, 3 * one->h - 6);
}

TEST_F(TextBlock, MarkupIsNotDrawnAsText) {
    const SurfacePtr plain = Render("Ann wants you", TextStyle{}, 0);
    const SurfacePtr marked = Render("<color=black>Ann</color> wants <i>you</i>", TextStyle{}, 0);
    // Italics and the split into runs may shift the width a little, but drawn tags would add far
    // more.
    EXPECT_NEAR(marked->w, plain->w, 4);
    TextStyle raw;
    raw.rich = false;
    EXPECT_GT(Render("<color=black>Ann</color> wants <i>you</i>", raw, 0)->w, plain->w + 100);
}

TEST_F(TextBlock, BoldIsWider) {
    TextStyle bold;
    bold.bold = true;
    EXPECT_GT(Render("Rummy table", bold, 0)->w, Render("Rummy table", TextStyle{}, 0)->w);
}

TEST_F(TextBlock, EmptyTextOrMissingFontGivesNothing) {
    EXPECT_EQ(Render("", TextStyle{}, 0), nullptr);
    Fonts missing(FontFiles::From("/nonexistent/font.ttf"));
    // A font file that can't be opened gives a null surface at render time, even for text that
    // isn't empty.
    EXPECT_EQ(RenderTextBlock(missing, "x", TextStyle{}, 0), nullptr);
}

}  // namespace
}  // namespace engine::gfx
