/*
 * Runs the chat screen: it builds the partner list and the conversation, sends requests through GS
 * and fills the rows when the answers arrive. Start asks for the partners, SetBuddiesListData
 * selects the first of them, and that selection asks for the newest page, which SetChatData shows.
 * Scrolling to the top asks for an older page, with the topmost message's id as the cursor.
 * isResetScroller_, olderAskedFor_ and reachedStart_ describe the open conversation and are reset
 * together on selection. Rows marked for destruction may still be children, so loops over the
 * containers skip them.
 */
#include "client/social/private_chat/private_chat.hpp"

#include <algorithm>
#include <cctype>

#include "client/look/ui/blocks.hpp"
#include "client/look/ui/list_parts.hpp"
#include "client/net/protocol/requests.hpp"
#include "client/overlays/preloader.hpp"
#include "client/session/manager/gs.hpp"
#include "client/social/private_chat/chat_buddies_rend.hpp"
#include "client/social/private_chat/private_chat_rend.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/gfx/input/back_closer.hpp"
#include "engine/gfx/widgets/input_field.hpp"
#include "engine/gfx/widgets/scroll_rect.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {
namespace {

using engine::gfx::Color;

constexpr engine::Vec2 kPanelSize{1180, 680};
constexpr engine::Vec2 kPartnersSize{360, 470};
constexpr engine::Vec3 kPartnersAt{-390, -75, 0};
constexpr engine::Vec2 kChatSize{760, 390};
constexpr engine::Vec3 kChatAt{190, -20, 0};

// Folds case byte by byte. The lambda takes unsigned char because std::tolower has undefined
// behaviour for negative values, which bytes above 127 become where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

engine::gfx::InputField& Field(engine::Node& parent, const engine::gfx::Pictures& pictures,
                               const char* name, const char* hint, engine::Vec2 size,
                               engine::Vec3 at) {
    return ui::TextField(parent, pictures, name, hint, size, at, 22, 24);
}

engine::Node& Viewport(engine::Node& parent, const char* name, engine::Vec2 size, engine::Vec3 at,
                       engine::gfx::ScrollRect*& scroll) {
    const ui::ScrollListParts list = ui::ScrollList(parent, name, size, at);
    scroll = &list.scroll;
    return list.content;
}

engine::Node& ErrorText(engine::Node& parent, const char* name, std::string text, engine::Vec2 size,
                        engine::Vec3 at) {
    engine::Node& node = parent.AddChild(name);
    node.SetSize(size);
    node.SetLocalPosition(at);
    ui::Label(node, std::move(text), size, ui::kBodyTextSize, Color::Rgb(0x5b6470));
    return node;
}

// The preloader may be absent, in which case the request goes on without a loading sign.
void Loading(bool on) {
    auto preloader = Preloader::Inst();
    if (!preloader) return;
    if (on) {
        preloader->EnablePreloader(10, 1);
    } else {
        preloader->DisablePreloader();
    }
}

}  // namespace

PrivateChat::PrivateChat(const engine::gfx::Pictures& pictures, PictureServices services,
                         std::function<engine::gfx::SpriteRef()> ownPicture)
    : pictures_(pictures), services_(std::move(services)), ownPicture_(std::move(ownPicture)) {}

void PrivateChat::Awake() {
    const ui::FadingPanelParts frame = ui::FadingPanel(node(), pictures_, "CHAT", kPanelSize);
    engine::Node& panel = frame.panel;
    panel.SetName("Popup");
    frame.close.onClick().AddListener([this] { onUIClick("close"); });
    // Going back and the close button share one key, so both play the sound and pass the guard in
    // Close().
    node().AddComponent<engine::gfx::BackCloser>([this] { onUIClick("close"); });
    BuildPartners(panel);
    BuildConversation(panel);
}

