#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/table/scene/table_scene.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/testing/session/scene_harness.hpp"

namespace corvanta::testing {

// A seat entry as the server sends it in "GT" and "JT".
struct SeatPlan {
    SeatPlan(std::string id_, std::string name_, int si_, double chips_ = 5000,
             std::string picture_ = "-1", std::string status_ = "",
             std::vector<std::string> cards_ = {})
        : id(std::move(id_)),
          name(std::move(name_)),
          si(si_),
          chips(chips_),
          picture(std::move(picture_)),
          status(std::move(status_)),
          cards(std::move(cards_)) {}
    std::string id;
    std::string name;
    int si;
    double chips;
    std::string picture;
    std::string status;
    std::vector<std::string> cards;
    int timeouts = 0;
};

inline constexpr const char* kMe = "me";
Json SeatEntry(const SeatPlan& seat);

// The signed-in player "me" at a table drawn by real headless graphics, on the virtual clock,
// with a fake socket that receives the server's messages and records the requests. Tests use
// it through TableFixture; benchmarks build their scenes with it directly.
class TableHarness : public SceneHarness {
  public:
    virtual ~TableHarness() = default;

    // Draws the pictures, builds the scene and signs in; false when the graphics are not up
    // or the scene asked for something other than the configuration.
    bool Start();
    // Screens a derived harness puts into the scene before the player signs in.
    virtual void AddScreens() {}

    // A table snapshot seating `seats` at a table of `maxSeats` with the given status.
    void Snapshot(const std::vector<SeatPlan>& seats, int maxSeats, const std::string& status = "",
                  Json extra = Json::object());

    PlayUI& table() const { return tableScene->play(); }
    HUDPlayer* Seat(int si) const { return table().FindSeat(si); }
    std::vector<std::string> HandCodes() const;
    CardCell* HandCard(const std::string& code) const;
    std::string NoticeText() const;

    std::unique_ptr<TableScene> tableScene;
    TableHooks hooks;  // set before Start, which makes the table
    Json config = Json::object();
};

}  // namespace corvanta::testing
