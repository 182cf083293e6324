// Load generator: bot clients over real sockets fill tables of four and play (draw, then discard
// the drawn card, each after a think time like a person's) against an in-process server.
// Reports move-to-broadcast latency: from a bot sending a move to the same bot receiving the
// table's broadcast of it. `--think-ms 0` plays flat out and shows the saturated throughput.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/app/server_app.hpp"
#include "server/transport/config_reply.hpp"
#include "server/transport/game_endpoint.hpp"
#include "server/transport/logic_thread.hpp"
#include "wire/cipher.hpp"
#include "wire/io_thread.hpp"
#include "wire/sio_client.hpp"
#include "wire/sio_server.hpp"

namespace {

using namespace corvanta::server;
using Steady = std::chrono::steady_clock;

// Shared by both ends: each bot's cipher_ and the endpoint in main must use the same pair, or
// messages would not decrypt.
const CipherKeys kKeys{"0123456789abcdef0123456789abcdef", "fedcba9876543210"};

struct Options {
    int connections = 1000;
    // Threads the bots are spread over; 1000 connections make 250 bots for each.
    int groups = 4;
    int seconds = 20;
    int thinkMs = 1000;  // mean; each think lasts between half and one and a half times this
};

// One bot: signs in, asks for a four-seat table, and on its turn draws and discards.
class Bot {
  public:
    // Connects at once, so the handlers are set before Connect. Tasks from the client are posted
    // to the group's context, which one thread runs; the bot's state therefore needs no lock. The
    // samples and the seated counter belong to the caller and must outlive the bot.
    Bot(boost::asio::io_context& context, const std::string& url, int number, int thinkMs,
        std::vector<double>& samples, std::atomic<int>& seated)
        : cipher_(kKeys.key, kKeys.vector),
          think_(context),
          thinkMs_(thinkMs),
          random_(static_cast<unsigned>(number)),
          client_(context.get_executor(),
                  [&context](std::function<void()> task) {
                      boost::asio::post(context, std::move(task));
                  }),
          number_(number),
          samples_(samples),
          seated_(seated) {
        wire::SioClientOptions options;
        options.url = url;
        options.connectTimeout = std::chrono::milliseconds(60000);
        client_.SetOptions(options);
        client_.OnOpen([this](const nlohmann::json&) {
            Send("GAME_LOGIN", {{"ult", "guest"},
                                {"DeviceId", "bench-" + std::to_string(number_)},
                                {"un", "Guest"}});
        });
        client_.On("res", [this](const nlohmann::json& payload) { OnMessage(payload); });
        client_.Connect();
    }
    // Must run on the group's thread, like everything else that touches the timer and the client.
    // Cancelling makes a waiting move end without being sent.
    void Close() {
        think_.cancel();
        client_.Close();
    }

