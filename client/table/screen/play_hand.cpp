// Regrouping the hand: group numbers from the grouping logic, the even layout, the frames, and
// the "group" and "sort" options.
#include "client/session/manager/gs.hpp"
#include "client/table/hand/group_frames.hpp"
#include "client/table/hand/grouping.hpp"
#include "client/table/hand/hand_layout.hpp"
#include "client/table/screen/card_cell.hpp"
#include "client/table/screen/group_frame.hpp"
#include "client/table/screen/play_ui.hpp"
#include "client/table/screen/play_ui_parts.hpp"
#include "client/table/screen/table_geometry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/node.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/widgets/button.hpp"

namespace corvanta {

// Rebuilds the hand's grouping whenever its cards or their order change. ReAssignGroups starts a
// routine that resets the cells, assigns group numbers, spreads the cards evenly and then fits a
// frame to each group. GroupCard and SortCard first change the sibling order under
// userCardParent() and then enter the same routine, because ClearReassign reads that order back
// into hand_. A tap on a frame goes the other way, raising or lowering the cells listed in its
// tmpList.
CardList PlayUI::GetCARD_List(const std::vector<CardCell*>& cells, bool isUserCardInclude) const {
    CardList records;
    for (CardCell* cell : cells) records.push_back(cell->card());
    if (isUserCardInclude) {
        for (CardCell* cell : UserCards()) records.push_back(cell->card());
    }
    return records;
}

std::vector<GroupFrame*> PlayUI::GroupFrames() const {
    std::vector<GroupFrame*> out;
    engine::Node& parent = *parts_->grpFrameParent;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        engine::Node& child = parent.child(i);
        // A frame already marked for destruction can still be a child here; skipping it keeps
        // UpdateGroupFrames from reusing a node that is about to vanish.
        if (child.destroyRequested()) continue;
        if (auto* frame = child.GetComponent<GroupFrame>()) out.push_back(frame);
    }
    return out;
}

void PlayUI::ReAssignGroups(float delay) {
    StartRoutine(ReAssignGroupsSteps(delay));
}

engine::Routine PlayUI::ReAssignGroupsSteps(float delay) {
    // UpdateGroupFrames makes the matching call with false as its last step, so the two calls
    // bracket the whole regrouping.
    showPlayOption(true);
    co_await engine::Wait(delay);
    // Must come before AssignGrouping, since it refills hand_ and sets the old group numbers back
    // to 0.
    ClearReassign();
    group_Number = AssignGrouping(GetCARD_List(UserCards(), false));
    co_await engine::EndOfFrame();
    ReArrangeUserCards();
    // Outlasts the 0.25 s glide started by ReArrangeUserCards, because the frames take their edges
    // from the cells' positions.
    co_await engine::WaitRealtime(0.3);
    UpdateGroupFrames();
}

// Refills hand_ from the live children in child order and lowers every card, so a raised selection
// does not survive a regrouping.
void PlayUI::ClearReassign() {
    group_Number = 0;
    hand_.clear();
    engine::Node& parent = userCardParent();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        engine::Node& child = parent.child(i);
        if (child.destroyRequested()) continue;
        CardCell* card = child.GetComponent<CardCell>();
        if (!card) continue;
        card->SetHandler(true);
        card->isCardUp = false;
        card->card()->GROUP_N0 = 0;
        card->SetSelectedTint(false);
        card->card()->card_group_type = GroupType::None;
        hand_.emplace_back(*card);
    }
}

void PlayUI::ReArrangeUserCards() {
    const std::vector<CardCell*> hand = UserCards();
    const HandLayout layout =
        corvanta::ReArrangeUserCards(table::kHandLeftX, table::kHandRightX, hand.size());
    cardGapVal = layout.step;
    for (std::size_t k = 0; k < hand.size(); ++k) {
        engine::Tween::MoveLocal(hand[k]->node(), {layout.x[k], table::kHandBaseY, 0}, 0.25);
    }
}

