#pragma once

#include <cstdint>

#include "client/social/chat/slide_picker.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// One emoji of the picker: tapping it sends the emoji's index to the table.
class EmojiCell : public engine::Component {
  public:
    void Init(std::int32_t index);
    void onEmojiClick();
    std::int32_t index() const { return index_; }

  private:
    std::int32_t index_ = 0;  // "_index"
};

// The emoji picker, one at a time over the table; it may show an interstitial a second after
// it opens.
class EmojiChatUI : public engine::SingleInstance<EmojiChatUI> {
  public:
    explicit EmojiChatUI(const engine::gfx::Pictures& pictures) : pictures_(pictures) {}

    void onCloseScreen();
    bool closing() const { return closing_; }
    const PickerFrame& frame() const { return frame_; }

  protected:
    void Awake() override;
    void Start() override { StartRoutine(Open()); }

  private:
    engine::Routine Open();

    const engine::gfx::Pictures& pictures_;
    PickerFrame frame_;
    bool closing_ = false;
};

}  // namespace corvanta
