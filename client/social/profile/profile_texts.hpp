#pragma once

// The fixed texts of the profile, its upload options and the avatar store.
namespace corvanta::profile_text {

inline constexpr const char* kNoRewardVideo =
    "We are preparing reward video ads for you, Please try again later!";
inline constexpr const char* kGrantPermission = "Please grant permission from device setting!";
inline constexpr const char* kUploadDone = "Profile update successfully!";
inline constexpr const char* kUploadError = "Upload error!";
inline constexpr const char* kSelect = "SELECT";
inline constexpr const char* kGalleryTitle = "Select Profile";
inline constexpr const char* kGalleryType = "image/png";
// The desktop stand-in for the phone's gallery names what it is.
inline constexpr const char* kGalleryStandIn =
    "No phone gallery here: type the path of a PNG or JPEG file.";
inline constexpr const char* kPhotoUnreadable = "That file is not a PNG or JPEG picture.";

}  // namespace corvanta::profile_text
