// The HTTP services behind a real server socket on loopback, driven by the project's HTTP client.
#include "server/services/http_services.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "server/services/multipart.hpp"
#include "server/services/tests/temp_folder.hpp"
#include "wire/http_client.hpp"
#include "wire/io_thread.hpp"

namespace corvanta::server {
namespace {

// The explicit length of 16 is needed because the constructor that takes only a pointer stops at
// the first NUL, which would leave just the 8-byte PNG signature and drop the start of the IHDR
// chunk.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Each test gets its own server, in-memory database and data folder, so counts of stored files
// start from zero. Requests travel over a real socket into services_.Handle, and the tests look
// only at the responses and at the folder on disk.
class HttpServicesTest : public ::testing::Test {
  protected:
    HttpServicesTest() {
        // An empty result from Handle means that no service claimed the request, and it is
        // answered here with a 404 so that the client still gets a response.
        server_.OnHttp(
            [this](const wire::HttpServerRequest& request, wire::SioServer::Responder respond) {
                auto response = services_.Handle(request);
                respond(response ? std::move(*response)
                                 : wire::HttpServerResponse{404, "text/plain", {}, "not found"});
            });
        std::string error;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // start is recorded here and the test body still runs.
        EXPECT_TRUE(server_.Start(error)) << error;
    }
    // The server stops before any member is destroyed, because its handler reaches services_
    // through the captured this.
    ~HttpServicesTest() override { server_.Stop(); }

