#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/lobby/host/lobby_host.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/core/vec.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// The waiting-for-players screen the table holds while seats are empty: a conveyor of random
// avatars under "Searching...", and an invite button. The table screen opens it through the
// factory it is given at assembly and destroys its node when the players are in.
class SearchingPlayer : public engine::SingleInstance<SearchingPlayer> {
  public:
    static constexpr float kSpeed = 280;  // units per second

    explicit SearchingPlayer(LobbyHost& host) : host_(host) {}

    void onInviteClick();
    const std::vector<engine::gfx::Image*>& searchImgs() const { return searchImgs_; }
    const std::vector<engine::Vec3>& startPositions() const { return pos_; }
    const std::string& searchText() const { return searchTxt_->text(); }

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    void Build();

    LobbyHost& host_;
    std::vector<engine::gfx::Image*> searchImgs_;
    engine::gfx::Text* searchTxt_ = nullptr;
    std::vector<engine::Vec3> pos_;
    std::int32_t plus_ = 0;
};

}  // namespace corvanta
