#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta::server {

struct StoredImage {
    std::string contentType;  // "image/png" or "image/jpeg"
    std::string bytes;
};

// Uploaded profile pictures, kept in one folder under names the server draws at random.
class ImageStore {
  public:
    static constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;

    // An empty folder keeps nothing: every upload is refused.
    explicit ImageStore(std::string folder);

    // The picture's reference ("uploads/<name>.png"), or the reason it is refused: only PNG and
    // JPEG, recognised by their content, up to kMaxBytes.
    struct Result {
        std::string reference;
        std::string error;
    };
    Result Save(std::string_view bytes) const;
    // Nothing unless `reference` is one this store hands out and the file exists.
    std::optional<StoredImage> Load(std::string_view reference) const;

  private:
    std::string folder_;
};

}  // namespace corvanta::server
