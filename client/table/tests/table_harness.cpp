#include "client/table/tests/table_harness.hpp"

#include "client/overlays/alert_ui.hpp"

namespace corvanta::testing {

// Every field the development server writes for a seat, those the plan does not set as a seat
// that has not yet drawn this round.
Json SeatEntry(const SeatPlan& seat) {
    return {{"_id", seat.id},
            {"si", seat.si},
            {"s", seat.status},
            {"inRound", ""},
            {"ps", 0},
            {"cards", seat.cards},
            {"TimeOutCount", seat.timeouts},
            {"firstturn", 1},
            {"RoundPoints", Json::array()},
            {"rdStatus", ""},
            {"drawCard", ""},
            {"ui",
             {{"_id", seat.id},
              {"un", seat.name},
              {"si", seat.si},
              {"pp", seat.picture},
              {"chips", seat.chips},
              {"RoundPoints", Json::array()}}}};
}

bool TableHarness::Start() {
    if (!BuildSession(1)) return false;
    // Stands in for the dashboard, the lobby's screen, which records the screen state when it
    // opens.
    scene->gs().OnOpenUI.Subscribe([state = &scene->gs().state()](const std::string& name) {
        if (name == "Dashboard") state->currentState = UIState::Dashboard;
    });
    SocketHandler& link = scene->link();
    tableScene = std::make_unique<TableScene>(
        *scene, graphics,
        PictureServices{graphics.pictures(), http, [&link] { return link.getBaseUrl(); },
                        DecodePicture},
        hooks);
    AddScreens();
    if (!SignIn(config, {{"_id", kMe}, {"un", "Me"}, {"chips", 5000}, {"lvc", 1}})) return false;
    Step(0.2);
    return true;
}

void TableHarness::Snapshot(const std::vector<SeatPlan>& seats, int maxSeats,
                            const std::string& status, Json extra) {
    Json pi = Json::array();
    for (const SeatPlan& seat : seats) pi.push_back(SeatEntry(seat));
    // Every field of the development server's snapshot; piles empty unless `extra` fills them.
    Json data = {{"_id", "t1"},
                 {"round", 1},
                 {"ms", maxSeats},
                 {"target", 0},
                 {"txt", "Quick"},
                 {"joinCode", ""},
                 {"bv", 100},
                 {"potValue", 0},
                 {"_ip", 0},
                 {"pi", pi},
                 {"meld", Json::array()},
                 {"throwCardPile", Json::array()},
                 {"pickCardPile", Json::array()},
                 {"Timer", 0},
                 {"tos", -1},
                 {"tst", status},
                 {"ap", static_cast<int>(seats.size())}};
    data.update(extra);
    Push("GT", data);
    Step(0.1);
}

std::vector<std::string> TableHarness::HandCodes() const {
    std::vector<std::string> codes;
    for (CardCell* card : table().UserCards()) codes.push_back(card->code());
    return codes;
}

CardCell* TableHarness::HandCard(const std::string& code) const {
    for (CardCell* card : table().UserCards()) {
        if (card->code() == code) return card;
    }
    return nullptr;
}

std::string TableHarness::NoticeText() const {
    return scene->notice().text();
}

}  // namespace corvanta::testing
