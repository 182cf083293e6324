/*
 * Entry point of the server program, with three modes: replaying a hand log, sending an operator
 * command to a running server, and serving games. Serve merges the settings file with the command
 * line, loads the cipher keys, opens the socket and only then builds the game and runs the logic
 * loop until a signal arrives. The order of its local variables matters, since they are destroyed
 * in reverse. Errors thrown on the way are printed by main and become exit code 1.
 */
#include <boost/asio/signal_set.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/app/server_app.hpp"
#include "server/app/settings.hpp"
#include "server/core/text.hpp"
#include "server/history/replay.hpp"
#include "server/services/operator_client.hpp"
#include "server/storage/owner_only.hpp"
#include "server/transport/config_reply.hpp"
#include "server/transport/game_endpoint.hpp"
#include "server/transport/logic_thread.hpp"
#include "server/transport/module_routes.hpp"
#include "wire/io_thread.hpp"
#include "wire/sio_server.hpp"

#ifndef CORVANTA_SERVER_DEFAULT_SETTINGS
// A relative path, looked up from the working folder; a build can define the macro to replace it.
#define CORVANTA_SERVER_DEFAULT_SETTINGS "server/settings/dev.json"
#endif

namespace {

using namespace corvanta::server;

void Usage() {
    std::cout
        << "usage: corvanta-server [--settings FILE] [--cipher-file FILE] [--data-dir DIR] [--port "
           "N]\n"
           "       corvanta-server replay HAND_LOG.jsonl   rebuild a round from its hand log\n"
           "       corvanta-server operator [--settings FILE] [--port N] [--data-dir DIR] "
           "COMMAND...\n"
           "           maintenance schedule IN_MINUTES MINUTES [MESSAGE...] | maintenance cancel "
           "|\n"
           "           credit ACCOUNT CHIPS | ledger ACCOUNT | tables | connections\n";
}

int Replay(const std::string& path) {
    const ReplayResult result = ReplayRound(ReadHandLog(path));
    // An aborted round that cannot be replayed is an accepted outcome: it goes to standard output
    // with exit code 0. The same problem in a round that was not aborted is a failure with exit
    // code 1.
    if (!result.aborted.empty() && !result.ok) {
        std::cout << "replay: " << result.problem << '\n';
        return 0;
    }
    if (!result.ok) {
        std::cerr << "replay failed: " << result.problem << '\n';
        return 1;
    }
    std::cout << DumpJson(result.state, 2) << "\nreplay matches the log\n";
    if (!result.aborted.empty())
        std::cout << "the round was aborted (" << result.aborted << "); its stakes were refunded\n";
    return 0;
}

// Talks to the running server over loopback; its port and data folder come from the settings
// file unless given.
int Operator(std::vector<std::string> args) {
    std::string settingsPath = CORVANTA_SERVER_DEFAULT_SETTINGS;
    // --settings is recognised only as the first argument here; anywhere else it is passed on to
    // OperatorMain with the rest.
    if (args.size() >= 2 && args.front() == "--settings") {
        settingsPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const ServerSettings settings = LoadSettings(settingsPath);
    return OperatorMain(args, settings.port,
                        settings.dataDir.empty() ? DefaultDataDir() : settings.dataDir);
}

int Serve(const std::vector<std::string>& args) {
    std::string settingsPath = CORVANTA_SERVER_DEFAULT_SETTINGS;
    std::optional<std::string> cipherFile;
    std::optional<std::string> dataDir;
    std::optional<int> port;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option. For "--port 9000" at i = 0 it returns "9000" and leaves i
        // at 1.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw SettingsError(args[i] + " needs a value");
            return args[++i];
        };
        if (args[i] == "--settings") {
            settingsPath = value();
        } else if (args[i] == "--cipher-file") {
            cipherFile = value();
        } else if (args[i] == "--data-dir") {
            dataDir = value();
        } else if (args[i] == "--port") {
            port = std::stoi(value());
        } else if (args[i] == "-h" || args[i] == "--help") {
            Usage();
            return 0;
        } else {
            throw SettingsError("unknown option " + args[i]);
        }
    }
    std::vector<std::string> unknown;
    ServerSettings settings = LoadSettings(settingsPath, &unknown);
    for (const auto& key : unknown) {
        std::cerr << "corvanta-server: warning: the setting \"" << key << "\" in " << settingsPath
                  << " is unknown and ignored\n";
    }
    // Applied after loading, so the command line wins over the file wherever --settings stood
    // among the arguments.
    if (cipherFile) settings.cipherFile = *cipherFile;
    if (dataDir) settings.dataDir = *dataDir;
    if (port) settings.port = static_cast<std::uint16_t>(*port);
    if (settings.dataDir.empty()) settings.dataDir = DefaultDataDir();
    std::optional<CipherKeys> keys;
    // With encryption off, keys stays empty and no cipher file is read, even a named one. With it
    // on, a missing file name stops the start instead of leaving the server without keys.
    if (settings.encryption) {
        if (settings.cipherFile.empty() && std::filesystem::exists(DefaultCipherFile())) {
            settings.cipherFile = DefaultCipherFile();
        }
        if (settings.cipherFile.empty())
            throw SettingsError("encryption is on but no cipher file is set (--cipher-file)");
        keys = LoadCipherFile(settings.cipherFile);
    }
    // The I/O thread outlives everything that holds a connection.
    wire::IoThread io;
    SystemClock clock;
    LogicLoop logic(clock, true);
    // The game is built once the socket listens: a second server that cannot listen must not
    // touch the running one's data (it would settle its live pots as interrupted games).
    Switchboard switchboard;
    std::unique_ptr<ServerApp> app;

