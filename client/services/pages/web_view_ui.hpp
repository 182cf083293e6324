#pragma once

#include <string>

#include "client/services/pages/pages_host.hpp"
#include "engine/core/single_instance.hpp"
#include "engine/gfx/widgets/text.hpp"

namespace corvanta {

// The address a web page screen shows: a web address with its spaces escaped, or a page
// packaged with the app copied (with its picture and script) into the data folder first.
// Empty when a packaged page cannot be copied.
std::string WebPageAddress(const std::string& url, const std::filesystem::path& packaged,
                           const std::filesystem::path& dataFolder);

// The web page screen. With no embedded web view on this platform the page opens in the
// system browser; the screen says so and names the page.
class WebViewUI : public engine::SingleInstance<WebViewUI> {
  public:
    explicit WebViewUI(PagesHost& host);

    void init(const std::string& title, const std::string& url);
    void Close();
    const std::string& shownAddress() const { return address_; }

  protected:
    void Awake() override;

  private:
    PagesHost& host_;
    engine::Node* popup_ = nullptr;
    engine::Node* close_ = nullptr;
    engine::gfx::Text* title_ = nullptr;
    engine::gfx::Text* addressText_ = nullptr;
    std::string address_;
    bool closing_ = false;
};

}  // namespace corvanta
