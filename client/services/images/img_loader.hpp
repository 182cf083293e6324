#pragma once

#include <functional>
#include <string>

#include "client/net/link/pending_calls.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/gfx/pictures/pictures.hpp"
#include "engine/gfx/widgets/image.hpp"

namespace corvanta {

// What a picture loader draws on: the built-in pictures, the HTTP client and the server's base
// address, and a decoder for downloaded bytes.
struct PictureServices {
    const engine::gfx::Pictures& pictures;
    HttpPort& http;
    std::function<std::string()> serverBase;  // `getBaseUrl` of the socket link
    std::function<engine::gfx::SpriteRef(const std::string& bytes)> decode;
};

// Shows a player's picture on an image: a built-in avatar, a robot's picture, or a download
// with a turning indicator meanwhile. No cache, no retry; the last download to finish wins.
class IMGLoader : public engine::Component {
  public:
    IMGLoader(engine::gfx::Image& icon, engine::Node* preloader, PictureServices services);

    void LoadIMG(const std::string& url, bool isRobo);
    void LoadDirectImage(const std::string& url);
    void LoadedImage(const engine::gfx::SpriteRef& picture);

    const engine::gfx::SpriteRef& loadedPic() const { return icon_->sprite(); }
    bool isLoaded() const { return isLoaded_; }
    bool indicatorShown() const;
    std::size_t downloadsInFlight() const { return downloads_.size(); }

  protected:
    void Update() override;
    void OnDisable() override { downloads_.Clear(); }

  private:
    void ShowIndicator(bool shown);
    void Download(const std::string& url, bool fromPeer);

    engine::Handle<engine::gfx::Image> icon_;
    engine::Handle<engine::Node> preloader_;
    PictureServices services_;
    bool isLoaded_ = false;
    PendingCalls downloads_;
};

// A downloaded picture is at most this many bytes; a longer download is abandoned.
inline constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;

// PNG or JPEG within the engine's pixel limit; null for anything else.
engine::gfx::SpriteRef DecodePicture(const std::string& bytes);

}  // namespace corvanta
