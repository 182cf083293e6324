// The pictures the session takes from the resources at start, and the icon it writes for sharing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "client/look/art/art.hpp"
#include "client/look/art/generated_art.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/session/tests/drawn_session.hpp"
#include "client/session/views/session_views.hpp"
#include "engine/core/clock.hpp"
#include "engine/gfx/pictures/picture_files.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-ending translation from altering the bytes. A file that cannot be opened
// gives an empty vector, because the stream iterator is at its end from the start.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own copies of the art and its own folder. The scene is not built in SetUp; a
// test calls Start once it has prepared the disk.
class SessionStartPictures : public DrawnSession {
  protected:
    // Drawing the art takes a while; once for the suite.
    static void SetUpTestSuite() {
        art_ = std::make_unique<std::vector<engine::art::Picture>>(art::GenerateArt());
    }
    static void TearDownTestSuite() { art_.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without working graphics.
        ASSERT_TRUE(graphics.ok());
        // Copies, so every test starts from the same registry.
        std::vector<engine::art::Picture> pictures;
        for (const auto& p : *art_) {
            // The duplicate owns its own pixels. The registry takes over the copies through the
            // move below, while the suite's originals stay intact for the next test.
            pictures.push_back({p.path,
                                engine::art::SurfacePtr(SDL_DuplicateSurface(p.surface.get())),
                                p.borders});
        }
        art::AddGeneratedArt(graphics.pictures(), std::move(pictures));
        // The test's name keeps the folders apart. It is emptied first, since an icon left by an
        // earlier run could satisfy the checks without being written.
        folder = fs::temp_directory_path() /
                 ("corvanta-start-pictures-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The views hold a reference to the scene, so they go first; the folder is deleted only
        // when neither is left.
        views.reset();
        scene.reset();
        fs::remove_all(folder);
    }

    // The cache folder has to be in the settings before the scene is built. The clock then moves a
    // thirtieth of a second and one frame runs, so the checks see a session that has started.
    void Start(const fs::path& cacheFolder) {
        SessionSettings settings = LocalSettings();
        settings.gs.cacheFolder = cacheFolder;
        BuildScene(settings);
        clock.Advance(1.0 / 30);
        engine.Frame();
    }

    static inline std::unique_ptr<std::vector<engine::art::Picture>> art_;
    fs::path folder;
};

TEST_F(SessionStartPictures, ListsHoldEachFolderInRegistryOrder) {
    Start(folder / "cache");
    struct Case {
        const char* folder;
        const std::vector<PictureRef>& list;
        int count;
    };
    const GS& gs = scene->gs();
    for (const Case& c : {Case{"Avatar/", gs.Temp_pic, art::kAvatarCount},
                          Case{"Emoji/", gs.emojiList_, art::kEmojiCount}}) {
        SCOPED_TRACE(c.folder);
        const std::vector<engine::gfx::SpriteRef> expected = graphics.pictures().Folder(c.folder);
        ASSERT_EQ(c.list.size(), static_cast<std::size_t>(c.count));
        ASSERT_EQ(c.list.size(), expected.size());
        // Compares position by position, so the right pictures in another order fail. The size
        // assertions above keep the index in range for both lists.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(c.list[i], expected[i]) << "at " << i;
        }
    }
}

TEST_F(SessionStartPictures, IconIsWrittenAsPngUnderTheCacheFolder) {
    const fs::path cache = folder / "data" / "cache";  // created by the session
    Start(cache);
    const GS& gs = scene->gs();
    EXPECT_EQ(gs.GameIconPath(), cache / "icon.png");
    ASSERT_TRUE(gs.gameIconWritten());
    const std::vector<std::uint8_t> bytes = ReadBytes(gs.GameIconPath());
    // Ensures there is enough data for the next check: a PNG begins with one non-ASCII byte,
    // followed by the letters P, N and G at positions 1 to 3.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    int width = 0, height = 0;
    ASSERT_TRUE(engine::gfx::ReadPictureSize(bytes, width, height));
    EXPECT_EQ(width, art::kAppIconPixelSize);
    EXPECT_EQ(height, art::kAppIconPixelSize);
    // Only the finished file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 1);
}

TEST_F(SessionStartPictures, UnwritableCacheFolderLeavesNoIconAndTheSessionRuns) {
    const fs::path blocked = folder / "blocked";
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // Start. A regular file at this path means that no folder can be created there and nothing can
    // be written beneath it.
    std::ofstream(blocked) << "a file where the folder should be";
    Start(blocked);
    EXPECT_FALSE(scene->gs().gameIconWritten());
    EXPECT_FALSE(fs::exists(blocked / "icon.png"));
    EXPECT_EQ(scene->gs().Temp_pic.size(), static_cast<std::size_t>(art::kAvatarCount));
}

}  // namespace
}  // namespace corvanta
