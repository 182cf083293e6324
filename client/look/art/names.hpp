#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cards/card_code.hpp"

// The names of the generated pictures, with no drawing attached, so code that only names
// pictures needs nothing else of the art.
namespace corvanta::art {

// Card faces, one per suit and rank of the card codes: "<style>/<suit>-<rank>" and "<style>/j"
// (the printed joker). Suits: k = spades, l = hearts, c = diamonds, f = clubs.
inline constexpr std::array<std::string_view, 2> kCardStyles = {"Cards", "Cards1"};
using cards::kHighestRank;
using cards::kLowestRank;
using cards::kSuitLetters;
// Cards are shown at 85 x 125 canvas units and drawn at twice that for sharpness.
inline constexpr int kCardPixelWidth = 170;
inline constexpr int kCardPixelHeight = 250;

inline constexpr std::string_view kCardBackPicture = "Table/back";
inline constexpr std::string_view kDeckPicture = "Table/deck";
// The frames drawn behind a grouped run of hand cards, chosen by group number modulo 3.
inline constexpr std::array<std::string_view, 3> kGroupFramePictures = {
    "Table/frame-0", "Table/frame-1", "Table/frame-2"};

inline constexpr int kAvatarCount = 12;  // "Avatar/0" .. "Avatar/11"
inline constexpr std::string_view kDefaultProfilePicture = "Profile/default";
// Names of the computer players' pictures, "Robot/<name>"; "computer" stands in for a player
// the server replaced.
inline constexpr std::array<std::string_view, 9> kRobotPictureNames = {
    "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "computer"};
inline constexpr int kEmojiCount = 12;  // "Emoji/0" .. "Emoji/11"
inline constexpr int kGiftCount = 8;    // "Gift/0" .. "Gift/7"
inline std::string GiftPictureName(int index) {
    return "Gift/" + std::to_string(index);
}

// Icons, "Icon/<name>".
inline constexpr std::array<std::string_view, 40> kIconNames = {
    "chips",   "star",   "level", "settings", "back",      "close",       "friends", "chat",
    "gift",    "trophy", "wheel", "sound-on", "sound-off", "music",       "share",   "lock",
    "plus",    "check",  "timer", "menu",     "info",      "vibrate",     "bell",    "video",
    "logout",  "edit",   "user",  "emoji",    "home",      "leaderboard", "key",     "invite",
    "refresh", "help",   "cards", "grid",     "trash",     "send",        "shield",  "mail"};

// Interface pieces, "Ui/<name>"; the panels, buttons and bars carry 9-slice borders. "circle"
// is a plain white disc (round masks and dots), "spark" a soft white dot for particles.
inline constexpr std::array<std::string_view, 12> kUiPictureNames = {
    "panel", "button-green", "button-gold", "button-red", "button-blue", "input",
    "bar",   "bar-fill",     "ring",        "spinner",    "circle",      "spark"};

// The app icon, written to a file at start for sharing: square, opaque inside a rounded edge.
inline constexpr std::string_view kAppIconPicture = "App/icon";
inline constexpr int kAppIconPixelSize = 192;

// Screen backgrounds, stretched over the whole canvas.
inline constexpr std::string_view kTableFeltPicture = "Table/felt";
inline constexpr std::string_view kLobbyBackgroundPicture = "Lobby/background";

inline std::string CardPictureName(std::string_view style, char suit, int rank) {
    return std::string(style) + "/" + suit + "-" + std::to_string(rank);
}
inline std::string JokerPictureName(std::string_view style) {
    return std::string(style) + "/" + cards::kJokerLetter;
}

}  // namespace corvanta::art