void PrivateChat::BuildPartners(engine::Node& panel) {
    // The field is centred at -390 - 60 = -450 and FIND at -390 + 125 = -265. With widths 240 and
    // 110 they span -570 to -330 and -320 to -210, which lines up with both edges of the 360 wide
    // list below.
    searchField_ = &Field(panel, pictures_, "searchField", "Friend's name", {240, 54},
                          {kPartnersAt.x - 60, 210, 0});
    searchField_->SetCharacterLimit(30);
    searchField_->onEndEdit().AddListener([this](const std::string&) { onUIClick("search"); });
    engine::gfx::Button& find =
        ui::TextButton(panel, pictures_, "FIND", {110, 54}, ui::ButtonStyle::Blue);
    find.node().SetName("search");
    find.node().SetLocalPosition({kPartnersAt.x + 125, 210, 0});
    find.onClick().AddListener([this] { onUIClick("search"); });
    buddiesContainer_ = &Viewport(panel, "Buddies", kPartnersSize, kPartnersAt, partnerScroller_);
    buddiesError_ = &ErrorText(panel, "buddiesError",
                               "No friends to chat with yet. Add friends from the friends screen.",
                               {kPartnersSize.x - 30, 160}, kPartnersAt);
    buddiesError_->SetActive(false);
}

void PrivateChat::BuildConversation(engine::Node& panel) {
    NameText_ = &ui::Label(panel, "", {kChatSize.x, 40}, 26, ui::kPanelText);
    NameText_->node().SetLocalPosition({kChatAt.x, 208, 0});
    engine::gfx::TextStyle bold = NameText_->style();
    bold.bold = true;
    bold.wrap = false;
    NameText_->SetStyle(bold);
    chatContainer_ = &Viewport(panel, "Chat", kChatSize, kChatAt, chatScroller_);
    // Scroll changes made by code may land here as well as the player's own, which is why
    // UpdateScroller checks isResetScroller_ before asking for anything.
    chatScroller_->onValueChanged().AddListener([this](engine::Vec2) { UpdateScroller(); });
    chatError_ = &ErrorText(panel, "chatError", "No messages yet. Say hello!",
                            {kChatSize.x - 40, 120}, kChatAt);
    chatError_->SetActive(false);
    typeText_ = &Field(panel, pictures_, "typeText", "Type a message", {580, 58},
                       {kChatAt.x - 90, -268, 0});
    typeText_->SetCharacterLimit(250);
    // Ending the edit and clicking SEND can both fire for one text. The first call empties the
    // field, so the second finds nothing to send.
    typeText_->onEndEdit().AddListener([this](const std::string&) { onUIClick("send"); });
    engine::gfx::Button& send = ui::TextButton(panel, pictures_, "SEND", {160, 58});
    send.node().SetName("send");
    send.node().SetLocalPosition({kChatAt.x + 300, -268, 0});
    send.onClick().AddListener([this] { onUIClick("send"); });
}

// The loading sign put up here is taken down in SetBuddiesListData, when the partners arrive.
void PrivateChat::Start() {
    ClearMessages();
    engine::Tween::Fade(node(), 1, 0.5);
    Loading(true);
    GS::Inst()->Send(request::ChatPartners());
}

void PrivateChat::SetBuddiesListData(const std::vector<msg::ChatPartner>& partners) {
    Loading(false);
    // Destroy only marks a row and leaves it in the child list for now, so the index can run
    // straight on.
    for (std::size_t i = 0; i < buddiesContainer_->childCount(); ++i) {
        engine::Node& row = buddiesContainer_->child(i);
        if (!row.destroyRequested()) engine::Destroy(row);
    }
    // The old selection points at a row that was just marked for destruction, so it is dropped
    // before new rows are made.
    selectedCell_ = nullptr;
    ClearMessages();
    NameText_->SetText("");
    bool first = true;
    for (const msg::ChatPartner& partner : partners) {
        ChatBuddiesRend& row = MakeChatBuddiesRend(*buddiesContainer_, *this, pictures_, services_,
                                                   kPartnersSize.x - 16);
        row.Init(partner);
        // The first partner is opened without a click. This turns the loading sign on again, now
        // for the conversation's first page.
        if (first) onSelectCell(row);
        first = false;
    }
    buddiesError_->SetActive(partners.empty());
    // With partners present the empty-chat text stays hidden until SetChatData knows whether the
    // conversation has messages.
    chatError_->SetActive(partners.empty());
    LayoutPartners();
}

