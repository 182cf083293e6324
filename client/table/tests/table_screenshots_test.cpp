// Writes the table screen at its key moments as PNG files under <build>/screenshots/.
#include <filesystem>

#include "client/table/tests/table_fixture.hpp"

namespace corvanta::testing {
namespace {

namespace fs = std::filesystem;

class TableScreenshots : public TableFixture {
protected:
    // Captures the current frame and rejects a file of 1000 bytes or less, which catches an empty
    // or cut-off image. A failed ASSERT leaves this method only; the calling test goes on.
    void Shoot(const std::string& name) {
        fs::create_directories(CORVANTA_SCREENSHOT_DIR);
        const fs::path file = fs::path(CORVANTA_SCREENSHOT_DIR) / ("table-" + name + ".png");
        ASSERT_TRUE(graphics.Capture(file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u);
    }

    // Count may be at most 4, the length of both name lists. Chips rise by 1250 a seat, from 5000
    // to 8750, so each plate shows a different number.
    static std::vector<SeatSpec> Seats(int count) {
        const char* names[] = {"Me", "Aarav", "Bella", "Chen"};
        const char* pictures[] = {"3", "r1", "r2", "r3"};
        std::vector<SeatSpec> seats;
        for (int i = 0; i < count; ++i) {
            seats.push_back({i == 0 ? kMe : "p" + std::to_string(i), names[i], i, 5000.0 + i * 1250,
                             pictures[i]});
        }
        return seats;
    }
};

TEST_F(TableScreenshots, CountdownWithTwoThreeAndFourSeats) {
    for (int count : {2, 3, 4}) {
        Snapshot(Seats(count), count);
        // Names four seats even when fewer are taken.
        Push("CBV", {{"s", Json::array({0, 1, 2, 3})}});
        Step(0.8);
        Shoot("boot-" + std::to_string(count));
        Step(1.0);
        Push("RTS", {{"RTS", 5}});
        Step(1.2);
        Shoot("countdown-" + std::to_string(count));
    }
}

}  // namespace
}  // namespace corvanta::testing