    // Declared before the server so the server (and with it every handler call) ends first.
    std::optional<GameEndpoint> game;
    wire::SioServerOptions options;
    options.address = settings.address;
    options.port = settings.port;
    options.certificateFile = settings.certificateFile;
    options.privateKeyFile = settings.privateKeyFile;
    options.maxPayload = settings.maxFrameBytes;
    wire::SioServer server(io.Executor(), options);
    EndpointOptions endpoint;
    endpoint.cipher = keys;
    endpoint.rateLimit = settings.rateLimit;
    endpoint.maxFrameBytes = settings.maxFrameBytes;
    endpoint.configReply = DumpJson(ChooseServerReply(settings, settings.port));
    // app is still null here and is passed as the variable itself, so the routes see the game once
    // it is assigned below. That happens before logic.Run.
    game.emplace(server, logic, switchboard.registry, switchboard.router,
                 WithModuleRoutes(std::move(endpoint), app));
    std::string error;
    if (!server.Start(error)) throw SettingsError(error);
    // Requests that arrive meanwhile wait on the logic loop, which runs once the game exists.
    CreateOwnerOnlyFolder(settings.dataDir);
    const std::filesystem::path data(settings.dataDir);
    app = std::make_unique<ServerApp>(switchboard, settings, logic.Timers(),
                                      (data / "server.sqlite").string(), (data / "hands").string());
    app->StartedListening();
    // std::endl flushes, so the line appears at once even when the output goes to a pipe.
    std::cout << "corvanta-server listening on " << settings.address << ':' << server.Port()
              << (settings.encryption ? " (encrypted)" : "") << ", data in " << settings.dataDir
              << std::endl;

    // Declared after logic, so it is destroyed before the context it uses.
    boost::asio::signal_set signals(logic.Context(), SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code& failed, int) {
        // Set when the wait is cancelled rather than ended by a signal; there is nothing to shut
        // down then.
        if (failed) return;
        std::cout << "corvanta-server: shutting down, refunding running games" << std::endl;
        // The server stops first, then the game is shut down, and the loop is stopped last.
        server.Stop();
        app->Shutdown();
        logic.Stop();
    });
    logic.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // A command word counts only as the first argument. Anything else goes to Serve, where a
        // misspelt command ends as an unknown option. A replay without exactly one path prints the
        // usage and exits with 2.
        if (!args.empty() && args.front() == "replay") {
            if (args.size() != 2) {
                Usage();
                return 2;
            }
            return Replay(args[1]);
        }
        if (!args.empty() && args.front() == "operator")
            return Operator({args.begin() + 1, args.end()});
        return Serve(args);
    } catch (const std::exception& error) {
        std::cerr << "corvanta-server: " << error.what() << '\n';
        return 1;
    }
}