// Switches the conversation to the given row. The old messages and paging state go before the new
// page is asked for, so that its rows are added to an empty container.
void PrivateChat::onSelectCell(ChatBuddiesRend& row) {
    selectedCell_ = &row;
    Loading(true);
    for (ChatBuddiesRend* partner : buddiesContainer_->GetComponentsInChildren<ChatBuddiesRend>()) {
        if (!partner->node().destroyRequested()) partner->SelectCell(&row);
    }
    ClearMessages();
    // Stays true until FirstPageSettle ends, which keeps UpdateScroller from asking for older
    // pages while the first one is being placed.
    isResetScroller_ = true;
    // Left over from the previous partner, these two could stop older pages from loading in this
    // conversation.
    olderAskedFor_.reset();
    reachedStart_ = false;
    // No cursor means the newest page; UpdateScroller passes a message id instead.
    GS::Inst()->Send(request::ChatPage(row.id(), std::nullopt));
    NameText_->SetText(row.userName());
}

// The factory needs the text before Init does, because the row's height is fixed from it when the
// node is made. The new row is last among its siblings, and callers move it if it belongs
// elsewhere.
PrivateChatRend& PrivateChat::AddRow(const msg::ChatMessage& message) {
    PrivateChatRend& row =
        MakePrivateChatRend(*chatContainer_, pictures_, services_, kChatSize.x - 20, message.m);
    row.Init(message, selectedCell_, ownPicture_ ? ownPicture_() : nullptr);
    return row;
}

// Serves both the first page and older ones. A page holding 9, 8, 7 ends as 7, 8, 9 from top to
// bottom.
void PrivateChat::SetChatData(const std::vector<msg::ChatMessage>& page) {
    // Newest first: each goes to the top, so the page ends oldest at the top, above what shows.
    for (const msg::ChatMessage& message : page) AddRow(message).node().SetAsFirstSibling();
    Loading(false);
    // An empty answer means the start was reached only if an older page was asked for; an empty
    // first page just means there are no messages yet.
    if (olderAskedFor_ && page.empty()) reachedStart_ = true;
    olderAskedFor_.reset();
    chatError_->SetActive(messages().empty());
    LayoutMessages();
    // Only the first page jumps to the bottom. After an older page the view stays where the player
    // was reading.
    if (isResetScroller_) StartRoutine(FirstPageSettle());
}

// Sets the bottom position, waits 0.1 seconds and sets it again, so a change of scroll range in
// between does not leave the view elsewhere. The flag drops last, so the jump itself does not
// count as reaching the top.
engine::Routine PrivateChat::FirstPageSettle() {
    chatScroller_->SetVerticalNormalizedPosition(0);
    co_await engine::WaitRealtime(0.1);
    chatScroller_->SetVerticalNormalizedPosition(0);
    isResetScroller_ = false;
}

// Messages that do not match the selected partner's id are dropped here and leave no mark on that
// partner's row. With nobody selected, all are dropped.
void PrivateChat::AddMessage(const msg::ChatMessage& message) {
    if (!selectedCell_ || (selectedCell_->id() != message.s && selectedCell_->id() != message.r)) {
        return;
    }
    AddRow(message);
    chatError_->SetActive(messages().empty());
    LayoutMessages();
    StartRoutine(ToBottomSoon());
}

engine::Routine PrivateChat::ToBottomSoon() {
    co_await engine::WaitRealtime(0.1);
    chatScroller_->SetVerticalNormalizedPosition(0);
}

// Position 1 is the top and 0 the bottom. Asks for the page before the topmost message, unless the
// first page is still settling, the start was reached or that same page is already on its way.
void PrivateChat::UpdateScroller() {
    if (chatScroller_->verticalNormalizedPosition() != 1 || !selectedCell_ || isResetScroller_ ||
        reachedStart_) {
        return;
    }
    const std::vector<PrivateChatRend*> shown = messages();
    if (shown.empty()) return;
    const std::string& topmost = shown.front()->id();
    // An empty optional compares unequal to any id, so the first touch of the top passes. Further
    // scroll events at the top stop here until SetChatData resets it.
    if (olderAskedFor_ == topmost) return;
    olderAskedFor_ = topmost;
    GS::Inst()->Send(request::ChatPage(selectedCell_->id(), topmost));
}

