/*
 * Splits mark-up into styled runs in one pass. The parser holds the open styles as a stack of
 * colours and two counters: a tag changes that state, and any other character is added to a run
 * with the look of the moment. StripRichText joins the text of the same runs, so both functions
 * agree on what a tag is.
 */
#include "engine/gfx/text/rich_text.hpp"

#include <optional>

namespace engine::gfx {

namespace {

class Parser {
  public:
    Parser(Color base, bool baseBold) : colors_{base}, bold_(baseBold ? 1 : 0) {}

    std::vector<TextRun> Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                const std::size_t close = markup.find('>', i + 1);
                if (close != std::string_view::npos &&
                    ApplyTag(markup.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // A rejected tag gives up only its "<", and reading goes on right after it. In "<<b>x"
            // the first "<" is text and "<b>" still works.
            Append(markup[i]);
            ++i;
        }
        return std::move(runs_);
    }

  private:
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") return ++bold_, true;
        if (tag == "i") return ++italic_, true;
        // A bold base counts as one level that mark-up cannot close, so a lone "</b>" is then
        // shown as text.
        if (tag == "/b") return bold_ > baseBold_ ? (--bold_, true) : false;
        if (tag == "/i") return italic_ > 0 ? (--italic_, true) : false;
        if (tag == "/color") {
            // The base colour stays at the bottom of the stack, so Append can always read back().
            if (colors_.size() <= 1) return false;
            colors_.pop_back();
            return true;
        }
        constexpr std::string_view kColor = "color=";
        if (tag.substr(0, kColor.size()) == kColor) {
            std::string_view value = tag.substr(kColor.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            const std::optional<Color> color = ParseColor(value);
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        return false;
    }

    void Append(char c) {
        const bool bold = bold_ > 0, italic = italic_ > 0;
        if (runs_.empty() || runs_.back().color != colors_.back() || runs_.back().bold != bold ||
            runs_.back().italic != italic) {
            runs_.push_back({std::string(), colors_.back(), bold, italic});
        }
        runs_.back().text.push_back(c);
    }

    std::vector<Color> colors_;
    int bold_ = 0;
    // Copies the constructor's starting value, so it must be declared after bold_.
    int baseBold_ = bold_;
    int italic_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, Color base, bool baseBold) {
    return Parser(base, baseBold).Run(markup);
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const TextRun& run : ParseRichText(markup, Color{})) out += run.text;
    return out;
}

}  // namespace engine::gfx
