/*
 * Gives every stored preference one compile-time name, so readers and writers cannot drift apart
 * in spelling, and bundles the social sign-in keys by provider. Code that handles any provider can
 * take one bundle instead of naming its keys one by one. The strings are the stored format:
 * changing one makes values saved under the old spelling unreachable.
 */
#pragma once

#include <array>
#include <string_view>

// Every persisted preference key the client reads or writes.
namespace corvanta::prefkey {

// Holds the number of a GameSession value; GameSessionFromStored maps numbers outside the enum to
// none.
inline constexpr std::string_view kSession = "session";
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kMusic = "music";
inline constexpr std::string_view kVibrate = "vibrate";
inline constexpr std::string_view kNotification = "notification";
inline constexpr std::string_view kCardSelectionIndex = "card_selection_index";
inline constexpr std::string_view kFacebookId = "facebook_id";
inline constexpr std::string_view kFacebookName = "facebook_un";
inline constexpr std::string_view kFacebookEmail = "facebook_email";
inline constexpr std::string_view kFacebookPicture = "facebook_pp";
inline constexpr std::string_view kGoogleId = "google_id";
inline constexpr std::string_view kGoogleName = "google_un";
inline constexpr std::string_view kGoogleEmail = "google_email";
inline constexpr std::string_view kGooglePicture = "google_pp";
inline constexpr std::string_view kAppleId = "apple_id";
inline constexpr std::string_view kAppleName = "apple_un";
inline constexpr std::string_view kAppleEmail = "apple_email";
inline constexpr std::string_view kAgree = "agree";
inline constexpr std::string_view kDxProb = "dxProb";
inline constexpr std::string_view kFirebaseToken = "firebase_token";
inline constexpr std::string_view kAppLaunchCounter = "app_launch_counter";
inline constexpr std::string_view kGdprRequest = "gdpr_request";
// The spelling differs from the snake_case keys around it and has to stay, because keys are
// matched exactly, case included.
inline constexpr std::string_view kLaunchDate = "LaunchDate";
inline constexpr std::string_view kRate = "rate";
inline constexpr std::string_view kRateDate = "rateDate";

// The stored identity of one social sign-in kind, in the order sign-out deletes them.
struct SocialKeys {
    // The members share one type and are filled by position, so swapped keys would still compile.
    std::string_view id;
    std::string_view name;
    std::string_view email;
    std::string_view picture;  // empty for a kind that stores none
};
inline constexpr SocialKeys kFacebookKeys{kFacebookId, kFacebookName, kFacebookEmail,
                                          kFacebookPicture};
inline constexpr SocialKeys kGoogleKeys{kGoogleId, kGoogleName, kGoogleEmail, kGooglePicture};
// No picture key exists for this provider; code walking a bundle should test `picture` for empty
// before using it as a key.
inline constexpr SocialKeys kAppleKeys{kAppleId, kAppleName, kAppleEmail, {}};

}  // namespace corvanta::prefkey
