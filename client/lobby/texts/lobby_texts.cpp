/*
 * Builds the lobby's variable texts by joining fixed wording with levels, amounts, codes and
 * links. The functions keep no state, and amounts go through FormatNumber so that they read the
 * same in each text.
 */
#include "client/lobby/texts/lobby_texts.hpp"

#include "client/model/text/format_number.hpp"

namespace corvanta::lobby_text {

// An index past the last message makes at() throw std::out_of_range. Only the first marker is
// replaced: level 12 turns "Reach Level [X]" into "Reach Level 12".
std::string LockMessage(std::size_t index, std::int32_t level) {
    std::string text = kLockMessages.at(index);
    const std::string marker = "[X]";
    if (const auto at = text.find(marker); at != std::string::npos) {
        text.replace(at, marker.size(), std::to_string(level));
    }
    return text;
}

std::string UnlockLevelText(std::int32_t level) {
    return "Level " + std::to_string(level);
}

std::string LevelUpBonusText(double amount) {
    return "You Got " + FormatNumber(amount) + " Rewards Coins";
}

std::string DashboardShareText(const std::string& shareTxt, const std::string& storePage) {
    return shareTxt + "\t\n" + storePage;
}

std::string PrivateTableShareText(const std::string& code, double bootValue,
                                  const std::string& storePage) {
    // The std::string is needed because two string literals cannot be added.
    return "Hey, Let's go! Use my private room code " + std::string("'") + code + "'" +
           " and come on the game to play a private room with " + FormatNumber(bootValue) +
           " coins" +
           ". If you had not installed yet then go to store and download now! You can download "
           "that Corvanta online from " +
           "\n " + storePage;
}

std::string NotBuiltYet(const std::string& screen) {
    return "The " + screen + " is not built yet.";
}

}  // namespace corvanta::lobby_text
