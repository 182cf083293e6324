#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "client/net/dispatch/messages.hpp"
#include "client/table/cards/card.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/image.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

class HUDPlayer;

// The nodes of one result row, made by the result screen's row design.
struct ResultCellParts {
    engine::gfx::Image* playerPic = nullptr;
    engine::gfx::Text* playerNameTxt = nullptr;
    engine::Node* totalPtsRect = nullptr;
    engine::gfx::Text* totalPts = nullptr;
    engine::Node* deadwoodRect = nullptr;       // where the point badges appear
    std::array<engine::Node*, 2> resultObjs{};  // [0] went out with a rummy-out, [1] other winner
    engine::Node* wonOBJ = nullptr;
    engine::gfx::Text* wonAmountTxt = nullptr;
    engine::Node* wintag = nullptr;
    engine::Node* glow = nullptr;
    engine::Node* winBgObj = nullptr;
    engine::Node* cardsParent = nullptr;
    engine::Node* msg = nullptr;  // the play-again bubble
};

// One player's row on the result screen: points, the badge that flies to the round's winner,
// the chips of a game's winner and the cards left in the hand.
class ResultCell : public engine::Component {
  public:
    ResultCell(const engine::gfx::Pictures& pictures, ResultCellParts parts);

    void Init(const HUDPlayer& seat);
    void SetPointChip(const msg::ResultEntry& entry);
    void SetGroupCard(std::int32_t cardStyle);

    std::string uid;
    std::int32_t seatIndex = -1;
    bool isWinner = false;
    bool isRoundWinner = false;
    CardList playerCards;
    std::int32_t badgeValue = 0;  // what the flying badge reads; 0 when no badge shows

    const ResultCellParts& parts() const { return parts_; }
    std::vector<engine::Node*> badgeCopies() const;  // the "dw" badges that stay on the row
    // This result's point badge while it shows (it reads `badgeValue`), null otherwise.
    engine::Node* badge() const { return badge_.get(); }

  private:
    engine::Node& Badge(const char* name, std::int32_t value, engine::gfx::Color color);

    const engine::gfx::Pictures& pictures_;
    ResultCellParts parts_;
    engine::Handle<engine::Node> badge_;
};

// The row's columns (centres, from the row's middle) the screen's headings stand over.
inline constexpr float kRowWidth = 980;
inline constexpr float kPlayerColumnX = -kRowWidth / 2 + 120;
inline constexpr float kCardsColumnX = -20;
inline constexpr float kPointsColumnX = 200;
inline constexpr float kTotalColumnX = 300;
inline constexpr float kChipsColumnX = 418;

// The row design: a row of `width` under `parent`.
ResultCell& MakeResultCell(engine::Node& parent, const engine::gfx::Pictures& pictures,
                           float width);

}  // namespace corvanta
