// The pages shipped with the app are found from the executable or the build, not from the folder
// the app was started in.
#include "client/app/packaged_pages.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "client/app/client_settings.hpp"
#include "client/app/platform_scene.hpp"
#include "engine/core/settings.hpp"

namespace corvanta {
namespace {

namespace fs = std::filesystem;

TEST(PackagedPages, AnInstalledBinaryFindsItsShareFolderElseTheSourceTree) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    const fs::path root =
        fs::temp_directory_path() / ("corvanta-packaged-pages-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path installed = root / "prefix" / "share" / "corvanta" / "pages";
    const fs::path source = root / "source" / "pages";
    fs::create_directories(installed);
    fs::create_directories(source);
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "build" / "client" / "app");
    struct Case {
        fs::path executableFolder, sourcePages, expected;
    };
    // Both page folders exist, so the first row shows that prefix/bin leads to
    // prefix/share/corvanta/pages ahead of the source tree. The build folder has no such share
    // folder, and an empty executable folder gives nothing to search from, so both fall back to
    // the source pages. With root/gone, which is never created, the answer is an empty path.
    const Case cases[] = {
        {root / "prefix" / "bin", source, installed},
        {root / "build" / "client" / "app", source, source},
        {{}, source, source},
        {root / "build" / "client" / "app", root / "gone", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableFolder.string() + " " + c.sourcePages.string());
        EXPECT_EQ(PackagedPagesFolder(c.executableFolder, c.sourcePages), c.expected);
    }
    fs::remove_all(root);
}

TEST(PackagedPages, TheBuildsPagesHoldThePrivacyPolicyWhereverTheAppStarts) {
    const fs::path started = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    const fs::path folder = PackagedPagesFolder();
    // The working folder belongs to the whole process, so it is put back before the first check.
    fs::current_path(started);
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(fs::exists(folder / "privacy.html")) << folder;

    ClientSettings settings;
    std::string error;
    ASSERT_TRUE(
        LoadClientSettings(engine::Settings(nlohmann::json{{"isEncrypt", false}}), settings, error))
        << error;
    EXPECT_EQ(
        PlatformSettingsFrom(engine::Settings(nlohmann::json::object()), settings).packagedPages,
        folder);
    // A configured folder wins over the found one and comes back as given, though the test never
    // creates it.
    EXPECT_EQ(
        PlatformSettingsFrom(engine::Settings(nlohmann::json{{"pages-folder", "/srv/p"}}), settings)
            .packagedPages,
        fs::path("/srv/p"));
}

}  // namespace
}  // namespace corvanta
