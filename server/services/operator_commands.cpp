/*
 * Runs operator commands that arrive as JSON over HTTP, and writes and reads the token that
 * permits them. Handle checks the path, the sender's address, the token, the method and the JSON
 * in that order; Run then picks the command by name, and the "ok" of its answer decides between
 * status 200 and 400. WriteOperatorToken puts a new token into the data folder and
 * ReadOperatorToken gets it from there for the client. Commands are accepted only if the
 * constructor was given that same token.
 */
#include "server/services/operator_commands.hpp"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "files/atomic_file.hpp"
#include "server/core/fields.hpp"
#include "server/core/text.hpp"
#include "server/economy/chip_notice.hpp"

namespace corvanta::server {

namespace {

constexpr std::int64_t kMinuteMs = 60'000;
constexpr const char* kTokenFile = "operator.token";

nlohmann::json Failed(const std::string& text) {
    return {{"ok", false}, {"error", text}};
}

// CRYPTO_memcmp takes the same time wherever the first difference lies, so the time does not tell
// how much of a guess was right. The sizes are compared first because it reads a.size() bytes from
// both.
bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

OperatorCommands::OperatorCommands(ConnectionRegistry& registry, Ledger& ledger, Players& players,
                                   Tables& tables, Maintenance& maintenance, std::string token)
    : registry_(registry),
      ledger_(ledger),
      players_(players),
      tables_(tables),
      maintenance_(maintenance),
      token_(std::move(token)) {}

bool OperatorCommands::IsLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

std::optional<wire::HttpServerResponse> OperatorCommands::Handle(
    const wire::HttpServerRequest& request) {
    // Nothing means the path belongs to someone else, so the caller can go on looking.
    if (request.path != "/operator") return std::nullopt;
    const auto reply = [](unsigned status, const nlohmann::json& body) {
        return wire::HttpServerResponse{status, "application/json", {}, DumpJson(body)};
    };
    if (!IsLoopback(request.remoteAddress))
        return reply(403, Failed("Operator commands are taken from this machine only."));
    // An empty token must not match an empty header, so without a token every command is refused.
    if (token_.empty() ||
        !SameSecret(std::string(wire::FindHeader(request.headers, "X-Operator-Token")), token_)) {
        return reply(403, Failed("Wrong operator token."));
    }
    if (request.method != "POST") return reply(405, Failed("Use POST."));
    const auto command = nlohmann::json::parse(request.body, nullptr, false);
    if (command.is_discarded() || !command.is_object())
        return reply(400, Failed("Expected a JSON object."));
    const auto answer = Run(command);
    return reply(answer.value("ok", false) ? 200 : 400, answer);
}

nlohmann::json OperatorCommands::Run(const nlohmann::json& command) {
    // A command without a name becomes the empty name and ends as unknown.
    const std::string name = Text(command, "command").value_or("");
    if (name == "maintenance") return RunMaintenance(command);
    if (name == "credit") return Credit(command);
    if (name == "tables") return ListTables();
    if (name == "connections") return ListConnections();
    if (name == "ledger") return AccountLedger(command);
    return Failed("Unknown command: " + name);
}

nlohmann::json OperatorCommands::RunMaintenance(const nlohmann::json& command) {
    const std::string action = Text(command, "action").value_or("");
    if (action == "cancel") {
        maintenance_.Cancel();
        return {{"ok", true}, {"maintenance", maintenance_.ConfigFields()}};
    }
    if (action != "schedule") return Failed("Maintenance needs \"schedule\" or \"cancel\".");
    const auto in = WholeNumber(command, "inMinutes");
    const auto minutes = WholeNumber(command, "minutes");
    // The upper limits are 43200 minutes (30 days) until the start and 10080 minutes (7 days) of
    // length. They also keep the products with kMinuteMs below far from overflow.
    if (!in || !minutes || *in < 0 || *minutes < 1 || *in > 60 * 24 * 30 ||
        *minutes > 60 * 24 * 7) {
        return Failed("Maintenance needs \"inMinutes\" (0 or more) and \"minutes\" (1 or more).");
    }
    // With 10 and 30 minutes the start is 600000 ms from now and the end 1800000 ms after that. A
    // length of at least one minute puts the end after the start, as Schedule requires.
    const std::int64_t start = maintenance_.Now() + *in * kMinuteMs;
    maintenance_.Schedule(start, start + *minutes * kMinuteMs,
                          Text(command, "message").value_or(""));
    return {{"ok", true}, {"maintenance", maintenance_.ConfigFields()}};
}

nlohmann::json OperatorCommands::Credit(const nlohmann::json& command) {
    const std::string account = Text(command, "account").value_or("");
    const auto chips = WholeNumber(command, "chips");
    // Looked up before the ledger is touched, so an unknown account gets no entry.
    if (!players_.Find(account)) return Failed("No such account: " + account);
    // The text spells the limit out in digits, so a change of kMaxCredit needs a change here too.
    if (!chips || *chips < 1 || *chips > kMaxCredit)
        return Failed("Chips must be from 1 to 1000000000.");
    const std::int64_t balance = ledger_.Credit(account, *chips, "operator credit");
    // Comes after the credit, so that the balance sent to the player includes it.
    SendBalance(registry_, ledger_, account);
    return {{"ok", true}, {"account", account}, {"balance", balance}};
}

// Finds tables through the connected accounts, so a table where none of them sits is not listed.
nlohmann::json OperatorCommands::ListTables() {
    std::set<std::string> seen;
    auto tables = nlohmann::json::array();
    for (const auto& account : registry_.OnlineAccounts()) {
        const auto table = tables_.TableOf(account);
        // Two players at one table lead to the same id; the second insert fails and the table is
        // listed once.
        if (!table || !seen.insert(table->id).second) continue;
        auto people = nlohmann::json::array();
        // LobbyTables fills `seated` with connected accounts only, so there can be fewer people
        // here than "taken" says.
        for (const auto& seat : table->seated)
            people.push_back({{"account", seat.account}, {"si", seat.seat}});
        tables.push_back({{"id", table->id},
                          {"bootValue", table->bootValue},
                          {"text", table->text},
                          {"seats", table->capacity},
                          {"taken", table->occupied},
                          {"people", std::move(people)}});
    }
    return {{"ok", true}, {"tables", std::move(tables)}};
}

// Gives one row for each connected account. A missing player card or table leaves an empty text
// instead of dropping the row.
nlohmann::json OperatorCommands::ListConnections() {
    auto connections = nlohmann::json::array();
    for (const auto& account : registry_.OnlineAccounts()) {
        const auto player = players_.Find(account);
        const auto table = tables_.TableOf(account);
        connections.push_back({{"account", account},
                               {"connection", registry_.ConnectionOf(account)},
                               {"name", player ? player->name : ""},
                               {"table", table ? table->id : ""}});
    }
    return {{"ok", true}, {"connections", std::move(connections)}};
}

nlohmann::json OperatorCommands::AccountLedger(const nlohmann::json& command) {
    const std::string account = Text(command, "account").value_or("");
    if (!players_.Find(account)) return Failed("No such account: " + account);
    auto entries = nlohmann::json::array();
    // A running sum in the order the ledger returns its entries: deltas of 500 and -200 show
    // balances of 500 and 300.
    std::int64_t balance = 0;
    for (const LedgerEntry& entry : ledger_.Entries(account)) {
        balance += entry.delta;
        entries.push_back({{"atMs", entry.atMs},
                           {"delta", entry.delta},
                           {"reason", entry.reason},
                           {"balance", balance}});
    }
    // The total is asked from the ledger itself, not taken from the running sum, so the two can be
    // compared.
    return {{"ok", true},
            {"account", account},
            {"balance", ledger_.Balance(account)},
            {"entries", std::move(entries)}};
}

// Draws 24 random bytes and writes them as 48 hex digits, replacing the token of an earlier call.
// Throws when there are no random bytes or the file cannot be written, so a returned token is one
// that was stored.
std::string WriteOperatorToken(const std::string& dataDir) {
    std::array<unsigned char, 24> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    namespace fs = std::filesystem;
    // Comes first because the token file is written into this folder, which may not exist on a
    // first start.
    fs::create_directories(dataDir);
    const fs::path path = fs::path(dataDir) / kTokenFile;
    // Readable by the owner only; a crash leaves the old token or the new one.
    if (const auto error = files::WriteFileAtomically(path, token + '\n'))
        throw std::runtime_error(error.what);
    return token;
}

// getline drops the line break added on writing, so the result equals what WriteOperatorToken
// returned. A missing or unreadable file gives an empty text, which OperatorMain reports as no
// token.
std::string ReadOperatorToken(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / kTokenFile);
    std::string token;
    std::getline(in, token);
    return token;
}

}  // namespace corvanta::server
