// The tutorial's first steps over the dashboard and the waiting screen at the table, for the
// gallery.
#include <string>

#include "client/app/tests/assembled_scene.hpp"
#include "client/testing/pictures/screenshots.hpp"
#include "client/tutorial/tutorial_manager.hpp"

namespace corvanta::testing {
namespace {

class AssemblyGallery : public AssembledScene {
  protected:
    void Shoot(const std::string& name) { ASSERT_TRUE(testing::Shoot(graphics, "app-" + name)); }
};

TEST_F(AssemblyGallery, TutorialFirstStepsOverTheDashboard) {
    SignIn({{"isTutorial", 1}});
    Step(0.5);
    Shoot("tutorial-0-prompt");
    TutorialManager& manager = tutorial->manager();
    manager.onAlertClick("start");
    Step(3.0);
    Shoot("tutorial-1-first-step");
    manager.OnPlayerAction("move");
    Step(4.0);  // the message types a letter a frame
    Shoot("tutorial-2-second-step");
}

TEST_F(AssemblyGallery, WaitingForPlayersAtTheTable) {
    SignIn();
    const Json me = {{"_id", "me"},
                     {"si", 0},
                     {"s", ""},
                     {"inRound", ""},
                     {"ps", 0},
                     {"cards", Json::array()},
                     {"TimeOutCount", 0},
                     {"firstturn", 1},
                     {"RoundPoints", 0},
                     {"rdStatus", ""},
                     {"drawCard", ""},
                     {"ui",
                      {{"_id", "me"},
                       {"un", "Guest 42"},
                       {"si", 0},
                       {"pp", "4"},
                       {"chips", 1200},
                       {"RoundPoints", 0}}}};
    struct Waiting {
        int seats;
        std::string joinCode;  // a private table's
        std::string name;
    };
    for (const Waiting& w : {Waiting{2, "", "waiting-2"}, Waiting{4, "", "waiting-4"},
                             Waiting{3, "K7QX2M", "waiting-private"}}) {
        // The fields of the server's snapshot of a table no round has started at.
        Push("GT", {{"_id", "t1"},
                    {"round", 1},
                    {"ms", w.seats},
                    {"target", 0},
                    {"txt", "Quick"},
                    {"joinCode", w.joinCode},
                    {"bv", 100},
                    {"potValue", 0},
                    {"_ip", w.joinCode.empty() ? 0 : 1},
                    {"pi", Json::array({me})},
                    {"meld", Json::array()},
                    {"throwCardPile", Json::array()},
                    {"pickCardPile", Json::array()},
                    {"Timer", 0},
                    {"tos", -1},
                    {"tst", ""},
                    {"ap", 1}});
        Step(1.5);
        Shoot(w.name);
    }
}

// A tutorial offer left unanswered on the dashboard, then a seat at a table: the table shows
// with no prompt over it.
TEST_F(AssemblyGallery, TheTableAfterAnUnansweredTutorialOffer) {
    SignIn({{"isTutorial", 1}});
    Step(0.5);
    SeatAlone();
    Step(1.5);
    Shoot("tutorial-offer-then-table");
}

}  // namespace
}  // namespace corvanta::testing