    // The port is read from the running server, so this works only after Start. The path must
    // bring its own leading slash.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.Port()) + path;
    }
    // Turns the asynchronous client into a blocking call: the callback fulfils the promise and
    // get() holds the test until then. The callback must run once per request, as a second
    // set_value would throw.
    wire::HttpResponse Fetch(wire::HttpRequest request) {
        std::promise<wire::HttpResponse> done;
        auto handle = client_.Send(std::move(request),
                                   [&](wire::HttpResponse r) { done.set_value(std::move(r)); });
        return done.get_future().get();
    }
    // The declared type is image/png for every upload, even for text or JPEG bytes, so differing
    // outcomes between cases come from the file name and the contents.
    wire::HttpResponse Upload(const std::string& fileName, const std::string& bytes) {
        return Fetch(wire::HttpRequest::Multipart(
            Url("/uploadImage"), {{"method", "post"}, {"uid", "u-1"}},
            wire::FormFile{"sampleFile", fileName, "image/png", bytes}));
    }
    // A JSON object without an error field gives an empty string, which matches none of the texts
    // the tests expect.
    std::string Error(const wire::HttpResponse& response) const {
        return nlohmann::json::parse(response.body, nullptr, false).value("error", "");
    }
    // The folder may not exist yet, since FreshTestFolder only removes and does not create it, and
    // iterating over a missing directory would throw. Zero is therefore returned first.
    std::size_t StoredFiles() const {
        const auto folder = std::filesystem::path(dataDir_) / "uploads";
        if (!std::filesystem::exists(folder)) return 0;
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    // Members are built in this order: services_ needs the folder, clock and database above it,
    // and server_ needs the executor of io_. Moving one above what it uses would hand over an
    // unconstructed object.
    std::string dataDir_ = FreshTestFolder("http-services");
    VirtualClock clock_;
    Database db_{":memory:"};
    HttpServices services_{db_, clock_, dataDir_, PublisherSettings{.token = "T0k3n"}};
    wire::IoThread io_;
    wire::SioServer server_{io_.Executor(), {}};
    // Tasks handed over by the client run at once on the calling thread. Queuing them for the test
    // thread would deadlock Fetch, which blocks that thread.
    wire::HttpClient client_{[](std::function<void()> task) { task(); }};
};

TEST_F(HttpServicesTest, UploadedPictureGetsTheServersNameAndIsServedBack) {
    const auto uploaded = Upload("0f8fad5b-d9cb-469f-a165-70867728950e.png", kPng + "pixels");
    ASSERT_EQ(uploaded.status, 200) << uploaded.body;
    const std::string reference = nlohmann::json::parse(uploaded.body)["image"];
    EXPECT_TRUE(reference.starts_with("uploads/")) << reference;
    // The first eight characters of the client's file name must not survive in the reference,
    // which shows that the name was replaced and not just prefixed.
    EXPECT_EQ(reference.find("0f8fad5b"), std::string::npos);

    // The reference is relative, like "uploads/...", so a slash is added to make it a request
    // path.
    const auto served = Fetch(wire::HttpRequest::Get(Url("/" + reference)));
    ASSERT_EQ(served.status, 200);
    EXPECT_EQ(served.body, kPng + "pixels");
    EXPECT_EQ(wire::FindHeader(served.headers, "Content-Type"), "image/png");

    // These four bytes open a JPEG file and contain no NUL, so no explicit length is needed here.
    // The rest is filler.
    const std::string jpeg = "\xff\xd8\xff\xe0" + std::string(100, 'j');
    const auto second = Upload("photo.jpg", jpeg);
    ASSERT_EQ(second.status, 200);
    EXPECT_NE(nlohmann::json::parse(second.body)["image"], reference);
    EXPECT_EQ(StoredFiles(), 2u);
}

TEST_F(HttpServicesTest, UploadsThatAreNotPicturesOrNameAPathAreRefused) {
    // Each row should fail for its own reason, which is why the error text is compared and not
    // just the status. The gif row shows that a .png name does not help other contents, and the
    // last picture is 16 bytes over the limit, the length of kPng.
    const struct {
        std::string fileName;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"notes.png", "just some text, not a picture",
         "Only PNG and JPEG pictures can be uploaded."},
        {"gif.png", "GIF89a....", "Only PNG and JPEG pictures can be uploaded."},
        {"../../etc/profile.png", kPng, "The file name must not contain a path."},
        {"..\\avatar.png", kPng, "The file name must not contain a path."},
        {"big.png", kPng + std::string(ImageStore::kMaxBytes, 'x'),
         "The picture is larger than 2 MB."},
    };
    for (const auto& c : cases) {
        const auto response = Upload(c.fileName, c.bytes);
        EXPECT_GE(response.status, 400) << c.fileName;
        EXPECT_EQ(Error(response), c.error) << c.fileName;
    }
    // A refused upload must leave nothing behind on disk.
    EXPECT_EQ(StoredFiles(), 0u);
    const auto bare = Fetch(wire::HttpRequest::PostJson(Url("/uploadImage"), "{}"));
    EXPECT_EQ(Error(bare), "Expected a multipart form.");
    // The first path has parent segments, while the second has a plain name of 32 hex digits under
    // which nothing was stored. Both get the same 404.
    for (const char* path :
         {"/uploads/../../etc/passwd", "/uploads/0123456789abcdef0123456789abcdef.png"}) {
        EXPECT_EQ(Fetch(wire::HttpRequest::Get(Url(path))).status, 404) << path;
    }
}

TEST_F(HttpServicesTest, MoreGamesCatalogueClickTrackingAndPage) {
    const auto refused =
        Fetch(wire::HttpRequest::PostJson(Url("/publisher/MoreGames"), R"({"token":"wrong"})"));
    EXPECT_EQ(refused.status, 403);
    const auto catalogue = Fetch(wire::HttpRequest::PostJson(
        Url("/publisher/MoreGames"),
        R"({"keyword":"corvanta_multiplayer","device_type":11,"organization":"tavrindo","token":"T0k3n"})"));
    ASSERT_EQ(catalogue.status, 200);
    const auto reply = nlohmann::json::parse(catalogue.body);
    EXPECT_EQ(reply["error"], false);
    ASSERT_EQ(reply["data"].size(), 3u);
    const std::string link = reply["data"][0]["link"];
    EXPECT_EQ(std::count(link.begin(), link.end(), '='),
              1);  // the client takes the package name after it

    // The icon path in the catalogue is relative as well. Only the 8-byte PNG signature is
    // compared, so the artwork can change freely.
    const auto icon =
        Fetch(wire::HttpRequest::Get(Url("/" + reply["data"][0]["icon"].get<std::string>())));
    ASSERT_EQ(icon.status, 200);
    EXPECT_TRUE(icon.body.starts_with(kPng.substr(0, 8)));

    // The keyword comes from the second catalogue entry, so the click refers to a game the server
    // itself has just listed.
    const auto click = Fetch(wire::HttpRequest::PostJson(
        Url("/publisher/TrackMGOG"), nlohmann::json{{"keyword", reply["data"][1]["keyword"]},
                                                    {"gameName", "corvanta_multiplayer"},
                                                    {"token", "T0k3n"}}
                                         .dump()));
    EXPECT_EQ(click.status, 200);
    // The page and the rules are plain GET requests without a token, unlike the two POST calls
    // above.
    const auto page =
        Fetch(wire::HttpRequest::Get(Url("/publisher/PreMoreGames?keyword=x&device_type=11")));
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("Corvanta Ludo"), std::string::npos);
    const auto rules =
        Fetch(wire::HttpRequest::Get(Url("/publisher/rules/corvanta_multiplayer?det=11")));
    EXPECT_NE(rules.body.find("106 cards"), std::string::npos);
}

