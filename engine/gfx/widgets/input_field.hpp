#pragma once

#include <string>

#include "engine/core/handle.hpp"
#include "engine/gfx/input/pointer_event.hpp"
#include "engine/gfx/widgets/listeners.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace engine::gfx {

enum class ContentType { Standard, IntegerNumber, Password };

// A one-line text entry: a press gives it the keyboard focus (SDL text input), it shows a
// blinking caret while focused and its placeholder while empty. Return ends the edit.
class InputField : public Component, public TextReceiver {
  public:
    InputField() = default;
    InputField(Text* textView, Text* placeholder) { SetViews(textView, placeholder); }

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit and the content type) without ending an edit.
    void SetText(std::string text);
    void SetViews(Text* textView, Text* placeholder);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    void SetContentType(ContentType type) { contentType_ = type; }
    bool focused() const { return focused_; }

    Listeners<const std::string&>& onValueChanged() { return onValueChanged_; }
    Listeners<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnFocus(bool focused) override;
    void OnTextInput(const char* utf8) override;
    bool OnKey(int sdlKeycode, bool control) override;

  protected:
    void Update() override;

  private:
    void Insert(std::string_view utf8);
    void Show();

    std::string text_;
    Handle<Text> view_, placeholder_;
    int characterLimit_ = 0;  // 0: no limit
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    bool caretOn_ = false;
    Listeners<const std::string&> onValueChanged_, onEndEdit_;
};

}  // namespace engine::gfx
