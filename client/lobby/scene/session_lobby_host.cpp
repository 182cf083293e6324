/*
 * Answers the lobby's requests by passing them on to the session scene, the graphics, the device
 * or the stored settings. Most calls are plain forwards that look their target up afresh, so
 * little is cached here. LoadPicture does more, choosing between the default picture and a loader
 * attached to the image's node.
 */
#include "client/lobby/scene/session_lobby_host.hpp"

#include "client/look/art/names.hpp"
#include "client/overlays/alert_ui.hpp"
#include "client/overlays/preloader.hpp"

namespace corvanta {

SessionLobbyHost::SessionLobbyHost(SessionScene& scene, engine::gfx::Graphics& graphics,
                                   engine::Device& device, PictureServices pictureServices,
                                   LobbySettings settings)
    : scene_(scene),
      graphics_(graphics),
      device_(device),
      pictureServices_(std::move(pictureServices)),
      settings_(std::move(settings)) {}

SessionState& SessionLobbyHost::state() {
    return scene_.gs().state();
}
PreferenceStore& SessionLobbyHost::prefs() {
    return scene_.gs().prefs();
}
const engine::gfx::Pictures& SessionLobbyHost::pictures() const {
    return graphics_.pictures();
}
engine::Event<std::string>& SessionLobbyHost::screenRouting() {
    return scene_.gs().OnOpenUI;
}
void SessionLobbyHost::Send(const request::Request& request) {
    scene_.gs().Send(request);
}
bool SessionLobbyHost::isSocketConnected() const {
    return scene_.link().isSocketConnected();
}
void SessionLobbyHost::PlaySFX(std::int32_t id) {
    scene_.gs().PlaySFX(id);
}
std::int32_t SessionLobbyHost::Draw(std::int32_t bound) {
    return scene_.gs().Draw(bound);
}
void SessionLobbyHost::CustomeEvents(const std::string& name) {
    scene_.gs().CustomeEvents(name);
}

void SessionLobbyHost::ShowNotice(const std::string& text, double seconds) {
    // Notices go to scene_.notice(), a different overlay from the scene_.alert() that isAlertShown
    // asks about.
    scene_.notice().ALERT_(text, seconds);
}
void SessionLobbyHost::EnablePreloader(double limit, double spinnerAfter) {
    scene_.preloader().EnablePreloader(limit, spinnerAfter);
}
void SessionLobbyHost::DisablePreloader() {
    scene_.preloader().DisablePreloader();
}
bool SessionLobbyHost::isPreloaderShown() const {
    return scene_.preloader().isPreloaderOn();
}
bool SessionLobbyHost::isAlertShown() const {
    // An alert that is on but wholly transparent does not count as shown.
    return scene_.alert().isShown() && scene_.alert().alpha() > 0;
}

void SessionLobbyHost::LoadPicture(engine::gfx::Image& image, const std::string& reference) {
    // An empty reference and "-1" both mean there is no picture to load, so the default profile
    // picture is set at once.
    if (reference.empty() || reference == "-1") {
        image.SetSprite(graphics_.pictures().Find(art::kDefaultProfilePicture));
        return;
    }
    // Each image node keeps one loader: the first call adds it, and later calls for the same image
    // reuse it instead of stacking another.
    auto* loader = image.node().GetComponent<IMGLoader>();
    if (!loader) loader = &image.node().AddComponent<IMGLoader>(image, nullptr, pictureServices_);
    loader->LoadIMG(reference, false);
}

std::vector<engine::gfx::SpriteRef> SessionLobbyHost::AvatarList() const {
    // The list can be empty, and SearchingPlayer checks for that before it picks from it.
    return graphics_.pictures().Folder("Avatar");
}

void SessionLobbyHost::Share(const SharePost& post) {
    device_.Share({post.subject, post.text, post.attachment, post.attachmentName});
}
void SessionLobbyHost::CopyToClipboard(const std::string& text) {
    device_.SetClipboard(text);
}
void SessionLobbyHost::OpenAddress(const std::string& address) {
    device_.OpenAddress(address);
}

std::string SessionLobbyHost::ProductNameAndVersion() const {
    // The two are joined with no separator: a product "Game" at version "1.2" gives "Game1.2".
    return device_.App().productName + device_.App().version;
}

std::filesystem::path SessionLobbyHost::GameIconPath() const {
    return scene_.gs().GameIconPath();
}
std::string SessionLobbyHost::getShareRateUrl() const {
    return scene_.services().getShareRateUrl();
}
std::string SessionLobbyHost::getSTORELink() const {
    // This address comes from the lobby's settings, while the share and rules addresses come from
    // the session's services.
    return settings_.developerPage;
}
std::string SessionLobbyHost::getGameRuleUrl() const {
    return scene_.services().getGameRuleUrl();
}

}  // namespace corvanta
