/*
 * Puts a player's picture on an image and turns an indicator while a download runs. LoadIMG
 * resolves the reference either to a built-in picture, set at once, or to a download whose
 * callback decodes the bytes later. The icon and indicator are held through handles that are
 * checked before use, since either may be gone when an answer arrives. Update turns the indicator
 * and drops finished downloads.
 */
#include "client/services/images/img_loader.hpp"

#include "client/services/images/picture_reference.hpp"
#include "engine/core/node.hpp"
#include "engine/gfx/pictures/picture_files.hpp"

namespace corvanta {

IMGLoader::IMGLoader(engine::gfx::Image& icon, engine::Node* preloader, PictureServices services)
    : icon_(icon),
      preloader_(preloader),
      services_(std::move(services)),
      downloads_(services_.http) {}

bool IMGLoader::indicatorShown() const {
    engine::Node* indicator = preloader_.get();
    return indicator && indicator->activeSelf();
}

void IMGLoader::ShowIndicator(bool shown) {
    if (engine::Node* indicator = preloader_.get()) indicator->SetActive(shown);
}

void IMGLoader::Update() {
    downloads_.DropFinished();
    engine::Node* indicator = preloader_.get();
    if (!indicator || !indicator->activeSelf()) return;
    engine::Vec3 angles = indicator->localEulerAngles();
    // Three degrees per frame makes a full turn in 120 frames, so the speed follows the frame
    // rate.
    angles.z -= 3;
    indicator->SetLocalEulerAngles(angles);
}

void IMGLoader::LoadIMG(const std::string& url, bool isRobo) {
    if (url.empty() || url == "-1") {
        ShowIndicator(false);
        return;
    }
    // A disabled loader starts nothing, in keeping with OnDisable, which clears the downloads in
    // flight.
    if (!isActiveAndEnabled()) return;
    ShowIndicator(true);
    const auto avatars = services_.pictures.Folder("Avatar");
    const auto robotExists = [this](const std::string& name) {
        return services_.pictures.Find("Robot/" + name) != nullptr;
    };
    // The count passed here comes from the same list that is indexed below, which keeps
    // source.avatar in range.
    const PictureSource source = ResolvePicture(url, isRobo, avatars.size(), robotExists,
                                                services_.serverBase ? services_.serverBase() : "");
    switch (source.kind) {
        case PictureSource::Kind::Avatar:
            LoadedImage(avatars[source.avatar]);
            break;
        case PictureSource::Kind::Robot:
            LoadedImage(services_.pictures.Find("Robot/" + source.robot));
            break;
        case PictureSource::Kind::Download:
            Download(source.url, source.fromPeer);
            break;
        case PictureSource::Kind::None:
            ShowIndicator(false);
            break;
    }
}

void IMGLoader::LoadDirectImage(const std::string& url) {
    ShowIndicator(true);
    Download(url, false);
}

void IMGLoader::Download(const std::string& url, bool fromPeer) {
    wire::HttpRequest request = HttpGet(url);
    request.maxBodyBytes = kMaxPictureBytes;
    // ResolvePicture judges the host only as written; this flag carries the restriction on to the
    // connection itself.
    request.publicAddressesOnly = fromPeer;
    downloads_.Send(std::move(request), [this](const wire::HttpResponse& r) {
        // Hidden before the result is checked, so a failed or undecodable download leaves the old
        // picture without a turning indicator.
        ShowIndicator(false);
        if (!r.ok() || !services_.decode) return;
        if (auto picture = services_.decode(r.body)) {
            isLoaded_ = true;
            if (auto* icon = icon_.get()) icon->SetSprite(std::move(picture));
        }
    });
}

void IMGLoader::LoadedImage(const engine::gfx::SpriteRef& picture) {
    ShowIndicator(false);
    isLoaded_ = true;
    // A null picture still counts as loaded, but the icon keeps the sprite it had.
    if (picture) {
        if (auto* icon = icon_.get()) icon->SetSprite(picture);
    }
}

engine::gfx::SpriteRef DecodePicture(const std::string& bytes) {
    return engine::gfx::DecodePicture(
        "Downloaded/picture",
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace corvanta
