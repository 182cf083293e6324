/*
 * Turns command line words into a JSON command, posts it to the server on this machine and prints
 * the answer. OperatorMain takes out the options, lets OperatorCommandFromWords build the command,
 * reads the token from the data folder and passes both to SendOperatorCommand. The words are
 * checked before the token is read, so a usage error shows up without a running server. The exit
 * code is 2 for wrong usage, 1 for a missing token or a failed command and 0 for success.
 */
#include "server/services/operator_client.hpp"

#include <charconv>
#include <future>
#include <iostream>

#include "server/services/operator_commands.hpp"
#include "wire/http_client.hpp"

namespace corvanta::server {

namespace {

// The whole word must be a number that fits: "15" and "-3" pass, while "15x", "+15", an empty word
// and an overflowing one give nothing.
std::optional<std::int64_t> Number(const std::string& word) {
    std::int64_t value = 0;
    const auto [end, failed] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (failed != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

constexpr const char* kUsage =
    "usage: corvanta-server operator [--port N] [--data-dir DIR] COMMAND\n"
    "  maintenance schedule IN_MINUTES MINUTES [MESSAGE...]\n"
    "  maintenance cancel\n"
    "  credit ACCOUNT CHIPS\n"
    "  ledger ACCOUNT\n"
    "  tables\n"
    "  connections\n";

}  // namespace

// Checks the form of a command, not its ranges, which OperatorCommands checks on the server. The
// word counts are exact except for the maintenance message, and whatever matches no form,
// including a word that is no number, falls through to the usage text.
std::optional<nlohmann::json> OperatorCommandFromWords(const std::vector<std::string>& words,
                                                       std::string& error) {
    const auto count = words.size();
    if (count == 1 && (words[0] == "tables" || words[0] == "connections"))
        return nlohmann::json{{"command", words[0]}};
    if (count == 2 && words[0] == "maintenance" && words[1] == "cancel") {
        return nlohmann::json{{"command", "maintenance"}, {"action", "cancel"}};
    }
    if (count >= 4 && words[0] == "maintenance" && words[1] == "schedule") {
        const auto in = Number(words[2]);
        const auto minutes = Number(words[3]);
        if (in && minutes) {
            // The remaining words are joined with single spaces: "schedule 10 30 Back soon" gives
            // the message "Back soon". With no words it stays empty, and the server then uses its
            // default message.
            std::string message;
            for (std::size_t i = 4; i < count; ++i)
                message += (message.empty() ? "" : " ") + words[i];
            return nlohmann::json{{"command", "maintenance"},
                                  {"action", "schedule"},
                                  {"inMinutes", *in},
                                  {"minutes", *minutes},
                                  {"message", message}};
        }
    }
    if (count == 2 && words[0] == "ledger")
        return nlohmann::json{{"command", "ledger"}, {"account", words[1]}};
    if (count == 3 && words[0] == "credit") {
        if (const auto chips = Number(words[2]))
            return nlohmann::json{{"command", "credit"}, {"account", words[1]}, {"chips", *chips}};
    }
    error = kUsage;
    return std::nullopt;
}

nlohmann::json SendOperatorCommand(std::uint16_t port, const std::string& token,
                                   const nlohmann::json& command) {
    // Tasks run at once where they are handed over, as this tool has no event loop to pass them
    // to.
    wire::HttpClient client([](std::function<void()> task) { task(); });
    // Turns the callback into a blocking call. The callback refers to this local promise, so the
    // function must not return before get() has the response, and the callback may run only once,
    // since a second set_value would throw.
    std::promise<wire::HttpResponse> done;
    auto request =
        wire::HttpRequest::PostJson("http://127.0.0.1:" + std::to_string(port) + "/operator",
                                    command.dump(), {{"X-Operator-Token", token}});
    auto handle = client.Send(std::move(request),
                              [&](wire::HttpResponse r) { done.set_value(std::move(r)); });
    const wire::HttpResponse response = done.get_future().get();
    if (!response.error.empty())
        return {{"ok", false}, {"error", "cannot reach the server: " + response.error}};
    // Parsed without exceptions: a body that is not JSON comes back as discarded and is reported
    // with its HTTP status.
    auto answer = nlohmann::json::parse(response.body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        return {{"ok", false},
                {"error", "unexpected answer (HTTP " + std::to_string(response.status) + ")"}};
    }
    return answer;
}

int OperatorMain(const std::vector<std::string>& args, std::uint16_t defaultPort,
                 const std::string& defaultDataDir) {
    std::uint16_t port = defaultPort;
    std::string dataDir = defaultDataDir;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Options may stand anywhere among the words, and the ++i below consumes the value. An
        // option that is the last argument has no value and is kept as a word.
        if ((args[i] == "--port" || args[i] == "--data-dir") && i + 1 < args.size()) {
            if (args[i] == "--data-dir") {
                dataDir = args[++i];
            } else if (const auto number = Number(args[++i]);
                       number && *number > 0 && *number < 65536) {
                // The range was checked before narrowing; 70000 would otherwise wrap to port 4464.
                port = static_cast<std::uint16_t>(*number);
            } else {
                std::cerr << kUsage;
                return 2;
            }
        } else {
            words.push_back(args[i]);
        }
    }
    std::string error;
    const auto command = OperatorCommandFromWords(words, error);
    if (!command) {
        std::cerr << error;
        return 2;
    }
    const std::string token = ReadOperatorToken(dataDir);
    if (token.empty()) {
        std::cerr << "no operator token in " << dataDir
                  << " (is the server running with this data folder?)\n";
        return 1;
    }
    const auto answer = SendOperatorCommand(port, token, *command);
    std::cout << answer.dump(2) << '\n';
    // An answer without "ok" counts as a failure.
    return answer.value("ok", false) ? 0 : 1;
}

}  // namespace corvanta::server
