/*
 * Edits a UTF-8 string by whole code points and mirrors it into a text view. Typed, pasted and
 * assigned text all pass through Insert, which applies the content type and the limit. Show then
 * rebuilds the view, adding the mask and caret to a copy so that neither enters the stored text.
 */
#include "engine/gfx/widgets/input_field.hpp"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <memory>

#include "engine/core/frame_time.hpp"

namespace engine::gfx {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the first
// byte of a code point.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// Removes trailing continuation bytes and then their lead byte, so a two-byte letter goes in one
// step.
void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::SetViews(Text* textView, Text* placeholder) {
    view_ = Handle<Text>(textView);
    placeholder_ = Handle<Text>(placeholder);
    Show();
}

// Does not call onValueChanged, unlike typing and pasting.
void InputField::SetText(std::string text) {
    text_.clear();
    Insert(text);
    Show();
}

void InputField::Insert(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t j = i + 1;
        while (j < utf8.size() && IsContinuation(utf8[j])) ++j;
        const std::string_view point = utf8.substr(i, j - i);
        i = j;
        if (point == "\n" || point == "\r" || point == "\t") continue;
        // A minus is accepted only as the first character: "-12" stays whole, while "1-2" becomes
        // "12".
        if (contentType_ == ContentType::IntegerNumber &&
            !(point.size() == 1 && (std::isdigit(static_cast<unsigned char>(point[0])) ||
                                    (point[0] == '-' && text_.empty())))) {
            continue;
        }
        // The limit counts code points, not bytes, and is checked before each one is added, so
        // "12345" with a limit of 3 leaves "123".
        if (characterLimit_ > 0 && CodePoints(text_) >= static_cast<std::size_t>(characterLimit_))
            break;
        text_ += point;
    }
}

void InputField::OnFocus(bool focused) {
    // Runs only when focus is really lost, and before the flag changes, so listeners still see
    // focused() as true.
    if (focused_ && !focused) onEndEdit_.Invoke(text_);
    focused_ = focused;
    caretOn_ = focused;
    Show();
}

void InputField::OnTextInput(const char* utf8) {
    const std::string before = text_;
    Insert(utf8);
    // Input that was filtered out entirely leaves the text equal and notifies nobody.
    if (text_ != before) onValueChanged_.Invoke(text_);
    Show();
}

bool InputField::OnKey(int key, bool control) {
    const std::string before = text_;
    if (key == SDLK_BACKSPACE) {
        PopCodePoint(text_);
    } else if (key == SDLK_v && control) {
        // SDL hands over ownership of the clipboard string, which must be released with SDL_free.
        const std::unique_ptr<char, decltype(&SDL_free)> clip(SDL_GetClipboardText(), SDL_free);
        if (clip) Insert(clip.get());
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        return false;  // ends the edit through OnFocus(false)
    }
    if (text_ != before) onValueChanged_.Invoke(text_);
    Show();
    return true;
}

void InputField::Update() {
    if (!focused_) return;
    const bool on = std::fmod(time().unscaledTime, 1.0) < 0.5;  // the caret blinks twice a second
    // The view is rebuilt only when the caret flips, not every frame.
    if (on != caretOn_) {
        caretOn_ = on;
        Show();
    }
}

void InputField::Show() {
    if (Text* view = view_.get()) {
        std::string shown =
            contentType_ == ContentType::Password ? std::string(CodePoints(text_), '*') : text_;
        if (focused_ && caretOn_) shown += '|';
        view->SetText(std::move(shown));
        view->SetStyle([&] {
            TextStyle s = view->style();
            s.rich = false;  // what the player types is shown as typed
            s.color = view->color();
            return s;
        }());
    }
    // Focus hides the placeholder even while the text is still empty.
    if (Text* placeholder = placeholder_.get())
        placeholder->node().SetActive(text_.empty() && !focused_);
}

}  // namespace engine::gfx
