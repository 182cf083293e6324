#pragma once

#include <cstdint>

#include "client/social/chat/slide_picker.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/single_instance.hpp"

namespace corvanta {

// One phrase of the picker: tapping it sends the phrase's index to the table.
class ChatCell : public engine::Component {
  public:
    void Init(std::int32_t index);
    void onChatClick();
    std::int32_t index() const { return index_; }

  private:
    std::int32_t index_ = 0;  // "_index"
};

// The phrase picker, one at a time over the table. Nothing is drawn when a phrase is sent:
// the seat shows it when the server relays it back.
class ChatUI : public engine::SingleInstance<ChatUI> {
  public:
    explicit ChatUI(const engine::gfx::Pictures& pictures) : pictures_(pictures) {}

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