  private:
    void Send(const std::string& code, nlohmann::json data = nlohmann::json::object()) {
        // The whole envelope is encrypted as one text and travels as the "data" field of a "req"
        // event.
        const nlohmann::json envelope = {{"en", code}, {"did", "bench"}, {"data", std::move(data)}};
        client_.Emit("req", {{"data", cipher_.Encrypt(envelope.dump()).text}});
    }
    // Sends after the think time; the latency clock starts at the send.
    void Play(std::string code, nlohmann::json data) {
        // With a mean of 1000 ms the delay falls between 500 and 1500 ms, both included.
        const int delay = thinkMs_ <= 0 ? 0
                                        : std::uniform_int_distribution<int>(
                                              thinkMs_ / 2, thinkMs_ * 3 / 2)(random_);
        // There is one timer per bot, so setting it again cancels a move still waiting.
        think_.expires_after(std::chrono::milliseconds(delay));
        think_.async_wait([this, code = std::move(code),
                           data = std::move(data)](const boost::system::error_code& error) {
            // A cancelled wait arrives here with an error.
            if (error) return;
            sentAt_ = Steady::now();
            Send(code, data);
        });
    }
    void Sample() {
        samples_.push_back(
            std::chrono::duration<double, std::milli>(Steady::now() - sentAt_).count());
    }
    // Drives the bot from server messages: login leads to a table request, the table message gives
    // the seat, and a turn leads to a draw, whose broadcast leads to the discard. Broadcasts about
    // other seats are ignored, so only the bot's own moves are timed.
    void OnMessage(const nlohmann::json& payload) {
        const auto plain = cipher_.Decrypt(payload.value("data", ""));
        if (!plain.ok()) return;
        const auto message = nlohmann::json::parse(plain.text);
        const std::string code = message.value("en", "");
        const auto& data = message["data"];
        if (message.value("status", "") != "success") return;
        if (code == "GAME_LOGIN") {
            me_ = data["_id"];
            // The boot value and target match the single table kind main configures.
            Send("STAJ", {{"_ip", 0}, {"bv", 100}, {"target", 0}, {"ms", 4}});
        } else if (code == "GT") {
            for (const auto& entry : data["pi"]) {
                // The seat is the entry carrying the id from the login reply; later broadcasts are
                // matched by seat alone.
                if (entry["_id"] == me_) seat_ = entry["si"];
            }
            ++seated_;
        } else if (code == "UTS" && data["nt"] == seat_) {
            Play("pickPileCard", nlohmann::json::object());
        } else if (code == "pickPileCard" && data["si"] == seat_) {
            // Taken before the discard is planned, because sending that discard overwrites
            // sentAt_.
            Sample();
            // Discards the card named in the draw's broadcast, so the bot needs no view of its
            // hand.
            Play("thowCardOnDack", {{"card", data["card"]}});
        } else if (code == "thowCardOnDack" && data["si"] == seat_) {
            Sample();
        }
    }

