/*
 * Draws one card of the practice hand and animates its moves. The card code picks the face
 * picture, while raising and lowering change the tint, the flag and a short vertical tween held in
 * one member, so a new move replaces the one still running.
 */
#include "client/tutorial/tcard_cell.hpp"

#include <utility>

#include "cards/card_code.hpp"
#include "client/look/art/names.hpp"
#include "client/tutorial/tutorial_geometry.hpp"
#include "engine/core/node.hpp"

namespace corvanta {
namespace {

constexpr engine::gfx::Color kSelectedTint = engine::gfx::Color::Rgb(0xbfe3ff);
constexpr engine::gfx::Color kNormalTint = engine::gfx::Color::Rgb(0xffffff);

}  // namespace

std::string CardFacePicture(const std::string& code) {
    // Jokers go first because their codes are not read for a suit and rank here.
    if (cards::ReadsAsJoker(code)) return art::JokerPictureName(art::kCardStyles[0]);
    return art::CardPictureName(art::kCardStyles[0], cards::ReadSuitLetter(code),
                                cards::ReadRank(code));
}

TCardCell::TCardCell(const engine::gfx::Pictures& pictures, engine::gfx::Image& image,
                     std::string code)
    : pictures_(pictures), card_img_(image), card_(std::move(code)) {}

void TCardCell::ShowFace() {
    if (auto* image = card_img_.get()) image->SetSprite(pictures_.Find(CardFacePicture(card_)));
}

void TCardCell::CardUP(float lineY, int order) {
    isCardUp = true;
    upOrder = order;
    if (auto* image = card_img_.get()) image->SetColor(kSelectedTint);
    // Starting from the hand line keeps the lift from adding up when a raised card is raised
    // again.
    node().SetLocalPosition({node().localPosition().x, lineY, 0});
    upTween_.Cancel();
    upTween_ = engine::Tween::MoveAxis(node(), engine::Axis::Y,
                                       lineY + upFactor * engine::kCanvasUnitsPerWorldUnit, 0.1,
                                       engine::Space::Local)
                   .BindTo(*this);
}

void TCardCell::CardDOWN(float lineY) {
    if (auto* image = card_img_.get()) image->SetColor(kNormalTint);
    // The tint is reset even for a card already down; only the movement is skipped.
    if (!isCardUp) return;
    isCardUp = false;
    upTween_.Cancel();
    upTween_ = engine::Tween::MoveAxis(node(), engine::Axis::Y, lineY, 0.1, engine::Space::Local)
                   .BindTo(*this);
}

engine::Tween TCardCell::tableSpreadAnimation(engine::Vec3 localTarget, engine::Vec2 size) {
    // Size and position change together over 0.5 s, and the caller gets the move tween alone to
    // wait on.
    engine::Tween::Size(node(), size, 0.5).BindTo(*this);
    return engine::Tween::MoveLocal(node(), localTarget, 0.5).BindTo(*this);
}

}  // namespace corvanta
