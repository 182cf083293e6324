/*
 * Stores what the page screens are served from and gives images their picture loaders when first
 * needed.
 */
#include "client/app/session_pages_host.hpp"

namespace corvanta {

SessionPagesHost::SessionPagesHost(SessionScene& session, PictureServices pictures, AdsManager& ads,
                                   std::filesystem::path packagedPages,
                                   std::filesystem::path dataFolder)
    : session_(session),
      pictures_(std::move(pictures)),
      ads_(ads),
      packagedPages_(std::move(packagedPages)),
      dataFolder_(std::move(dataFolder)) {}

void SessionPagesHost::LoadPicture(engine::gfx::Image& image, const std::string& reference) {
    IMGLoader* loader = image.node().GetComponent<IMGLoader>();
    // An image's node keeps one loader: a second load for the same image finds the first one and
    // reuses it instead of adding another.
    if (!loader) loader = &image.node().AddComponent<IMGLoader>(image, nullptr, pictures_);
    loader->LoadIMG(reference, false);
}

}  // namespace corvanta
