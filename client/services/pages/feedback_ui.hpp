#pragma once

#include <string>

#include "client/services/pages/pages_host.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/widgets/input_field.hpp"

namespace corvanta {

// The support conversation: the messages so far, and up to three new ones per opening.
class FeedbackUI : public engine::SingleInstance<FeedbackUI> {
  public:
    static constexpr int kMessagesPerOpening = 3;
    static constexpr const char* kGameName = "corvanta_multiplayer";

    explicit FeedbackUI(PagesHost& host);

    void sendChatMessage();
    void Close();
    engine::gfx::InputField& chatMessage() const { return *chatMessage_; }
    int count() const { return count_; }
    // The texts shown, oldest first.
    std::vector<std::string> shownTexts() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void AddMessage(const std::string& text, bool own);
    void Layout();

    PagesHost& host_;
    engine::Node* popup_ = nullptr;
    engine::Node* chatContainer_ = nullptr;
    engine::gfx::InputField* chatMessage_ = nullptr;
    int count_ = 0;
    bool closing_ = false;
};

}  // namespace corvanta
