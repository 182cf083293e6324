/*
 * Checks that stored pictures come back exactly, and that a damaged, foreign or stale file is
 * refused. Small patterned pictures are written under a key and read back, or their bytes are
 * altered in known places first. The last tests go through CachedArt, which ties the key, the
 * reading and the drawing together, and they draw the real pictures.
 */
#include "client/look/art/picture_cache.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "client/look/art/art.hpp"
#include "files/testing/temp_dir.hpp"

namespace corvanta::art {
namespace {

namespace fs = std::filesystem;
using engine::art::Picture;

// A picture whose every pixel differs from its neighbours, so a shifted or torn row shows.
Picture Pattern(std::string path, int width, int height, Uint32 seed,
                std::optional<engine::art::SliceBorders> borders = std::nullopt) {
    // Rows are found through the pitch, because a surface may pad them beyond width * 4 bytes.
    // Adding the pixel's index to a seed-based start gives each pixel of a picture its own value,
    // and unsigned wrap-around does no harm.
    Picture picture{std::move(path), engine::art::MakePictureSurface(width, height), borders};
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture.surface->pixels) +
                                              y * picture.surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = seed * 2654435761u + Uint32(y * width + x);
    }
    return picture;
}

// Covers a picture without borders, one with four different border values, so that swapped sides
// show, and the smallest size, 1x1. The result is the same on each call, so tests build it again
// to compare instead of keeping a copy.
std::vector<Picture> Fixture() {
    std::vector<Picture> pictures;
    pictures.push_back(Pattern("Cards/k-1", 17, 25, 1));
    pictures.push_back(Pattern("Ui/panel", 9, 9, 2, engine::art::SliceBorders{3, 2, 4, 1}));
    pictures.push_back(Pattern("Avatar/0", 1, 1, 3));
    return pictures;
}

bool SamePictures(const std::vector<Picture>& a, const std::vector<Picture>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const SDL_Surface& sa = *a[i].surface;
        const SDL_Surface& sb = *b[i].surface;
        // Borders match when both are absent or all four sides are equal; the has_value comparison
        // comes first, so b's borders are read only when they exist.
        const bool sameBorders = a[i].borders.has_value() == b[i].borders.has_value() &&
                                 (!a[i].borders || (a[i].borders->left == b[i].borders->left &&
                                                    a[i].borders->top == b[i].borders->top &&
                                                    a[i].borders->right == b[i].borders->right &&
                                                    a[i].borders->bottom == b[i].borders->bottom));
        if (a[i].path != b[i].path || !sameBorders || sa.w != sb.w || sa.h != sb.h ||
            sb.format->format != engine::art::kPictureFormat)
            return false;
        // Compares row by row and only width * 4 bytes of each, since the pitch may differ between
        // surfaces and padding bytes mean nothing.
        for (int y = 0; y < sa.h; ++y) {
            if (std::memcmp(static_cast<const Uint8*>(sa.pixels) + y * sa.pitch,
                            static_cast<const Uint8*>(sb.pixels) + y * sb.pitch,
                            static_cast<std::size_t>(sa.w) * 4) != 0)
                return false;
        }
    }
    return true;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class PictureCache : public ::testing::Test {
  protected:
    // Must stay declared before `file`, whose initialiser calls dir.path().
    files::testing::TempDir dir;
    // CachedArt is given only the folder, so this name has to match the one it uses; the start-up
    // test plants and reads its file here.
    fs::path file = dir.path() / "pictures.bin";
};

TEST_F(PictureCache, GivesBackWhatWasStoredInOrderWithBordersAndPixels) {
    // The result is false when writing succeeded.
    ASSERT_FALSE(WritePictureCache(file, "key", Fixture()));
    const auto read = ReadPictureCache(file, "key");
    ASSERT_TRUE(read);
    EXPECT_TRUE(SamePictures(*read, Fixture()));
}

