#include <gtest/gtest.h>

#include "files/testing/env_override.hpp"
#include "server/app/settings.hpp"

namespace corvanta::server {
namespace {

// The server's folder and the entry script's cipher file sit in the one user data folder,
// whatever a relative XDG_DATA_HOME says.
TEST(ServerDataPaths, FollowTheUserDataFolder) {
    files::testing::EnvOverride home("HOME", "/home/player");
    {
        files::testing::EnvOverride xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(DefaultDataDir(), "/data/corvanta/server");
        EXPECT_EQ(DefaultCipherFile(), "/data/corvanta/dev-cipher.json");
    }
    {
        files::testing::EnvOverride xdg("XDG_DATA_HOME", "relative");
        EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/corvanta/server");
        EXPECT_EQ(DefaultCipherFile(), "/home/player/.local/share/corvanta/dev-cipher.json");
    }
}

}  // namespace
}  // namespace corvanta::server
