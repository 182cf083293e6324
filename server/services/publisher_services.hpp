#pragma once

#include <optional>
#include <string>

#include "server/core/clock.hpp"
#include "server/storage/database.hpp"
#include "wire/sio_server.hpp"

namespace corvanta::server {

struct PublisherSettings {
    std::string basePath = "/publisher";  // every service below lives under it
    std::string token;                    // the shared service token; empty: not checked
    std::string gameKeyword = "corvanta_multiplayer";
    std::string feedbackKeyword = "feedback-corvanta-multiplayer";
};

// Stand-ins for the publisher's services: the more-games catalogue ("MoreGames"), its click
// tracking ("TrackMGOG") and web page ("PreMoreGames") with the games' icons, the support
// conversation (GET records, POST a message) and the rules page.
class PublisherServices {
  public:
    static constexpr std::size_t kMaxSupportMessage = 2000;

    PublisherServices(Database& db, const Clock& clock, PublisherSettings settings);
    // Nothing when the path is not one of these services.
    std::optional<wire::HttpServerResponse> Handle(const wire::HttpServerRequest& request);

  private:
    wire::HttpServerResponse Catalogue(const wire::HttpServerRequest& request);
    wire::HttpServerResponse TrackClick(const wire::HttpServerRequest& request);
    wire::HttpServerResponse CataloguePage() const;
    std::optional<wire::HttpServerResponse> Icon(std::string_view file) const;
    wire::HttpServerResponse Conversation(std::string_view uid);
    wire::HttpServerResponse PostSupport(const wire::HttpServerRequest& request);
    bool TokenAccepted(const nlohmann::json& body) const;

    Database& db_;
    const Clock& clock_;
    PublisherSettings settings_;
};

}  // namespace corvanta::server