TEST_F(PictureCache, RefusesAFileItCannotTrustInsteadOfGivingWrongPictures) {
    ASSERT_FALSE(WritePictureCache(file, "key", Fixture()));
    const std::string good = ReadAll(file);
    // The key's field starts right after this 20-byte first line.
    const std::size_t keyAt = std::string_view("corvanta pictures 1\n").size();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"another format", "corvanta pictures 0\n" + good.substr(keyAt)},
        {"trailing bytes", good + "x"},
    };
    // Cut at every byte of the header and the first picture's fields, then through the pixels.
    for (std::size_t cut = 0; cut < good.size(); cut += cut < 80 ? 1 : 37)
        cases.push_back({"cut short", good.substr(0, cut)});
    // Four bytes of the first picture's width (after the key, the count, its path and borders)
    // claim a picture larger than any drawn.
    std::string huge = good;
    // The sum is 20 for the first line, 4 + 3 for the key, 4 for the count, 4 + 9 for the path and
    // 4 + 16 for the borders, which take up room even though this picture has none. That puts the
    // width at byte 64. A change to the layout or to the first fixture picture must be followed
    // here.
    const std::size_t widthAt = keyAt + 4 + 3 + 4 + 4 + std::string("Cards/k-1").size() + 4 + 16;
    // The explicit length keeps the zero bytes, where the literal would otherwise end. The width
    // now reads 65535.
    huge.replace(widthAt, 4, std::string("\xff\xff\x00\x00", 4));
    cases.push_back({"huge width", huge});
    // A width one less inflates more pixels than the picture holds.
    std::string narrower = good;
    // The lowest byte comes first, so this turns 17 into 16.
    narrower[widthAt] = static_cast<char>(narrower[widthAt] - 1);
    cases.push_back({"pixels of another size", narrower});
    std::string flipped = good;
    // The third byte from the end belongs to the last picture's stored pixels; XOR with a non-zero
    // value is sure to change it.
    flipped[good.size() - 3] = static_cast<char>(flipped[good.size() - 3] ^ 0x5a);
    cases.push_back({"damaged pixels", flipped});

    for (const Case& c : cases) {
        WriteAll(file, c.bytes);
        EXPECT_FALSE(ReadPictureCache(file, "key")) << c.what << " (" << c.bytes.size() << ")";
    }
    // The intact file is put back so that only the key can be the reason for the next refusal. The
    // last check shows that the refused read left the file usable.
    WriteAll(file, good);
    EXPECT_FALSE(ReadPictureCache(file, "other key"));
    EXPECT_FALSE(ReadPictureCache(dir.path() / "missing.bin", "key"));
    EXPECT_TRUE(ReadPictureCache(file, "key"));
}

TEST_F(PictureCache, KeyFollowsTheFontFilesDrawnWith) {
    const fs::path regular = dir.path() / "regular.ttf";
    const fs::path bold = dir.path() / "bold.ttf";
    WriteAll(regular, "regular");
    WriteAll(bold, "bold");
    const std::string key = PictureCacheKey({regular, bold});
    EXPECT_EQ(PictureCacheKey({regular, bold}), key);
    EXPECT_NE(key.find(ArtVersion()), std::string::npos);
    // The order of the fonts counts, not just the set of files.
    EXPECT_NE(PictureCacheKey({bold, regular}), key);
    // Same path, new contents: the key has to change although the font list does not.
    WriteAll(bold, "bolder");
    EXPECT_NE(PictureCacheKey({regular, bold}), key);
}

// Drawing the real pictures once: the first start draws and stores them, the next reads what
// is stored (a planted file under the right key proves nothing is drawn), and a file under
// another key is drawn over.
TEST_F(PictureCache, StartUpReadsTheStoredPicturesAndRedrawsStaleOnes) {
    const engine::art::FontPaths fonts;
    const std::vector<Picture> drawn = CachedArt(dir.path(), fonts);
    EXPECT_GT(drawn.size(), 100u);
    const auto stored = ReadPictureCache(file, PictureCacheKey(fonts));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(SamePictures(*stored, drawn));

    // The fixture's three pictures can only come from the file, as drawing gives more than 100.
    ASSERT_FALSE(WritePictureCache(file, PictureCacheKey(fonts), Fixture()));
    EXPECT_TRUE(SamePictures(CachedArt(dir.path(), fonts), Fixture()));

    ASSERT_FALSE(WritePictureCache(file, "an older generator", Fixture()));
    EXPECT_EQ(CachedArt(dir.path(), fonts).size(), drawn.size());
    // Being readable under the current key shows that the stale file was replaced, not merely
    // passed over.
    EXPECT_TRUE(ReadPictureCache(file, PictureCacheKey(fonts)));
}

TEST_F(PictureCache, AFolderThatCannotBeWrittenStillGivesThePictures) {
    // A plain file stands where the parent folder should be, so the cache folder cannot be
    // created.
    const fs::path notAFolder = dir.path() / "file";
    WriteAll(notAFolder, "x");
    EXPECT_GT(CachedArt(notAFolder / "cache", {}).size(), 100u);
}

}  // namespace
}  // namespace corvanta::art