    wire::PayloadCipher cipher_;
    boost::asio::steady_timer think_;
    int thinkMs_;
    std::mt19937 random_;
    wire::SioClient client_;
    int number_;
    std::vector<double>& samples_;
    std::atomic<int>& seated_;
    std::string me_;
    // No real seat until the table message arrives.
    int seat_ = -1;
    Steady::time_point sentAt_;
};

// One thread's share of the bots. Until the thread is joined, bots and samples are touched only by
// tasks on the context. The context is declared first so that it is destroyed after the bots using
// it.
struct Group {
    boost::asio::io_context context;
    std::vector<std::unique_ptr<Bot>> bots;
    std::vector<double> samples;
    std::thread thread;
};

// Picks a sample without interpolating: for 5 values and p 0.5 the index is 2, for 4 values it is
// 1.5 cut to 1. Reorders `values`, which is harmless to the later calls.
double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Reads name and value pairs; unknown names and a last name without a value are ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--connections") options.connections = std::stoi(argv[i + 1]);
        if (key == "--seconds") options.seconds = std::stoi(argv[i + 1]);
        if (key == "--think-ms") options.thinkMs = std::stoi(argv[i + 1]);
    }
    rlimit files{};
    // Client and server share this process, so each connection takes two descriptors, about 2000
    // for the default load. The soft limit is raised to the hard one.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    ServerSettings settings;
    // Without robots, the seats are filled by bots alone.
    settings.lobby.robots = false;
    settings.lobby.kinds = {TableKind{"bench", 100, 1, 0, "Quick", 4}};
    settings.lobby.timings.gatherMs = 60000;
    settings.lobby.timings.roundStartSeconds = 1;
    settings.lobby.timings.dealMs = 200;
    // Far above the default of 20 per second, to keep the limiter from shaping the results.
    settings.rateLimit = {1000, 1000};
    wire::IoThread io;
    SystemClock clock;
    LogicLoop logic(clock, true);
    ServerApp app(settings, logic.Timers(), ":memory:", "");
    std::optional<GameEndpoint> endpoint;  // outlives the server and its handler calls
    wire::SioServerOptions serverOptions;
    wire::SioServer server(io.Executor(), serverOptions);
    endpoint.emplace(
        server, logic, app.registry, app.router,
        EndpointOptions{
            kKeys, settings.rateLimit, 64 * 1024, ChooseServerReply(settings, 0).dump(), {}, {}});
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
        return 1;
    }
    std::thread logicThread([&] { logic.Run(); });
    // The port is asked for after Start has succeeded.
    const std::string url =
        "ws://127.0.0.1:" + std::to_string(server.Port()) + "/socket.io/?EIO=4&transport=websocket";

    std::atomic<int> seated{0};
    std::vector<std::unique_ptr<Group>> groups;
    for (int g = 0; g < options.groups; ++g) groups.push_back(std::make_unique<Group>());
    for (int n = 0; n < options.connections; ++n) {
        // Round robin: with 4 groups, bot 5 goes to group 1.
        Group& group = *groups[static_cast<std::size_t>(n % options.groups)];
        // Queued now and run once the group's thread starts, so bots are created on the thread
        // that uses them.
        boost::asio::post(group.context, [&group, &url, n, &seated, think = options.thinkMs] {
            group.bots.push_back(
                std::make_unique<Bot>(group.context, url, n, think, group.samples, seated));
        });
    }
    for (auto& group : groups) {
        group->thread = std::thread([&context = group->context] {
            // Keeps run() from returning while no work is pending; the stop() at the end releases
            // it.
            auto guard = boost::asio::make_work_guard(context);
            context.run();
        });
    }
    const auto start = Steady::now();
    // Gives up after 60 seconds and measures with the bots seated so far; the report prints their
    // number.
    while (seated.load() < options.connections &&
           Steady::now() - start < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double seatSeconds = std::chrono::duration<double>(Steady::now() - start).count();
    // Samples taken while tables fill are dropped; the measurement window starts now.
    for (auto& group : groups) {
        // Posted, since the group's thread may be adding samples at this moment.
        boost::asio::post(group->context, [&group] { group->samples.clear(); });
    }
    std::this_thread::sleep_for(std::chrono::seconds(options.seconds));
    std::vector<double> all;
    for (auto& group : groups) {
        // Groups are collected one after another, so only one thread at a time appends to `all`.
        // The wait also keeps `done` alive until the task has set it.
        std::atomic<bool> done{false};
        boost::asio::post(group->context, [&group, &all, &done] {
            all.insert(all.end(), group->samples.begin(), group->samples.end());
            for (auto& bot : group->bots) bot->Close();
            done = true;
        });
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::size_t tables = 0;
    std::atomic<bool> counted{false};
    // The lobby belongs to the logic loop, so the count is taken there and handed back through the
    // flag.
    logic.Post([&] {
        tables = app.lobby.TableCount();
        counted = true;
    });
    while (!counted) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const std::size_t moves = all.size();
    const double median = Percentile(all, 0.5);
    const double p99 = Percentile(all, 0.99);
    const double maximum = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    std::printf("bench_server_load: %d connections seated at %zu tables in %.1f s\n", seated.load(),
                tables, seatSeconds);
    std::printf("bench_server_load: %zu moves in %d s (%.0f moves/s), think time %d ms\n", moves,
                options.seconds, static_cast<double>(moves) / options.seconds, options.thinkMs);
    std::printf("bench_server_load: move-to-broadcast median %.2f ms, p99 %.2f ms, max %.2f ms\n",
                median, p99, maximum);

    // Each thread is joined before the bots are destroyed, so no handler can run on a deleted bot.
    for (auto& group : groups) {
        group->context.stop();
        group->thread.join();
    }
    groups.clear();
    server.Stop();
    // Stop runs as a task on the loop itself; the join then waits for Run to return.
    logic.Post([&] { logic.Stop(); });
    logicThread.join();
    return 0;
}