// Single entry for buttons, ended edits and going back. A key that matches none of the branches
// does nothing and plays no sound.
void PrivateChat::onUIClick(const std::string& key) {
    GS& gs = *GS::Inst();
    if (key == "send") {
        gs.PlaySFX(0);
        if (typeText_->text().empty() || !selectedCell_) return;
        // No row is added here; the text shows in the conversation once it comes back through
        // AddMessage.
        gs.Send(request::SendChatMessage(selectedCell_->id(), typeText_->text()));
        typeText_->SetText("");
    } else if (key == "search") {
        gs.PlaySFX(0);
        // Matches any part of the name regardless of case, so "an" keeps both "Anna" and "Dan". An
        // empty field brings all rows back. Rows are hidden, not destroyed, so the selection
        // survives a search.
        const std::string filter = Lower(searchField_->text());
        for (ChatBuddiesRend* partner : partners()) {
            partner->node().SetActive(filter.empty() ||
                                      Lower(partner->userName()).find(filter) != std::string::npos);
        }
        LayoutPartners();
    } else if (key == "close") {
        gs.PlaySFX(0);
        Close();
    }
}

void PrivateChat::Close() {
    // The node lives on for the half second of the fade, so a second close in that time would
    // start another fade and run the completion twice.
    if (closing_) return;
    closing_ = true;
    engine::Tween::Fade(node(), 0, 0.5).OnComplete([this] {
        GS& gs = *GS::Inst();
        if (gs.Draw(10) <= 3 && gs.hooks().showAd) gs.hooks().showAd(false);
        engine::Destroy(node());
    });
}

void PrivateChat::ClearMessages() {
    for (std::size_t i = 0; i < chatContainer_->childCount(); ++i) {
        engine::Node& row = chatContainer_->child(i);
        if (!row.destroyRequested()) engine::Destroy(row);
    }
    // Puts the content's top edge back at the top of the viewport: 390 / 2 = 195 above its centre.
    // Without this a new conversation would start from the old one's scroll offset.
    chatContainer_->SetLocalPosition({0, kChatSize.y / 2, 0});
    chatContainer_->SetSize({kChatSize.x, 0});
}

// Leaves out rows marked for destruction but keeps those hidden by the search, so a later search
// can show them again.
std::vector<ChatBuddiesRend*> PrivateChat::partners() const {
    std::vector<ChatBuddiesRend*> rows;
    for (std::size_t i = 0; i < buddiesContainer_->childCount(); ++i) {
        engine::Node& row = buddiesContainer_->child(i);
        if (row.destroyRequested()) continue;
        if (auto* cell = row.GetComponent<ChatBuddiesRend>()) rows.push_back(cell);
    }
    return rows;
}

std::vector<PrivateChatRend*> PrivateChat::messages() const {
    std::vector<PrivateChatRend*> rows;
    for (std::size_t i = 0; i < chatContainer_->childCount(); ++i) {
        engine::Node& row = chatContainer_->child(i);
        if (row.destroyRequested()) continue;
        if (auto* cell = row.GetComponent<PrivateChatRend>()) rows.push_back(cell);
    }
    return rows;
}

// Closes the gaps left by filtered rows. Two visible rows of 76 get their centres at -38 and -114,
// and the content becomes 152 high.
void PrivateChat::LayoutPartners() {
    float y = 0;
    for (ChatBuddiesRend* partner : partners()) {
        if (!partner->node().activeSelf()) continue;
        partner->node().SetLocalPosition({0, -y - kPartnerRowHeight / 2, 0});
        y += kPartnerRowHeight;
    }
    buddiesContainer_->SetSize({kPartnersSize.x, y});
}

// Rows stack from the top in sibling order; the content's top edge stays where it was, so
// rows put above the others push nothing out of place below.
void PrivateChat::LayoutMessages() {
    // Rows differ in height, so y adds up what is already placed. Heights 70 and 80 give centres
    // at -35 and -110 and a content height of 150, which is what the view can scroll over.
    float y = 0;
    for (PrivateChatRend* row : messages()) {
        row->node().SetLocalPosition({0, -y - row->height() / 2, 0});
        y += row->height();
    }
    chatContainer_->SetSize({kChatSize.x, y});
}

const std::string& PrivateChat::nameText() const {
    return NameText_->text();
}
bool PrivateChat::buddiesErrorShown() const {
    return buddiesError_->activeSelf();
}
bool PrivateChat::chatErrorShown() const {
    return chatError_->activeSelf();
}

}  // namespace corvanta
