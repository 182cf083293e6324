/*
 * Tests the in-memory picture collection and the decoding of picture files. The collection tests
 * add tiny sprites and look them up by folder or full path, where insertion order and exact folder
 * names matter. The file tests make their PNG input by encoding surfaces, then read back the size
 * or the pixels. Size reading and decoding are checked separately because an oversized picture
 * still reports its size but is refused by the decoder.
 */
#include "engine/gfx/pictures/pictures.hpp"

#include <gtest/gtest.h>

#include "engine/gfx/pictures/picture_files.hpp"
#include "engine/gfx/render/png.hpp"
#include "engine/gfx/testing/png_compare.hpp"

namespace engine::gfx {
namespace {

// The shade tells apart two pictures stored under the same path.
SpriteRef Dot(const std::string& path, std::uint8_t shade) {
    SurfacePtr surface = MakeSurface(2, 2);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, shade, shade, shade, 255));
    return MakeSprite(path, std::move(surface));
}

std::vector<std::string> Names(const std::vector<SpriteRef>& sprites) {
    std::vector<std::string> names;
    for (const SpriteRef& s : sprites) names.push_back(s->Name());
    return names;
}

TEST(Pictures, FolderKeepsTheOrderPicturesWereAdded) {
    Pictures pictures;
    for (const char* path : {"Emoji/10", "Avatar/2", "Emoji/2", "Emoji/1", "Cards/k-1"})
        pictures.Add(Dot(path, 1));
    // Neither numeric nor alphabetical order gives 10, 2, 1, so sorting would fail here; the
    // Avatar picture added in between must not appear.
    const std::vector<std::string> expected{"10", "2", "1"};
    EXPECT_EQ(Names(pictures.Folder("Emoji")), expected);
    EXPECT_EQ(Names(pictures.Folder("Emoji/")), expected);
    EXPECT_EQ(Names(pictures.Folder("Emoji")), expected) << "a second load returns the same order";
    EXPECT_TRUE(pictures.Folder("Gift").empty());
    // A folder matches by its whole name, so a mere prefix of Emoji finds nothing.
    EXPECT_TRUE(pictures.Folder("Emo").empty());
}

TEST(Pictures, FindsByFolderAndName) {
    Pictures pictures;
    pictures.Add(Dot("Cards/k-1", 1));
    // Cards is a prefix of Cards1 and both hold a k-1, so a loose path comparison would return the
    // wrong picture.
    pictures.Add(Dot("Cards1/k-1", 2));
    ASSERT_NE(pictures.Find("Cards1/k-1"), nullptr);
    EXPECT_EQ(pictures.Find("Cards1/k-1")->path, "Cards1/k-1");
    EXPECT_EQ(pictures.Find("Cards/k-2"), nullptr);
    EXPECT_EQ(pictures.Find("k-1"), nullptr);
}

TEST(Pictures, ReplacingKeepsThePlaceInTheFolder) {
    Pictures pictures;
    pictures.Add(Dot("Avatar/0", 1));
    pictures.Add(Dot("Avatar/1", 1));
    pictures.Add(Dot("Avatar/0", 9));
    EXPECT_EQ(Names(pictures.Folder("Avatar")), (std::vector<std::string>{"0", "1"}));
    // Reading a whole Uint32 relies on the surface using four bytes per pixel; its own format then
    // decides the channel order.
    const Uint32 pixel = *static_cast<const Uint32*>(pictures.Find("Avatar/0")->surface->pixels);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, pictures.Find("Avatar/0")->surface->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 9);
    EXPECT_EQ(pictures.Size(), 2u);
}

TEST(PictureFiles, DecodedPngKeepsItsPixelsAndGarbageGivesNothing) {
    SpriteRef original = Dot("Icon/dot", 77);
    const std::vector<std::uint8_t> png = EncodePng(original->surface.get());
    ASSERT_FALSE(png.empty());
    SpriteRef decoded = DecodePicture("Avatar/downloaded", png);
    ASSERT_NE(decoded, nullptr);
    // The path comes from the caller, since the encoded bytes were made from a sprite called
    // Icon/dot.
    EXPECT_EQ(decoded->path, "Avatar/downloaded");
    EXPECT_EQ(DifferentPixels(original->surface.get(), decoded->surface.get()), 0);

    const std::vector<std::uint8_t> garbage{'<', 'h', 't', 'm', 'l', '>', 0, 1, 2};
    EXPECT_EQ(DecodePicture("x", garbage), nullptr);
    EXPECT_EQ(DecodePicture("x", {}), nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
}

TEST(PictureFiles, SizeIsReadFromTheHeaderAndHugeOnesAreRefused) {
    // The temporary sprite lives until the end of this statement, so its surface outlasts the
    // encoding.
    std::vector<std::uint8_t> png = EncodePng(Dot("x", 1)->surface.get());
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPictureSize(png, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // One pixel past the limit is refused and the limit itself is accepted; a height of 1 keeps
    // these surfaces small.
    SurfacePtr wide = MakeSurface(kMaxPictureSide + 1, 1);
    const std::vector<std::uint8_t> widePng = EncodePng(wide.get());
    ASSERT_TRUE(ReadPictureSize(widePng, w, h));
    EXPECT_EQ(w, kMaxPictureSide + 1);
    EXPECT_EQ(DecodePicture("x", widePng), nullptr);
    SurfacePtr largest = MakeSurface(kMaxPictureSide, 1);
    EXPECT_NE(DecodePicture("x", EncodePng(largest.get())), nullptr);

    // A JPEG's size sits in its start-of-frame segment, after any others.
    const std::vector<std::uint8_t> jpeg{0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00, 0xff,
                                         0xc0, 0x00, 0x0b, 0x08, 0x01, 0x40, 0x00, 0xf0};
    // A JPEG frame header stores height before width, so mixing up the two would swap 240 and 320.
    ASSERT_TRUE(ReadPictureSize(jpeg, w, h));
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 320);
    // The data ends inside a segment before any frame header, so there is no size to report.
    const std::vector<std::uint8_t> cut{0xff, 0xd8, 0xff, 0xe0, 0x00, 0x40};
    EXPECT_FALSE(ReadPictureSize(cut, w, h));
}

}  // namespace
}  // namespace engine::gfx
