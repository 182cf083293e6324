#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/model/records/feedbacks.hpp"
#include "engine/core/event.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/pictures/pictures.hpp"

namespace corvanta {

class GiftRend;

// The gifts a screen offers: the catalogue's entries that have a picture and a price of at
// least 0, in catalogue order.
std::vector<GiftVo> OfferedGifts(const std::vector<GiftVo>& catalogue);

// The gift screen, one per tap on a seat's gift button: pick a gift, send it to that seat or
// to everybody at the table. The server charges and relays it; nothing is deducted here.
class GiftScreen : public engine::SingleInstance<GiftScreen> {
  public:
    // `fromSi`: the local player's seat, the sender.
    GiftScreen(const engine::gfx::Pictures& pictures, std::int32_t fromSi)
        : pictures_(pictures), fromSi_(fromSi) {}

    void OpenScreen(std::int32_t toSi);
    void OnUIBtnClick(const std::string& word);
    void SendGift(const std::string& type);
    void onSelectCell(GiftRend& cell);
    void ResetScroller();

    engine::Event<GiftRend*> selectCell;
    GiftRend* selectedCell() const { return selectedCell_; }
    std::int32_t toSi() const { return toSi_; }
    std::vector<GiftRend*> cells() const;
    engine::Node& popUp() const { return *popUp_; }
    engine::Node& container() const { return *container_; }

  protected:
    void Awake() override;

  private:
    friend class GiftRend;
    void Close();

    const engine::gfx::Pictures& pictures_;
    std::int32_t fromSi_ = 0;
    std::int32_t toSi_ = 0;             // "_toSi"
    GiftRend* selectedCell_ = nullptr;  // "_selectedCell"
    engine::Node* topRef_ = nullptr;
    engine::Node* bottomRef_ = nullptr;
    engine::Node* popUp_ = nullptr;
    engine::Node* blurBG_ = nullptr;  // "_blurBG"
    engine::Node* container_ = nullptr;
    bool closing_ = false;
};

}  // namespace corvanta
