#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/core/clock.hpp"
#include "server/storage/database.hpp"
#include "server/storage/ledger.hpp"

namespace corvanta::server {

struct Account {
    std::string id;
    std::string kind;  // "guest", "facebook", "google", "robot"
    std::string name;
    std::string email;
    std::string picture = "-1";
    std::string facebookId;
    std::string googleId;
    std::string deviceId;
    int level = 1;
    int levelPoints = 0;  // earned inside the current level
    int gamesPlayed = 0;
    int gamesWon = 0;
    bool tutorialPending = true;
};

struct SignInForm {
    std::string kind;  // "guest", "facebook" or "google"
    std::string deviceId;
    std::string facebookId;
    std::string googleId;
    std::string name;
    std::string email;
    std::string picture;
};

struct AccountSettings {
    std::int64_t startingChips = 5000;
    std::array<std::int64_t, 8> wheelPrizes = {500, 1000, 2500, 1500, 1400, 200, 500, 1200};
    std::int64_t dayBonusStep = 100;  // the streak's day bonus grows by this per day
    int maxStreakDays = 7;
    int xpForWin = 40;
    int xpForGame = 10;
};

struct DailyBonus {
    std::int64_t total = 0;
    std::int64_t dayBonus = 0;
    int wheelIndex = 0;
    int day = 1;
};

struct LevelProgress {
    int xp = 0;
    int level = 1;
    int levelPoints = 0;
    int levelTarget = 100;
    bool levelledUp = false;
    std::int64_t levelUpBonus = 0;
};

// Player accounts: one per device for guests, one per provider id for social sign-ins.
// The chip balance lives in the ledger; sign-up chips are credited there.
class Accounts {
  public:
    Accounts(Database& db, Ledger& ledger, const Clock& clock, AccountSettings settings);

    // Finds or creates the account; refuses (RequestRefused) a sign-in without its identity.
    Account SignInOrCreate(const SignInForm& request);
    std::optional<Account> Find(const std::string& id);
    // A robot's account, created on first use with chips to play.
    Account Robot(int number, const std::string& name, const std::string& picture);

    // Once per UTC day: the streak day, the wheel segment and the total, credited to the ledger.
    std::optional<DailyBonus> ClaimDailyBonus(const std::string& id);
    LevelProgress RecordGame(const std::string& id, bool won);
    void FinishTutorial(const std::string& id);

    // Players (never robots) whose name contains `fragment`, ignoring letter case.
    std::vector<Account> SearchByName(const std::string& fragment, std::size_t limit);
    void Rename(const std::string& id, const std::string& name);
    void SetPicture(const std::string& id, const std::string& picture);
    // The account record itself; the modules remove what they keep about it.
    void Delete(const std::string& id);

    static int LevelTarget(int level) { return 100 * level; }
    const AccountSettings& Settings() const { return settings_; }

  private:
    Account Load(Statement& stmt);
    std::optional<Account> FindBy(const char* column, const std::string& value,
                                  const std::string& kind);

    Database& db_;
    Ledger& ledger_;
    const Clock& clock_;
    AccountSettings settings_;
};

}  // namespace corvanta::server
