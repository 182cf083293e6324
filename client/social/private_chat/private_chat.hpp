#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/net/dispatch/screen_ports.hpp"
#include "client/services/images/img_loader.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace engine::gfx {
class InputField;
class ScrollRect;
class Text;
}  // namespace engine::gfx

namespace corvanta {

class ChatBuddiesRend;
class PrivateChatRend;

// Free-text chat with friends: partners on the left, the conversation with the selected one on
// the right, newest at the bottom; older pages load when the conversation reaches its top.
class PrivateChat : public engine::SingleInstance<PrivateChat>, public PrivateChatPort {
  public:
    static constexpr float kPartnerRowHeight = 76;

    // `ownPicture`: the player's picture as the dashboard shows it, null when none.
    PrivateChat(const engine::gfx::Pictures& pictures, PictureServices services,
                std::function<engine::gfx::SpriteRef()> ownPicture = {});

    void SetBuddiesListData(const std::vector<msg::ChatPartner>& partners) override;
    void SetChatData(const std::vector<msg::ChatMessage>& messages) override;
    void AddMessage(const msg::ChatMessage& message) override;
    void onSelectCell(ChatBuddiesRend& row);
    void UpdateScroller();
    void onUIClick(const std::string& key);

    std::vector<ChatBuddiesRend*> partners() const;  // every partner row, shown or filtered out
    std::vector<PrivateChatRend*> messages() const;  // top to bottom
    ChatBuddiesRend* selectedCell() const { return selectedCell_; }
    const std::string& nameText() const;
    bool buddiesErrorShown() const;
    bool chatErrorShown() const;
    bool isResetScroller() const { return isResetScroller_; }
    engine::gfx::InputField& typeText() const { return *typeText_; }
    engine::gfx::InputField& searchField() const { return *searchField_; }
    engine::gfx::ScrollRect& chatScroller() const { return *chatScroller_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void BuildPartners(engine::Node& panel);
    void BuildConversation(engine::Node& panel);
    PrivateChatRend& AddRow(const msg::ChatMessage& message);
    void ClearMessages();
    void LayoutPartners();
    void LayoutMessages();
    engine::Routine FirstPageSettle();
    engine::Routine ToBottomSoon();
    void Close();

    const engine::gfx::Pictures& pictures_;
    PictureServices services_;
    std::function<engine::gfx::SpriteRef()> ownPicture_;
    engine::Node* buddiesContainer_ = nullptr;
    engine::Node* chatContainer_ = nullptr;
    engine::gfx::ScrollRect* chatScroller_ = nullptr;
    engine::gfx::ScrollRect* partnerScroller_ = nullptr;
    engine::gfx::InputField* typeText_ = nullptr;
    engine::gfx::InputField* searchField_ = nullptr;
    engine::gfx::Text* NameText_ = nullptr;
    engine::Node* buddiesError_ = nullptr;
    engine::Node* chatError_ = nullptr;
    ChatBuddiesRend* selectedCell_ = nullptr;
    bool isResetScroller_ = false;
    // An older page asked for and not yet answered, and whether the conversation's start was
    // reached, so a top that is touched again does not ask twice.
    std::optional<std::string> olderAskedFor_;
    bool reachedStart_ = false;
    bool closing_ = false;
};

}  // namespace corvanta
