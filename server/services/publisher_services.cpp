/*
 * Answers the publisher's HTTP requests under one base path, from a fixed table of games and two
 * database tables. Handle strips the base path and picks a service by method and remaining path;
 * when none matches it returns nothing, so the caller can try elsewhere. The POST services pass
 * their body through JsonBody and TokenAccepted first and answer 403 if either refuses it. The
 * catalogue, its web page, the icons and the click tracking share kGames and meet through its
 * keywords. PostSupport writes the rows that Conversation reads back.
 */
#include "server/services/publisher_services.hpp"

#include <algorithm>
#include <array>

#include "server/core/fields.hpp"
#include "server/core/text.hpp"
#include "server/services/maintenance.hpp"
#include "server/services/rules_page.hpp"
#include "server/services/solid_png.hpp"

namespace corvanta::server {

namespace {

// The keyword ties the services together: it is the catalogue key, the icon's file name without
// ".png" and the value a tracked click must carry.
struct PromotedGame {
    const char* keyword;
    const char* name;
    const char* package;
    std::array<std::uint8_t, 3> colour;
};

// The order here is the order shown in both the JSON catalogue and the web page. Names go into the
// page's HTML as they stand, so one with an ampersand would need escaping there.
constexpr std::array<PromotedGame, 3> kGames{{
    {"corvanta_solitaire", "Corvanta Solitaire", "com.tavrindo.solitaire", {0x2e, 0x7d, 0x32}},
    {"corvanta_ludo", "Corvanta Ludo", "com.tavrindo.ludo", {0xc6, 0x28, 0x28}},
    {"corvanta_spades", "Corvanta Spades", "com.tavrindo.spades", {0x15, 0x65, 0xc0}},
}};

wire::HttpServerResponse Json(unsigned status, const nlohmann::json& body) {
    return wire::HttpServerResponse{status, "application/json", {}, DumpJson(body)};
}

wire::HttpServerResponse Html(std::string page) {
    return wire::HttpServerResponse{200, "text/html; charset=utf-8", {}, std::move(page)};
}

// The last argument turns exceptions off, so malformed text comes back as a discarded value
// instead of throwing. Arrays, numbers and a bare null are refused as well, because the callers
// look fields up by name.
std::optional<nlohmann::json> JsonBody(const wire::HttpServerRequest& request) {
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

}  // namespace

// The tables are set up here because the handlers prepare statements against them. AUTOINCREMENT
// ids keep rising even after deletions, so id order is order of arrival, and the index on game,
// uid and id fits both the filter and the sort in Conversation. The database and clock are held by
// reference and must outlive this object.
PublisherServices::PublisherServices(Database& db, const Clock& clock, PublisherSettings settings)
    : db_(db), clock_(clock), settings_(std::move(settings)) {
    db_.Migrate(
        "services_publisher",
        {"CREATE TABLE support_messages (id INTEGER PRIMARY KEY AUTOINCREMENT, game TEXT NOT NULL,"
         " uid TEXT NOT NULL, from_player INTEGER NOT NULL, user_name TEXT NOT NULL, message TEXT "
         "NOT NULL,"
         " at_ms INTEGER NOT NULL)",
         "CREATE INDEX support_messages_uid ON support_messages (game, uid, id)",
         "CREATE TABLE more_games_clicks (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT NOT "
         "NULL,"
         " game_name TEXT NOT NULL, at_ms INTEGER NOT NULL)"});
}

std::optional<wire::HttpServerResponse> PublisherServices::Handle(
    const wire::HttpServerRequest& request) {
    // The added slash stops a longer name from matching: with "/publisher" as base path,
    // "/publisherx/MoreGames" is left alone.
    const std::string base = settings_.basePath + "/";
    if (!request.path.starts_with(base)) return std::nullopt;
    // This view points into request.path, so it must not be kept beyond the request.
    const std::string_view path = std::string_view(request.path).substr(base.size());
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    const std::string support = "support/" + settings_.feedbackKeyword;

    if (post && path == "MoreGames") return Catalogue(request);
    if (post && path == "TrackMGOG") return TrackClick(request);
    if (get && path == "PreMoreGames") return CataloguePage();
    // Six is the length of "icons/", so Icon receives the bare file name.
    if (get && path.starts_with("icons/")) return Icon(path.substr(6));
    if (get && path == "rules/" + settings_.gameKeyword) return Html(RulesPage());
    if (post && path == support) return PostSupport(request);
    // Reading needs a uid behind the keyword, posting carries it in the body: GET
    // "support/feedback-corvanta-multiplayer/u1" asks for the conversation of "u1".
    if (get && path.starts_with(support + "/"))
        return Conversation(path.substr(support.size() + 1));
    return std::nullopt;
}

// A missing token counts as empty text and so fails against a configured one. The body must
// already be an object, which JsonBody ensures.
bool PublisherServices::TokenAccepted(const nlohmann::json& body) const {
    return settings_.token.empty() || Text(body, "token").value_or("") == settings_.token;
}

wire::HttpServerResponse PublisherServices::Catalogue(const wire::HttpServerRequest& request) {
    const auto body = JsonBody(request);
    if (!body || !TokenAccepted(*body))
        return Json(403, {{"error", true}, {"message", "Invalid request."}});
    auto games = nlohmann::json::array();
    for (const auto& game : kGames) {
        // The icon path is given without its leading slash: "/publisher" yields
        // "publisher/icons/corvanta_ludo.png". basePath must not be empty, or substr(1) throws.
        games.push_back({{"keyword", game.keyword},
                         {"name", game.name},
                         {"icon", settings_.basePath.substr(1) + "/icons/" + game.keyword + ".png"},
                         {"link", std::string("https://play.google.com/store/apps/details?id=") +
                                      game.package}});
    }
    return Json(200, {{"error", false}, {"data", std::move(games)}});
}

wire::HttpServerResponse PublisherServices::TrackClick(const wire::HttpServerRequest& request) {
    const auto body = JsonBody(request);
    if (!body || !TokenAccepted(*body))
        return Json(403, {{"error", true}, {"message", "Invalid request."}});
    const std::string keyword = Text(*body, "keyword").value_or("");
    // The keyword must equal a table entry exactly, which keeps unknown games out of the click
    // table. The game name stored beside it is the client's own text, merely shortened.
    const bool known = std::any_of(kGames.begin(), kGames.end(),
                                   [&](const PromotedGame& g) { return keyword == g.keyword; });
    if (!known) return Json(404, {{"error", true}, {"message", "Unknown game."}});
    db_.Prepare("INSERT INTO more_games_clicks (keyword, game_name, at_ms) VALUES (?1, ?2, ?3)")
        .Bind(1, keyword)
        .Bind(2, CutUtf8(Text(*body, "gameName").value_or(""), 100))
        .Bind(3, clock_.NowMs())
        .Run();
    return Json(200, {{"error", false}});
}

wire::HttpServerResponse PublisherServices::CataloguePage() const {
    std::string page =
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width, initial-scale=1\"><title>More "
        "Games</title><style>body{font-family:\"DejaVu "
        "Sans\",sans-serif;background:#0f2d3a;color:#f4f4f4;margin:0;padding:24px}a{color:#f2c14e;"
        "display:block;"
        "margin:12px "
        "0;font-size:22px}img{width:48px;height:48px;vertical-align:middle;margin-right:12px;"
        "border-radius:8px}</style></head><body><h1>More Games</h1>";
    for (const auto& game : kGames) {
        // The icon address is relative, so the browser resolves it against the page:
        // "/publisher/PreMoreGames" leads to "/publisher/icons/corvanta_ludo.png", which Icon
        // answers.
        page += std::string("<a href=\"https://play.google.com/store/apps/details?id=") +
                game.package + "\"><img src=\"icons/" + game.keyword + ".png\" alt=\"\">" +
                game.name + "</a>";
    }
    return Html(page + "</body></html>");
}

// Draws the picture anew on each call from the entry's colour. An unknown file name gives nothing,
// which Handle passes on as a path that is not its own.
std::optional<wire::HttpServerResponse> PublisherServices::Icon(std::string_view file) const {
    for (const auto& game : kGames) {
        if (file == std::string(game.keyword) + ".png") {
            return wire::HttpServerResponse{
                200, "image/png", {}, SolidPng(96, game.colour[0], game.colour[1], game.colour[2])};
        }
    }
    return std::nullopt;
}

wire::HttpServerResponse PublisherServices::Conversation(std::string_view uid) {
    auto stmt = db_.Prepare(
        "SELECT message, at_ms, from_player FROM support_messages WHERE game = ?1 AND uid = ?2 "
        "ORDER BY id");
    stmt.Bind(1, settings_.feedbackKeyword).Bind(2, uid);
    auto records = nlohmann::json::array();
    while (stmt.Step()) {
        // "me" is sent as the text "true" or "false", not as a JSON boolean; PostSupport answers
        // in the same form.
        records.push_back({{"message", stmt.Text(0)},
                           {"cd", Maintenance::IsoTime(stmt.Int(1))},
                           {"me", stmt.Int(2) != 0 ? "true" : "false"}});
    }
    // The reply is an array holding one conversation object. A uid without messages still gets
    // 200, with an empty "records" list.
    return Json(200, nlohmann::json::array({{{"uid", uid}, {"records", std::move(records)}}}));
}

wire::HttpServerResponse PublisherServices::PostSupport(const wire::HttpServerRequest& request) {
    const auto body = JsonBody(request);
    if (!body || !TokenAccepted(*body))
        return Json(403, {{"error", true}, {"message", "Invalid request."}});
    const std::string uid = Text(*body, "uid").value_or("");
    const std::string message = Text(*body, "message").value_or("");
    // The limits count bytes, not letters: 2000 bytes hold 1000 two-byte UTF-8 characters. An
    // overlong message is refused, whereas an overlong user name is cut.
    if (uid.empty() || uid.size() > 100 || message.empty() || message.size() > kMaxSupportMessage) {
        return Json(400, {{"error", true}, {"message", "Please write a message."}});
    }
    // The time is read once, so the reply shows the same moment that Conversation later reads from
    // the row.
    const std::int64_t now = clock_.NowMs();
    db_.Prepare(
           "INSERT INTO support_messages (game, uid, from_player, user_name, message, at_ms)"
           " VALUES (?1, ?2, 1, ?3, ?4, ?5)")
        .Bind(1, settings_.feedbackKeyword)
        .Bind(2, uid)
        .Bind(3, CutUtf8(Text(*body, "userName").value_or(""), 100))
        .Bind(4, message)
        .Bind(5, now)
        .Run();
    return Json(200, {{"message", message}, {"cd", Maintenance::IsoTime(now)}, {"me", "true"}});
}

}  // namespace corvanta::server
