/*
 * Checks the way of a profile photo from file to server and back: loading and scaling, cutting the
 * centre square, encoding it as PNG, building the upload form and reading the answer. The photo
 * tests draw their own striped pictures into the test's temporary directory, so the expected
 * colours and sizes can be worked out by hand. Nothing is sent; the requests are only inspected.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "client/social/profile/photo/photo_upload.hpp"
#include "client/social/profile/photo/profile_photo.hpp"
#include "engine/gfx/pictures/picture_files.hpp"
#include "engine/gfx/render/png.hpp"

namespace corvanta {
namespace {

TEST(PhotoUpload, GuidsAreVersionFourInTheHyphenatedFormAndDiffer) {
    // A fixed seed makes the run repeatable. The second guid comes from the same generator, which
    // has moved on, so it must differ.
    std::mt19937_64 random(11);
    // The third group starts with the version digit 4, and the fourth with 8, 9, a or b, since its
    // top two bits are fixed to 10.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string first = NewGuid(random);
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_NE(first, NewGuid(random));
}

TEST(PhotoUpload, TheFormCarriesMethodUidAndThePngAsSampleFile) {
    // The base address ends in a slash, and the expected url shows that it is not doubled before
    // "uploadImage".
    const wire::HttpRequest request =
        PhotoUploadRequest("http://127.0.0.1:9450/", "u-7", std::string("\x89PNG", 4),
                           "0f0e0d0c-0b0a-4908-8706-050403020100");
    EXPECT_EQ(request.method, wire::HttpRequest::Method::Post);
    EXPECT_EQ(request.url, "http://127.0.0.1:9450/uploadImage");
    ASSERT_EQ(request.formFields.size(), 2u);
    EXPECT_EQ(request.formFields[0].name, "method");
    EXPECT_EQ(request.formFields[0].value, "post");
    EXPECT_EQ(request.formFields[1].name, "uid");
    EXPECT_EQ(request.formFields[1].value, "u-7");
    ASSERT_TRUE(request.formFile);
    EXPECT_EQ(request.formFile->field, "sampleFile");
    EXPECT_EQ(request.formFile->fileName, "0f0e0d0c-0b0a-4908-8706-050403020100.png");
    EXPECT_EQ(request.formFile->contentType, "image/png");
    EXPECT_EQ(request.formFile->bytes, std::string("\x89PNG", 4));
}

TEST(PhotoUpload, AnswersGiveThePictureOnlyWhenTheyNameOne) {
    // JSON wrapped in a pre element is accepted as well. An error object, an empty name, a number,
    // an array, other markup and an empty answer all yield no picture.
    const struct {
        const char* answer;
        std::optional<std::string> picture;
    } cases[] = {
        {R"({"image":"uploads/a.png"})", "uploads/a.png"},
        {R"(<pre>{"image":"uploads/b.png"}</pre>)", "uploads/b.png"},
        {R"({"error":"The picture is larger than 2 MB."})", std::nullopt},
        {R"({"image":""})", std::nullopt},
        {R"({"image":42})", std::nullopt},
        {R"(["uploads/a.png"])", std::nullopt},
        {"<html>Bad gateway</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(UploadedPicture(c.answer), c.picture) << c.answer;
}

// Three upright stripes, red, green and blue, each a third of the width.
std::filesystem::path StripedPng(const std::string& name, int width, int height) {
    engine::gfx::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    const std::array<Uint32, 3> colours = {SDL_MapRGBA(surface->format, 255, 0, 0, 255),
                                           SDL_MapRGBA(surface->format, 0, 255, 0, 255),
                                           SDL_MapRGBA(surface->format, 0, 0, 255, 255)};
    for (int x = 0; x < width; ++x) {
        SDL_Rect column{x, 0, 1, height};
        // Integer division picks the stripe: at width 300, x = 99 gives 297 / 300 = 0, x = 100
        // gives 1 and x = 299 gives 897 / 300 = 2, so the index never passes the last colour.
        SDL_FillRect(surface.get(), &column, colours[static_cast<std::size_t>(x * 3 / width)]);
    }
    const std::vector<std::uint8_t> png = engine::gfx::EncodePng(surface.get());
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return file;
}

// Works only for surfaces with four bytes per pixel. Rows are stepped by pitch because a row may
// be padded beyond w * 4 bytes.
SDL_Color PixelAt(const SDL_Surface& s, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
    SDL_Color c{};
    SDL_GetRGBA(value, s.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(ProfilePhoto, ALargePictureLoadsWithItsLongerSideAt512) {
    // Scaled by 512 / 1200, the height of 600 becomes 256, so the proportions stay.
    const auto file = StripedPng("wide.png", 1200, 600);
    const engine::gfx::SurfacePtr loaded = LoadPhoto(file, 512);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->w, 512);
    EXPECT_EQ(loaded->h, 256);
    const engine::gfx::SurfacePtr small = LoadPhoto(StripedPng("small.png", 90, 60), 512);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->w, 90);  // never enlarged on loading
}

TEST(ProfilePhoto, TheUploadIsTheCentreSquareAt512SquareAsPng) {
    // 300 x 200: the centre square spans x 50..249, so red fills its left quarter, green its
    // middle half and blue its right quarter.
    const auto photo = PrepareProfilePhoto(StripedPng("photo.png", 300, 200));
    ASSERT_TRUE(photo);
    ASSERT_TRUE(photo->square);
    EXPECT_EQ(photo->square->w, 512);
    EXPECT_EQ(photo->square->h, 512);
    // The square of 200 grows by 2.56, so the stripes meet near x = 128 and x = 384. The samples
    // lie well inside their stripes, where blending at the edges cannot change the exact colours
    // compared here.
    const struct {
        int x;
        SDL_Color colour;
    } samples[] = {{20, {255, 0, 0, 255}}, {256, {0, 255, 0, 255}}, {490, {0, 0, 255, 255}}};
    for (const auto& s : samples) {
        const SDL_Color c = PixelAt(*photo->square, s.x, 256);
        EXPECT_EQ(c.r, s.colour.r) << s.x;
        EXPECT_EQ(c.g, s.colour.g) << s.x;
        EXPECT_EQ(c.b, s.colour.b) << s.x;
    }
    const std::vector<std::uint8_t> bytes(photo->png.begin(), photo->png.end());
    int w = 0, h = 0;
    // Reads the size back from the encoded bytes, so the PNG itself is checked and not just the
    // surface beside it.
    ASSERT_TRUE(engine::gfx::ReadPictureSize(bytes, w, h));
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
}

// Covers text under a picture's name, an empty file, a path not created here and a directory.
TEST(ProfilePhoto, FilesThatAreNoPictureGiveNothing) {
    const std::filesystem::path text = std::filesystem::path(::testing::TempDir()) / "notes.png";
    std::ofstream(text) << "not a picture";
    const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "empty.png";
    // Braces are needed: with parentheses this would declare a new variable called `empty` and
    // create no file.
    std::ofstream{empty};
    for (const auto& file : {text, empty, std::filesystem::path(::testing::TempDir()) / "gone.png",
                             std::filesystem::path(::testing::TempDir())}) {
        EXPECT_FALSE(PrepareProfilePhoto(file)) << file;
    }
}

}  // namespace
}  // namespace corvanta
