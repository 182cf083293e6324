/*
 * Answers HTTP requests for picture uploads and downloads and hands everything else to the
 * publisher services. An upload passes the size, form, field and file name checks in that order
 * before the image store looks at its bytes. The store then picks the name, and the reference it
 * returns is the path under which a later GET finds the picture. A refusal is a JSON object with
 * one "error" text and a matching status.
 */
#include "server/services/http_services.hpp"

#include <filesystem>

#include "server/core/text.hpp"
#include "server/services/multipart.hpp"

namespace corvanta::server {

namespace {

wire::HttpServerResponse Refused(unsigned status, const std::string& text) {
    return wire::HttpServerResponse{
        status, "application/json", {}, DumpJson(nlohmann::json{{"error", text}})};
}

// A client-given file name is never used, but one that tries to name a place is refused outright.
bool NamesAPlace(const std::string& name) {
    return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
           name.find("..") != std::string::npos || name.find('\0') != std::string::npos;
}

}  // namespace

// An empty data folder stays an empty store folder instead of turning into the relative path
// "uploads", so the store refuses pictures rather than writing into the working directory.
HttpServices::HttpServices(Database& db, const Clock& clock, const std::string& dataDir,
                           PublisherSettings publisher)
    : images_(dataDir.empty() ? std::string()
                              : (std::filesystem::path(dataDir) / "uploads").string()),
      publisher_(db, clock, std::move(publisher)) {}

std::optional<wire::HttpServerResponse> HttpServices::Handle(
    const wire::HttpServerRequest& request) {
    if (request.path == "/uploadImage") {
        if (request.method != "POST") return Refused(405, "Use POST.");
        return Upload(request);
    }
    if (request.method == "GET" && request.path.starts_with("/uploads/")) {
        // Without its leading slash, "/uploads/ab.png" becomes "uploads/ab.png", the form in which
        // Save returned the reference.
        const auto image = images_.Load(std::string_view(request.path).substr(1));
        if (!image) return Refused(404, "No such picture.");
        return wire::HttpServerResponse{
            200,
            image->contentType,
            {{"Cache-Control", "max-age=86400"}, {"X-Content-Type-Options", "nosniff"}},
            image->bytes};
    }
    return publisher_.Handle(request);
}

wire::HttpServerResponse HttpServices::Upload(const wire::HttpServerRequest& request) const {
    // The form's other fields and the part headers add a little to the picture itself.
    if (request.body.size() > ImageStore::kMaxBytes + 64 * 1024)
        return Refused(413, "The picture is larger than 2 MB.");
    const auto parts =
        ParseMultipart(wire::FindHeader(request.headers, "Content-Type"), request.body);
    if (!parts) return Refused(400, "Expected a multipart form.");
    // The first part with this name counts; later ones are ignored.
    const auto file = std::find_if(parts->begin(), parts->end(),
                                   [](const FormPart& p) { return p.name == "sampleFile"; });
    // A part without a file name is an ordinary text field, so it is refused even under the right
    // name.
    if (file == parts->end() || !file->fileName) return Refused(400, "No picture in the form.");
    if (NamesAPlace(*file->fileName)) return Refused(400, "The file name must not contain a path.");
    const auto saved = images_.Save(file->data);
    if (!saved.error.empty()) return Refused(400, saved.error);
    return wire::HttpServerResponse{
        200, "application/json", {}, DumpJson(nlohmann::json{{"image", saved.reference}})};
}

}  // namespace corvanta::server
