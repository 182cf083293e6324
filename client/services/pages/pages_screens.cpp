/*
 * Creates each screen as a named child node of the caller's parent and attaches the component that
 * runs it, returning the component where callers may need it.
 */
#include "client/services/pages/pages_screens.hpp"

#include "client/services/pages/feedback_ui.hpp"
#include "client/services/pages/more_game_ui.hpp"
#include "client/services/pages/store_prompts.hpp"
#include "client/services/pages/web_view_ui.hpp"

namespace corvanta {

WebViewUI& OpenWebPage(engine::Node& parent, PagesHost& host, const std::string& title,
                       const std::string& url) {
    WebViewUI& page = parent.AddChild("WebViewUI").AddComponent<WebViewUI>(host);
    // init uses widgets that Awake builds, so it has to follow AddComponent.
    page.init(title, url);
    return page;
}

FeedbackUI& OpenFeedback(engine::Node& parent, PagesHost& host) {
    return parent.AddChild("FeedbackUI").AddComponent<FeedbackUI>(host);
}

RateUs& OpenRateUs(engine::Node& parent, PagesHost& host) {
    return parent.AddChild("RateUs").AddComponent<RateUs>(host);
}

void ShowMoreGame(engine::Node& parent, PagesHost& host, const std::string& moreGamesPageUrl) {
    // Emptiness is tested at the moment of opening; a list that fills later does not replace the
    // web page.
    if (host.state().moreGames_.empty()) {
        OpenWebPage(parent, host, "More Games", moreGamesPageUrl);
    } else {
        parent.AddChild("MoreGameUI").AddComponent<MoreGameUI>(host);
    }
}

}  // namespace corvanta
