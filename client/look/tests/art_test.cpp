/*
 * Tests the generated picture set for completeness, card layout and inks, stretchable borders,
 * repeatable output and the error for a missing font. One fixture generates the set once for its
 * whole suite, and its tests look pictures up by path and only read them. The pixel helpers work
 * on raw surface memory with four bytes to a pixel and alpha in the top byte.
 */
#include "client/look/art/art.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "client/look/tests/contact_sheet.hpp"

namespace corvanta::art {
namespace {

using namespace engine::art;

// The pitch counts bytes and may include padding after a row, so the row offset is applied to a
// byte pointer before indexing by pixel. The caller must keep x and y inside the surface.
Uint32 PixelAt(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

// Compares only the w * 4 bytes of real pixels in each row. Padding bytes carry no picture and the
// two pitches may differ, so one comparison of the whole buffer could report a false difference.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) {
        return false;
    }
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// The saturated ink of a card: the colour of its most strongly coloured or darkest pixels.
std::set<Uint32> InkColours(const SDL_Surface& card) {
    std::set<Uint32> inks;
    for (int y = 0; y < card.h; ++y) {
        for (int x = 0; x < card.w; ++x) {
            const Uint32 p = PixelAt(card, x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            // Takes fully opaque pixels that are nearly black or strongly coloured, which leaves
            // out pale paper and most blended edges.
            if ((p >> 24) == 0xff && (hi < 40 || hi - lo > 150)) {
                // The mask keeps the top three bits of each channel and drops alpha: 0xd42a1f
                // becomes 0xc02000, and so do shades close to it.
                inks.insert(p & 0xe0e0e0);  // coarse, so anti-aliasing does not split one ink
            }
        }
    }
    return inks;
}

class GeneratedArt : public ::testing::Test {
  protected:
    // The set is shared by all tests of the fixture, so none of them may alter it. It is released
    // when the suite ends, not at program exit.
    static void SetUpTestSuite() {
        pictures_ = std::make_unique<std::vector<Picture>>(GenerateArt());
    }
    static void TearDownTestSuite() { pictures_.reset(); }

    static const std::vector<Picture>& Pictures() { return *pictures_; }
    // The pointer refers into the shared vector and stays valid until the suite is torn down. A
    // missing path gives null, which the tests that dereference the result directly rely on not
    // happening.
    static const Picture* Find(std::string_view path) {
        for (const Picture& p : *pictures_) {
            if (p.path == path) {
                return &p;
            }
        }
        return nullptr;
    }

  private:
    static inline std::unique_ptr<std::vector<Picture>> pictures_;
};

TEST_F(GeneratedArt, BothCardStylesHoldEveryCardAndAJoker) {
    for (std::string_view style : kCardStyles) {
        std::vector<std::string> names = {JokerPictureName(style)};
        for (char suit : kSuitLetters) {
            for (int rank = kLowestRank; rank <= kHighestRank; ++rank) {
                names.push_back(CardPictureName(style, suit, rank));
            }
        }
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const Picture* card = Find(name);
            // A fatal check, because the lines below dereference the card; the later size and
            // pixel checks let the loop go on to the next name.
            ASSERT_NE(card, nullptr);
            ASSERT_NE(card->surface, nullptr);
            EXPECT_EQ(card->surface->w, kCardPixelWidth);
            EXPECT_EQ(card->surface->h, kCardPixelHeight);
            EXPECT_EQ(card->surface->format->format, kPictureFormat);
            // Rounded corners are see-through, the face is opaque.
            EXPECT_EQ(PixelAt(*card->surface, 0, 0) >> 24, 0u);
            EXPECT_EQ(PixelAt(*card->surface, kCardPixelWidth / 2, 4) >> 24, 0xffu);
        }
    }
    EXPECT_EQ(CardPictureName("Cards", 'k', 1), "Cards/k-1");
    EXPECT_EQ(JokerPictureName("Cards1"), "Cards1/j");
}

TEST_F(GeneratedArt, SecondStyleInksEachSuitInItsOwnColour) {
    struct Case {
        std::string_view style;
        std::size_t distinctInks;
    };
    for (const Case& c : {Case{"Cards", 2}, Case{"Cards1", 4}}) {
        SCOPED_TRACE(std::string(c.style));
        // A set of sets: suits with equal inks collapse into one entry, so its size is the number
        // of different colourings. Four suits give 2 when they share inks in pairs and 4 when each
        // has its own.
        std::set<std::set<Uint32>> inks;
        for (char suit : kSuitLetters) {
            inks.insert(InkColours(*Find(CardPictureName(c.style, suit, 5))->surface));
        }
        EXPECT_EQ(inks.size(), c.distinctInks);
    }
}

// Ink of a card pixel: anything clearly darker or more coloured than the paper.
bool IsInk(Uint32 p) {
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    // Paper is bright in all three channels, so one channel below 140 is enough. Pure red counts
    // as ink although its red channel is at full strength.
    return (p >> 24) == 0xff && std::min({r, g, b}) < 140;
}

TEST_F(GeneratedArt, LowerIndexIsTheUpperOneTurnedOver) {
    for (std::string_view style : kCardStyles) {
        for (const std::string& name :
             {CardPictureName(style, 'k', 10), CardPictureName(style, 'l', 12),
              CardPictureName(style, 'f', 1), JokerPictureName(style)}) {
            SCOPED_TRACE(name);
            const SDL_Surface& card = *Find(name)->surface;
            int ink = 0, mismatched = 0;
            // The top-left corner, where the index (and on the joker its word) stands.
            for (int y = 0; y < 70; ++y) {
                for (int x = 0; x < 60; ++x) {
                    const bool top = IsInk(PixelAt(card, x, y));
                    // Half a turn maps (x, y) to (w - 1 - x, h - 1 - y), so the top-left pixel is
                    // compared with the bottom-right one.
                    const bool bottom = IsInk(PixelAt(card, card.w - 1 - x, card.h - 1 - y));
                    ink += top ? 1 : 0;
                    mismatched += top != bottom ? 1 : 0;
                }
            }
            // Without a minimum of ink, a blank corner would match its blank opposite and prove
            // nothing.
            EXPECT_GT(ink, 300);
            // The joker's two words differ in colour only; edges may differ by anti-aliasing.
            EXPECT_LT(mismatched, ink / 20);
        }
    }
}

TEST_F(GeneratedArt, EveryOtherFamilyIsComplete) {
    std::vector<std::string> names = {
        std::string(kCardBackPicture),        std::string(kDeckPicture),
        std::string(kDefaultProfilePicture),  std::string(kTableFeltPicture),
        std::string(kLobbyBackgroundPicture), std::string(kAppIconPicture)};
    for (std::string_view frame : kGroupFramePictures) names.emplace_back(frame);
    for (int i = 0; i < kAvatarCount; ++i) names.push_back("Avatar/" + std::to_string(i));
    for (std::string_view robot : kRobotPictureNames)
        names.push_back("Robot/" + std::string(robot));
    for (int i = 0; i < kEmojiCount; ++i) names.push_back("Emoji/" + std::to_string(i));
    for (int i = 0; i < kGiftCount; ++i) names.push_back("Gift/" + std::to_string(i));
    for (std::string_view icon : kIconNames) names.push_back("Icon/" + std::string(icon));
    for (std::string_view piece : kUiPictureNames) names.push_back("Ui/" + std::string(piece));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Picture* picture = Find(name);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->surface, nullptr);
    }
    // The insertion reports false for a path already seen. Find returns the first match, so the
    // loop above would not notice a duplicate.
    std::set<std::string> unique;
    for (const Picture& p : Pictures()) {
        EXPECT_TRUE(unique.insert(p.path).second) << "twice: " << p.path;
    }
}