// Reuses frames by position, adds the ones that are short and destroys the surplus. With three
// spans and two frames one is made; with one span and three frames the last two go.
void PlayUI::UpdateGroupFrames() {
    frameCount_ = 0;
    std::vector<GroupFrame*> frames = GroupFrames();
    const std::vector<CardCell*> hand = UserCards();
    for (const FrameSpan& span : corvanta::UpdateGroupFrames(GetCARD_List(hand, false))) {
        if (static_cast<std::size_t>(frameCount_) >= frames.size()) {
            engine::Node& node = parts_->grpFrameParent->AddChild("GPF");
            auto& image =
                node.AddComponent<engine::gfx::Image>(nullptr, engine::gfx::ImageType::Sliced);
            GroupFrame& made = node.AddComponent<GroupFrame>(image);
            // The button sits on the same node as the frame it captures by reference, so the two
            // share one lifetime.
            node.AddComponent<engine::gfx::Button>().onClick().AddListener(
                [&made] { made.selectCards(); });
            frames.push_back(&made);
        }
        GroupFrame& frame = *frames[static_cast<std::size_t>(frameCount_)];
        frame.sourceX = hand[span.firstCard]->leftPointX();
        frame.targetX = span.endEdge == FrameEdge::Left ? hand[span.endCard]->leftPointX()
                                                        : hand[span.endCard]->rightPointX();
        frame.groupNumber = span.groupNumber;
        if (auto* image = frame.GrpImg.get()) {
            image->SetSprite(context_.pictures.Find("Table/frame-" + std::to_string(span.picture)));
        }
        frame.tmpList.clear();
        for (std::size_t k = 0; k < span.cardCount; ++k)
            frame.tmpList.emplace_back(*hand[span.firstCard + k]);
        frame.InitFrame();
        ++frameCount_;
    }
    for (std::size_t i = static_cast<std::size_t>(frameCount_); i < frames.size(); ++i) {
        engine::Destroy(frames[i]->node());
    }
    showPlayOption(false);
}

void PlayUI::ResetGroup() {
    // These frames are only marked for destruction, and GroupFrames leaves them out from then on,
    // so the next UpdateGroupFrames builds new ones.
    for (GroupFrame* frame : GroupFrames()) engine::Destroy(frame->node());
}

void PlayUI::GroupCard(const CardList& raised) {
    const CardList order = corvanta::GroupCard(GetCARD_List(UserCards(), false), raised);
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (CardCell* cell : UserCards()) {
            // Places are filled from 0 upwards, so a later move does not disturb the cards already
            // placed before it.
            if (cell->card() == order[i]) cell->node().SetSiblingIndex(i);
        }
    }
    ReAssignGroups(0);
}

void PlayUI::SortCard() {
    StartRoutine(SortCardSteps());
}

engine::Routine PlayUI::SortCardSteps() {
    const CardList sorted = sorter_.SortCard(GetCARD_List(UserCards(), false));
    ResetGroup();
    for (const CardRef& record : sorted) {
        for (CardCell* cell : UserCards()) {
            // Sending each card to the end in sorted order leaves the whole hand sorted: C A B
            // becomes C B A, then C A B, then A B C.
            if (cell->card() == record) cell->node().SetAsLastSibling();
        }
        // One card moves per frame. UserCards() is read again for each record, so a card that has
        // left the hand meanwhile simply finds no match.
        co_await engine::NextFrame();
    }
    ReAssignGroups(0);
}

void GroupFrame::InitFrame() {
    // The frame is centred between its edges: from 100 to 340 it stands at 220 and is 240 wide.
    position = {(sourceX + targetX) / 2, 0, 0};
    distance = targetX - sourceX;
    node().SetLocalPosition(position);
    node().SetSize({distance, table::kFrameHeight});
    node().SetName(GroupFrameName(groupNumber));
}

void GroupFrame::selectCards() {
    GS* gs = GS::Inst().get();
    if (!gs) return;
    std::size_t raised = 0;
    std::size_t live = 0;
    for (const auto& handle : tmpList) {
        if (CardCell* card = handle.get()) {
            ++live;
            raised += card->isCardUp ? 1 : 0;
        }
    }
    // A tap lowers the group only when every live card is up; with two of three raised, all three
    // are sent "up". A list with no live cards does nothing.
    const bool allUp = live > 0 && raised == live;
    for (const auto& handle : tmpList) {
        if (CardCell* card = handle.get())
            gs->CardUpDownAction(card->code(), allUp ? "down" : "up");
    }
}

}  // namespace corvanta
