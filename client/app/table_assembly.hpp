#pragma once

#include <cstdint>
#include <functional>

#include "client/lobby/host/later_screens.hpp"
#include "client/session/scene/session_scene.hpp"
#include "client/table/scene/table_scene.hpp"
#include "client/tutorial/tutorial_context.hpp"
#include "engine/core/event.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

class LobbyScene;
class TutorialManager;

// The table holds the lobby's waiting-for-players screen while it waits; `lobby` is asked for
// the lobby only when the screen opens, so the table may be assembled first.
void AddWaitingScreen(TableHooks& hooks, std::function<LobbyScene&()> lobby);

// The guided practice hand over the dashboard: the dashboard opens it for a new account
// through the hooks `AddTo` fills; a sign-in reply, or another screen (the table) taking over,
// puts it away.
class TutorialAssembly {
  public:
    TutorialAssembly(SessionScene& scene, const engine::gfx::Pictures& pictures,
                     std::uint64_t seed);
    ~TutorialAssembly();
    TutorialAssembly(const TutorialAssembly&) = delete;
    TutorialAssembly& operator=(const TutorialAssembly&) = delete;

    void AddTo(LaterScreens& screens);
    TutorialManager& manager() const { return *manager_; }

  private:
    void Open();
    void Hide();

    SessionScene& scene_;
    TutorialManager* manager_ = nullptr;
    engine::SubscriptionId routing_ = 0;
};

}  // namespace corvanta
