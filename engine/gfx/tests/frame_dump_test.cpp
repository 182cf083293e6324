#include "engine/gfx/app/frame_dump.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/testing/headless_scene.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace engine::gfx {
namespace {

namespace fs = std::filesystem;

std::vector<std::vector<std::string>> Lines(const fs::path& file) {
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

// Samples at its own rate of real time, writes a picture only when it changed, and keeps the
// marks in order with the frames.
TEST(FrameDump, SamplesAtItsRateAndWritesOnlyChangedPictures) {
    const fs::path folder =
        fs::temp_directory_path() / ("corvanta-frame-dump-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    HeadlessScene scene;
    Node& square = scene.root().AddChild("square");
    square.SetSize({100, 100});
    Image& image = square.AddComponent<Image>();
    image.SetColor({255, 0, 0, 255});
    {
        FrameDump dump(folder, 0.1, scene.clock());
        ASSERT_TRUE(dump.ok());
        dump.Mark("start");
        // 0.95 s of frames at 60 a second: a sample at the first and one in each tenth of a
        // second after it; the square turns blue halfway.
        for (int i = 0; i < 57; ++i) {
            if (i == 30) image.SetColor({0, 0, 255, 255});
            scene.Step();
            dump.AfterFrame(scene.graphics().renderer(), i * HeadlessScene::kFrame);
        }
    }
    const auto lines = Lines(folder / "frames.tsv");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (std::vector<std::string>{lines[0][0], lines[0][1], "start"}));
    EXPECT_EQ(lines[0][0], "mark");
    std::vector<std::string> files;
    int changedSamples = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 7u);
        EXPECT_EQ(lines[i][0], "frame");
        files.push_back(lines[i][3]);
        if (lines[i][4] != "0") ++changedSamples;
    }
    EXPECT_EQ(files.size(), 10u);
    EXPECT_EQ(changedSamples, 2) << "the first picture and the blue square";
    for (const std::string& file : files) EXPECT_TRUE(fs::exists(folder / file)) << file;
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 2);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine::gfx