TEST_F(HttpServicesTest, SupportConversationIsStoredPerPlayer) {
    const std::string url = Url("/publisher/support/feedback-corvanta-multiplayer");
    // Only the player and the message vary between the posts, so any difference in the outcome
    // comes from those two.
    const auto form = [](const char* uid, const char* message) {
        return nlohmann::json{{"me", "true"},    {"message", message},
                              {"uid", uid},      {"userName", "Annie"},
                              {"pp", "-1"},      {"game_name", "corvanta_multiplayer"},
                              {"token", "T0k3n"}}
            .dump();
    };
    const auto sent = Fetch(wire::HttpRequest::PostJson(url, form("u-1", "Where are my chips?")));
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(nlohmann::json::parse(sent.body)["me"], "true");
    // The exact time can be expected because the clock is virtual and no test here advances it.
    EXPECT_EQ(nlohmann::json::parse(sent.body)["cd"], "2023-11-14T22:13:20Z");
    // Another player's message is sent between the two from u-1, so a store that mixed up players
    // would show three records below.
    Fetch(wire::HttpRequest::PostJson(url, form("u-2", "Someone else")));
    Fetch(wire::HttpRequest::PostJson(url, form("u-1", "Found them, thanks")));
    // The empty message is refused, and the count of two records below also shows that it was not
    // stored.
    EXPECT_EQ(Fetch(wire::HttpRequest::PostJson(url, form("u-1", ""))).status, 400);

    const auto conversation =
        nlohmann::json::parse(Fetch(wire::HttpRequest::Get(url + "/u-1")).body);
    ASSERT_EQ(conversation.size(), 1u);
    const auto& records = conversation[0]["records"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["message"], "Where are my chips?");
    EXPECT_EQ(records[1]["message"], "Found them, thanks");
    // A player who never wrote still gets one conversation, with an empty list of records.
    EXPECT_TRUE(
        nlohmann::json::parse(Fetch(wire::HttpRequest::Get(url + "/u-9")).body)[0]["records"]
            .empty());
}

TEST(MultipartTest, MalformedBodiesGiveNothing) {
    const std::string type = "multipart/form-data; boundary=XyZ";
    // A well-formed body that must parse first; otherwise the refusals below could come from a
    // parser that rejects everything. The CRLF before the closing boundary is not part of the
    // data, so the value is exactly "1".
    const std::string good =
        "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XyZ--\r\n";
    ASSERT_TRUE(ParseMultipart(type, good));
    EXPECT_EQ(ParseMultipart(type, good)->at(0).data, "1");
    // The first two rows keep the good body and spoil the content type: one is not multipart, the
    // other lacks the boundary. The rest keep the type and spoil the body.
    const struct {
        std::string type;
        std::string body;
    } cases[] = {
        {"application/json", good},
        {"multipart/form-data", good},
        {type, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1"},  // never closed
        {type, "--XyZ\r\nContent-Type: text/plain\r\n\r\n1\r\n--XyZ--"},         // no name
        {type, "garbage"},
    };
    for (const auto& c : cases) EXPECT_FALSE(ParseMultipart(c.type, c.body)) << c.body;
}

}  // namespace
}  // namespace corvanta::server
