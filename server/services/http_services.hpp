#pragma once

#include <optional>
#include <string>

#include "server/services/image_store.hpp"
#include "server/services/publisher_services.hpp"
#include "wire/sio_server.hpp"

namespace corvanta::server {

// The HTTP side next to the game socket: "uploadImage" (multipart, field "sampleFile"), the
// uploaded pictures under "uploads/", and the publisher's stand-in services. Touches the
// database, so it runs on the logic loop.
class HttpServices {
  public:
    HttpServices(Database& db, const Clock& clock, const std::string& dataDir,
                 PublisherSettings publisher);
    // Nothing when the path is not served here.
    std::optional<wire::HttpServerResponse> Handle(const wire::HttpServerRequest& request);

  private:
    wire::HttpServerResponse Upload(const wire::HttpServerRequest& request) const;

    ImageStore images_;
    PublisherServices publisher_;
};

}  // namespace corvanta::server