TEST_F(GeneratedArt, AppIconIsAnOpaqueSquareWithRoundedCorners) {
    const SDL_Surface& icon = *Find(kAppIconPicture)->surface;
    EXPECT_EQ(icon.w, kAppIconPixelSize);
    EXPECT_EQ(icon.h, kAppIconPixelSize);
    EXPECT_EQ(PixelAt(icon, 0, 0) >> 24, 0u);
    EXPECT_EQ(PixelAt(icon, kAppIconPixelSize / 2, 2) >> 24, 0xffu);
}

TEST_F(GeneratedArt, SliceBordersLeaveAStretchableMiddle) {
    for (std::string_view frame : kGroupFramePictures) {
        EXPECT_TRUE(Find(frame)->borders.has_value()) << frame;
    }
    for (const Picture& p : Pictures()) {
        // Pictures without borders are not stretched by slices and are skipped. For the rest the
        // strict comparison demands at least one pixel between opposite borders in each direction.
        if (p.borders) {
            SCOPED_TRACE(p.path);
            EXPECT_LT(p.borders->left + p.borders->right, p.surface->w);
            EXPECT_LT(p.borders->top + p.borders->bottom, p.surface->h);
        }
    }
}

TEST_F(GeneratedArt, GeneratingAgainGivesTheSameOrderAndPixels) {
    const std::vector<Picture> again = GenerateArt();
    // The sizes must agree before the loop uses one index for both sets. A differing path also
    // stops the test, since comparing the pixels of two unrelated pictures would say nothing.
    ASSERT_EQ(again.size(), Pictures().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        ASSERT_EQ(again[i].path, Pictures()[i].path) << "at " << i;
        EXPECT_TRUE(SamePixels(*again[i].surface, *Pictures()[i].surface)) << again[i].path;
    }
}

TEST_F(GeneratedArt, ContactSheetIsWritten) {
    const std::filesystem::path sheet = std::filesystem::path(ART_SHEET_DIR) / "art-sheet.png";
    // Removes the sheet of an earlier run, so the size check can only pass on a file written by
    // this one.
    std::filesystem::remove(sheet);
    ASSERT_TRUE(WriteContactSheet(Pictures(), sheet));
    EXPECT_GT(std::filesystem::file_size(sheet), 0u);
}

// Stands outside the fixture because it needs no finished set, only a call that fails. The
// exception must be an ArtError; another type would fail the test.
TEST(ArtFonts, MissingFontIsAnError) {
    FontPaths paths;
    paths.bold = "/nonexistent/font.ttf";
    EXPECT_THROW(GenerateArt(paths), ArtError);
}

}  // namespace
}  // namespace corvanta::art
