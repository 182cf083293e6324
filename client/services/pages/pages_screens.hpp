#pragma once

#include <string>

#include "client/services/pages/pages_host.hpp"
#include "engine/core/node.hpp"

namespace corvanta {

class FeedbackUI;
class RateUs;
class WebViewUI;

// The screens that lead out of the game, each created as a child of `parent`.
WebViewUI& OpenWebPage(engine::Node& parent, PagesHost& host, const std::string& title,
                       const std::string& url);
FeedbackUI& OpenFeedback(engine::Node& parent, PagesHost& host);
RateUs& OpenRateUs(engine::Node& parent, PagesHost& host);
// The more-games list, or the more-games web page while the list is empty.
void ShowMoreGame(engine::Node& parent, PagesHost& host, const std::string& moreGamesPageUrl);

}  // namespace corvanta
