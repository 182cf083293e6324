#pragma once

#include <cstdint>
#include <string>

#include "client/net/dispatch/social_messages.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine::gfx {
class Image;
class Text;
}  // namespace engine::gfx

namespace corvanta {

// The parts of a leaderboard row or top-three card, made by its template.
struct RankCellParts {
    engine::gfx::Image* BG = nullptr;  // "_BG"; null on a top-three card
    engine::gfx::Text* rankTxt = nullptr;
    engine::Node* rankImg = nullptr;  // the medal, numbered in its own picture
    engine::gfx::Image* medal = nullptr;
    engine::gfx::Text* medalTxt = nullptr;
    IMGLoader* picture = nullptr;
    engine::gfx::Text* usernameTxt = nullptr;
    engine::gfx::Text* userLvlTxt = nullptr;
    engine::gfx::Text* userchipTxt = nullptr;          // optional
    engine::gfx::Text* userTotalGameWonTxt = nullptr;  // optional
    engine::Node* onlineDot = nullptr;
};

// One ranked player: medal or rank, picture, name, level, games won and chips; tapping opens
// the player's profile (never the local player's own).
class RankCell : public engine::Component {
  public:
    explicit RankCell(RankCellParts parts) : parts_(parts) {}

    void Init(std::int32_t rank, const msg::RankedPlayer& row);
    void setData(const msg::RankedPlayer& row);
    void onProfileOpen() const;
    void updateAlpha(float alpha);
    const std::string& userId() const { return userId_; }
    const RankCellParts& parts() const { return parts_; }

  private:
    RankCellParts parts_;
    std::string userId_;
};

// Row of the all-time list (and its pinned copies): `width` wide, 80 high.
RankCell& MakeRankRow(engine::Node& parent, const engine::gfx::Pictures& pictures,
                      const PictureServices& services, float width);
// Card of the top-three panel.
RankCell& MakeTopCard(engine::Node& parent, const engine::gfx::Pictures& pictures,
                      const PictureServices& services);

}  // namespace corvanta
