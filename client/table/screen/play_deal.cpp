// Card objects, the deal, the first open card and turning cards face up.
#include <algorithm>

#include "client/session/manager/gs.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/hud_player.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/play_ui_parts.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"

namespace corvanta {

// Makes a card showing its back under the temporary parent, with touches left off. The caller
// chooses the parent, position, size and handler, and adds it to the hand if it belongs there.
CardCell& PlayUI::GetCardCell(const std::string& code) {
    engine::Node& node = tempCardParent().AddChild(code);
    node.SetTag(CardCell::kTag);
    node.SetSize(table::kHandCardSize);
    auto& image = node.AddComponent<engine::gfx::Image>(context_.pictures.Find("Table/back"));
    engine::Node& tap = node.AddChild("Tap");
    tap.SetSize(table::kPileCardSize);
    // Almost invisible, yet it gives the button something to be hit on.
    tap.AddComponent<engine::gfx::Image>().SetColor(engine::gfx::Color::Rgb(0x000000, 1));
    auto& button = tap.AddComponent<engine::gfx::Button>();
    // Stays off until the card serves as the open-pile card, so a hand card's own touch handling
    // is not covered.
    tap.SetActive(false);
    CardCell& card = node.AddComponent<CardCell>(*this, image, button);
    button.onClick().AddListener([&card] { card.OnCardButtonClick(); });
    card.SET_CARDS(code);
    return card;
}

void PlayUI::AddRestoredHandCard(const CardRef& record) {
    CardCell& card = GetCardCell(record->card_name);
    // Replaces the record set up from the code, so the card object refers to the very record that
    // the seat's cardsLIST holds. The record must not be null.
    card.Bind(record);
    card.node().SetParent(userCardParent(), false);
    // All restored cards start at x = 0; spreading them is left to the ReAssignGroups call that
    // ends ReInstantiateCard.
    card.node().SetLocalPosition({0, table::kHandBaseY, 0});
    card.SetHandler(true);
    ShowCardWithImageTEST(card);
    hand_.emplace_back(card);
}

std::vector<CardCell*> PlayUI::UserCards() const {
    std::vector<CardCell*> out;
    for (const auto& handle : hand_) {
        // Skips cards that are gone and cards marked for destruction but still alive. hand_ itself
        // is not pruned, so an index into this result may not fit hand_.
        if (CardCell* card = handle.get(); card && !card->node().destroyRequested())
            out.push_back(card);
    }
    return out;
}

void PlayUI::SwapHandCards(std::size_t left, std::size_t right) {
    std::vector<CardCell*> hand = UserCards();
    if (right >= hand.size() || left >= right) return;
    // Writing the filtered list back makes both indices, which count live cards only, valid for
    // hand_ as well.
    hand_.assign(hand.begin(), hand.end());
    std::swap(hand_[left], hand_[right]);
    const std::size_t leftChild = hand[left]->node().GetSiblingIndex();
    // For neighbours this completes the swap: with A, B, C and indices 0 and 1, B takes A's child
    // index and pushes A one place on.
    hand[right]->node().SetSiblingIndex(leftChild);
}

CardCell* PlayUI::HandCard(const std::string& code) const {
    for (CardCell* card : UserCards()) {
        // If the hand holds two cards with the same code, the first in hand order is returned.
        if (card->code() == code) return card;
    }
    return nullptr;
}

void PlayUI::SetOpenCard(CardCell* card) {
    openCard_ = card;
}

void PlayUI::DealingCard(const msg::Deal& deal) {
    CloseResultScreen();
    NoteDeal(deal);
    first_open_card = deal.firstOpenCard;
    // Counts down by one for each card dealt and one for the open card: two seats with 13 cards
    // each leave 106 - 26 - 1 = 79.
    DECK_CARDS = 106;
    updateDashboard();
    parts_->deckObj->SetLocalScale({1, 1, 1});
    if (context_.bannerVisibility) context_.bannerVisibility(true);
    isDistributing = true;
    StartRoutine(DistributeCard(deal));
}

// Takes the deal by value because the routine goes on after DealingCard, and the reference it was
// given, have ended.
engine::Routine PlayUI::DistributeCard(msg::Deal deal) {
    SMALLWaitLbl("");
    constexpr int kHand = 13;
    // One card per seat in each round; a seat with a shorter list is passed over without a pause.
    for (int j = 0; j < kHand; ++j) {
        for (const msg::SeatCards& entry : deal.seats) {
            if (static_cast<std::size_t>(j) >= entry.cards.size()) continue;
            // Counted before the seat lookup, so cards for a seat that is not found still leave
            // the deck.
            --DECK_CARDS;
            HUDPlayer* player = FindSeat(entry.si);
            if (!player) continue;
            // The turn's count may arrive before the animation ends; it already holds these.
            player->totalCards = std::max(player->totalCards, j + 1);
            player->ClearPlayer();
            const bool local = player->isLocalUser();
            CardCell& card = GetCardCell(entry.cards[static_cast<std::size_t>(j)]);
            card.SetHandler(local);
            if (local) card.node().SetParent(userCardParent(), false);
            card.node().SetLocalPosition(table::kDeckMark);
            card.node().SetSize(table::kDealStartSize);
            // The hand's width is split into 13 slots and each card aims at the centre of its own.
            // If g were 100, card 0 would land 50 right of the left edge and card 12 at 1250.
            const float g = (table::kHandRightX - table::kHandLeftX) / kHand;
            cardGapVal = g;
            if (local) {
                const engine::Vec3 target{table::kHandLeftX + g / 2 + static_cast<float>(j) * g,
                                          table::kHandBaseY, 0};
                engine::Tween::MoveLocal(card.node(), target, 0.5).SetEase(engine::Ease::OutExpo);
                engine::Node& grown = card.node();
                engine::Tween::Value(grown, 0, 1, 0.5, [&grown](float v) {
                    // Keeps the size between 70 by 105 and 120 by 165, whatever value the easing
                    // passes in.
                    v = std::clamp(v, 0.f, 1.f);
                    grown.SetSize({70 + 50 * v, 105 + 60 * v});
                }).SetEase(engine::Ease::OutExpo);
                hand_.emplace_back(card);
                // Sounds on every second card of the local hand, six times over 13 cards.
                if (UserCards().size() % 2 == 0) gs().PlaySFX(3);
            } else {
                engine::Tween::MoveLocal(card.node(), player->node().localPosition(), 0.4);
                // Other players' cards vanish as they reach the seat, which shows only their
                // number.
                engine::Destroy(card.node(), 0.4);
            }
            // Much shorter than the flights, so several cards are in the air at once.
            co_await engine::WaitRealtime(0.02);
        }
    }
    StartRoutine(OpenUserCard());
}

engine::Routine PlayUI::OpenUserCard() {
    OpenCardAndHukumCard();
    co_await engine::WaitRealtime(0.3);
    for (CardCell* card : UserCards()) {
        engine::Handle<CardCell> turning(card);
        // At 90 degrees the card is edge-on, so the change from back to face is not seen;
        // ShowCardWithImage then turns it flat again. The handle covers a card destroyed during
        // the turn.
        engine::Tween::RotateLocal(card->node(), {0, 90, 0}, 0.15).OnComplete([this, turning] {
            if (CardCell* cell = turning.get()) ShowCardWithImage(*cell);
        });
        co_await engine::NextFixedStep();
    }
    ReAssignGroups(0.3f);
}

void PlayUI::OpenCardAndHukumCard() {
    --DECK_CARDS;
    CardCell& card = GetCardCell(first_open_card);
    SetOpenCard(&card);
    // The turn may have arrived during the deal. This follows SetOpenCard so that the new open
    // card is already in place.
    if (userTurn) EnableUserTurn(true);
    card.node().SetLocalPosition(table::kDeckMark);
    card.node().SetSize(table::kDealStartSize);
    engine::Tween::MoveLocal(card.node(), table::kOpenPileMark, 0.6).SetEase(engine::Ease::OutExpo);
    engine::Handle<CardCell> turning(card);
    engine::Tween::RotateLocal(card.node(), {0, 90, 0}, 0.2).OnComplete([this, turning] {
        if (CardCell* cell = turning.get()) ShowOpenCardWithImage(*cell);
    });
}

void PlayUI::ShowCardWithImage(CardCell& card) {
    card.node().SetSize(table::kHandCardSize);
    card.ShowFace();
    engine::Tween::RotateLocal(card.node(), {0, 0, 0}, 0.1);
}

void PlayUI::ShowOpenCardWithImage(CardCell& card) {
    card.node().SetSize(table::kPileCardSize);
    card.ShowFace();
    engine::Tween::RotateLocal(card.node(), {0, 0, 0}, 0.3);
    // The deal counts as over once the open card shows its face, about 0.2 s after it leaves the
    // deck, while the hand is still face down.
    isDistributing = false;
}

// Sets size and face at once, without a turn, for hands restored from a snapshot.
void PlayUI::ShowCardWithImageTEST(CardCell& card) {
    card.node().SetSize(table::kHandCardSize);
    card.ShowFace();
}

}  // namespace corvanta
