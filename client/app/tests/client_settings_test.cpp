/*
 * Checks how a set of JSON values becomes a filled ClientSettings, or a refusal with an error
 * text. Each test wraps its values with Make, passes them to LoadClientSettings with a fresh
 * ClientSettings and an error string, and compares the fields or the returned bool. Tables of
 * cases cover the cipher sources, the joining of service addresses and the choice of cache folder.
 * Tests that need settings or cipher files write them to a folder of their own under the system's
 * temporary directory and remove it at the end. The cache test also changes the process
 * environment and puts it back.
 */
#include "client/app/client_settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace corvanta {
namespace {

// Taken by value and moved on, so a brace-written literal in a test becomes the settings without a
// second copy of the JSON.
engine::Settings Make(nlohmann::json values) {
    return engine::Settings(std::move(values));
}

TEST(ClientSettingsLoader, ReadsAddressesVersionsAndInlineCipher) {
    ClientSettings s;
    std::string error;
    ASSERT_TRUE(LoadClientSettings(Make({{"_server_urls", {"http://a/", "https://b/"}},
                                         {"_server", 1},
                                         {"EncKeyString", "0123456789abcdef"},
                                         {"EncIvString", "fedcba9876543210"},
                                         {"Android_Version", 7},
                                         {"packageId", "com.x"},
                                         {"storeDetailsUrl", "https://store/details"},
                                         {"guest", true}}),
                                   s, error))
        << error;
    EXPECT_EQ(s.session.link.serverUrls.size(), 2u);
    // _server counts from zero, so 1 picks the second of the two addresses and reads back as Live.
    EXPECT_EQ(s.session.link.server, ChooseSERVER::Live);
    // The values above never mention isEncrypt: encryption is on unless it is turned off, which is
    // why a key and a vector have to be given.
    EXPECT_TRUE(s.session.link.isEncrypt);
    EXPECT_EQ(s.session.link.androidVersion, 7);
    EXPECT_EQ(s.session.services.packageId, "com.x");
    EXPECT_EQ(s.session.services.storeDetailsUrl, "https://store/details");
    EXPECT_TRUE(s.guest);
}

TEST(ClientSettingsLoader, CipherFileAndRefusals) {
    const auto dir = std::filesystem::temp_directory_path() / "corvanta-client-settings-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "cipher.json";
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // loader finds the whole file.
    std::ofstream(file)
        << R"({"EncKeyString": "0123456789abcdef0123456789abcdef", "EncIvString": "fedcba9876543210"})";
    const auto broken = dir / "broken.json";
    // Valid JSON with a number where the key text belongs, so the refusal comes from the type of
    // the value and not from a parse error.
    std::ofstream(broken) << R"({"EncKeyString": 5})";

    struct Case {
        nlohmann::json values;
        bool ok;
    };
    const nlohmann::json urls = {"http://127.0.0.1:8642/"};
    // The first two rows show that both spellings of the cipher file option are accepted. With
    // isEncrypt false no key is needed. The last row has one address, so the only valid index is 0
    // and _server 1 is refused although encryption is off.
    const Case cases[] = {
        {{{"_server_urls", urls}, {"cipherFile", file.string()}}, true},
        {{{"_server_urls", urls}, {"cipher-file", file.string()}}, true},
        {{{"_server_urls", urls}, {"cipherFile", broken.string()}}, false},
        {{{"_server_urls", urls}, {"cipherFile", (dir / "missing.json").string()}}, false},
        {{{"_server_urls", urls}}, false},  // encryption on without a key
        {{{"_server_urls", urls}, {"isEncrypt", false}}, true},
        {{{"_server_urls", urls}, {"isEncrypt", false}, {"_server", 1}}, false},
    };
    for (const auto& c : cases) {
        ClientSettings s;
        std::string error;
        EXPECT_EQ(LoadClientSettings(Make(c.values), s, error), c.ok) << c.values.dump();
        // The accepted rows give no inline key, so a key of 32 characters must have been read from
        // cipher.json.
        if (c.ok && c.values.contains("cipherFile")) {
            EXPECT_EQ(s.session.link.encKeyString.size(), 32u);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(ClientSettingsLoader, BuiltInDefaultsAreTheShippedFileAndTheFileIsChecked) {
    std::ifstream shipped(CORVANTA_CLIENT_DEFAULT_SETTINGS);
    ASSERT_TRUE(shipped.is_open());
    // Compared as parsed JSON, so layout and key order do not matter, but a value changed in only
    // one of the two places fails here.
    EXPECT_EQ(BuiltInClientSettings(), nlohmann::json::parse(shipped));

    const auto dir = std::filesystem::temp_directory_path() / "corvanta-client-settings-file-test";
    // A folder left by an earlier run is no obstacle: create_directories accepts it, and opening
    // the files for output truncates what they held.
    std::filesystem::create_directories(dir);
    const auto partial = dir / "partial.json";
    std::ofstream(partial)
        << R"({"isEncrypt": false, "_internetCheckUrI": "http://x/", "headless": true})";
    const auto wrong = dir / "wrong.json";
    std::ofstream(wrong) << R"({"isEncrypt": "no"})";

    ClientSettings s;
    std::string error;
    ASSERT_TRUE(
        LoadClientSettings(Make({{"settings", partial.string()}, {"isEncrypt", false}}), s, error))
        << error;
    // Keys the file leaves out keep the shipped values.
    EXPECT_EQ(s.session.link.serverUrls, std::vector<std::string>{"http://127.0.0.1:8642/"});
    EXPECT_EQ(s.session.gs.internetCheckUrl, "http://127.0.0.1:8642/ping");
    EXPECT_EQ(s.session.services.packageId, "com.corvanta.rummy");
    EXPECT_EQ(s.unknownKeys, std::vector<std::string>{"_internetCheckUrI"});

    ClientSettings refused;
    EXPECT_FALSE(LoadClientSettings(Make({{"settings", wrong.string()}}), refused, error));
    // The message has to name the offending key in quotes, so that a player can find it in the
    // file.
    EXPECT_NE(error.find("\"isEncrypt\""), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// A player sent to another game server finds that server's publisher services and reachability
// probe; an address with its own scheme is kept as given.
TEST(ClientSettingsLoader, ServiceAddressesWithoutASchemeAreOnTheChosenServer) {
    struct Case {
        nlohmann::json values;
        std::string ping, support, moreGames, rules;
    };
    const Case cases[] = {
        {{{"_server_urls", "http://10.0.0.5:9000/"}},
         "http://10.0.0.5:9000/ping",
         "http://10.0.0.5:9000/publisher/support",
         "http://10.0.0.5:9000/publisher",
         "http://10.0.0.5:9000/publisher"},
        {{{"_server_urls", {"http://a:1", "https://live.example/"}},
          {"_server", 1},
          {"feedbackURL", "/help/desk"}},
         "https://live.example/ping",
         "https://live.example/help/desk",
         "https://live.example/publisher",
         "https://live.example/publisher"},
        {{{"_server_urls", "http://a:1"},
          {"_internetCheckUrl", "https://probe.example/204"},
          {"moreGamesBaseURL", "https://games.example/api"},
          {"rulesBaseURL", "rules"}},
         "https://probe.example/204",
         "http://a:1/publisher/support",
         "https://games.example/api",
         "http://a:1/rules"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.dump());
        // The table is const, so the row is copied before encryption is turned off, which spares
        // each row a key.
        nlohmann::json values = c.values;
        values["isEncrypt"] = false;
        ClientSettings s;
        std::string error;
        ASSERT_TRUE(LoadClientSettings(Make(values), s, error)) << error;
        EXPECT_EQ(s.session.gs.internetCheckUrl, c.ping);
        EXPECT_EQ(s.session.services.feedbackURL, c.support);
        EXPECT_EQ(s.session.services.moreGamesBaseURL, c.moreGames);
        EXPECT_EQ(s.session.services.rulesBaseURL, c.rules);
        // This one has no scheme either, yet it must stay relative and not be joined to the server
        // address.
        EXPECT_EQ(s.privacyPolicyUrl, "privacy.html") << "a page packaged with the app";
    }
}

// The icon and other temporary files stay inside a run's own data folder when one is given.
TEST(ClientSettingsLoader, CacheFolderFollowsDataFolderThenXdgThenHome) {
    // An empty dataDir means the option is not given at all.
    struct Case {
        const char* dataDir;
        const char* xdgCache;  // null: unset
        std::filesystem::path expected;
    };
    const char* home = std::getenv("HOME");
    // The expected paths below are built from this pointer, and a path cannot be made from null.
    ASSERT_NE(home, nullptr);
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    // Copied before the loop, because setenv and unsetenv may invalidate the text getenv returned.
    // Afterwards savedXdg is only compared with null.
    const std::string saved = savedXdg ? savedXdg : "";
    // The data folder wins even when XDG_CACHE_HOME is set, and gets no corvanta part of its own.
    // A relative XDG_CACHE_HOME counts as unset and falls back to .cache under the home folder.
    const Case cases[] = {
        {"/tmp/run-data", "/var/cache-x", "/tmp/run-data/cache"},
        {"", "/var/cache-x", "/var/cache-x/corvanta"},
        {"", "relative/cache", std::filesystem::path(home) / ".cache" / "corvanta"},
        {"", nullptr, std::filesystem::path(home) / ".cache" / "corvanta"},
    };
    for (const Case& c : cases) {
        if (c.xdgCache) {
            setenv("XDG_CACHE_HOME", c.xdgCache, 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        ClientSettings s;
        std::string error;
        nlohmann::json values = {{"isEncrypt", false},
                                 {"_server_urls", {"http://127.0.0.1:8642/"}}};
        if (*c.dataDir) values["data-dir"] = c.dataDir;
        ASSERT_TRUE(LoadClientSettings(Make(values), s, error)) << error;
        EXPECT_EQ(s.session.gs.cacheFolder, c.expected)
            << c.dataDir << " " << (c.xdgCache ? c.xdgCache : "-");
    }
    // Tells a variable that was unset from one that was set but empty, and restores either state
    // for the tests that follow in this process.
    if (savedXdg) {
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

}  // namespace
}  // namespace corvanta
