// 10,000 small events round-trip on loopback: our client and server, then the official Node pair.
// Reports throughput (all events in flight at once) and the median of one-at-a-time round trips.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "wire/io_thread.hpp"
#include "wire/sio_client.hpp"
#include "wire/sio_server.hpp"
#include "wire/tests/support/node_peer.hpp"
#include "wire/work_queue.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Used for both phases and passed to the Node client, so the two pairs do the same number of
// events.
constexpr int kEvents = 10000;

struct Figures {
    double eventsPerSecond = 0;
    double medianMicros = 0;
};

// Measures latency first and throughput second over one connection. The client's callbacks arrive
// through `queue` and run on this thread while it is drained, so `received` needs no lock.
Figures OurPair() {
    // Declared before the server and client, so the threads are destroyed after them.
    wire::IoThread serverThread;
    wire::IoThread clientThread;
    wire::SioServer server(serverThread.Executor(), {});
    server.OnEvent(
        [](const wire::SioConnectionPtr& connection, const std::string& name, const json& payload) {
            if (name == "echo") connection->Emit("echo", payload);
        });
    std::string error;
    if (!server.Start(error)) throw std::runtime_error(error);

    wire::WorkQueue queue;
    wire::SioClient client(clientThread.Executor(), queue.poster());
    client.SetAddress("ws://127.0.0.1:" + std::to_string(server.Port()) +
                      "/socket.io/?EIO=4&transport=websocket");
    int received = 0;
    client.On("echo", [&](const json&) { ++received; });
    client.Connect();
    if (!queue.RunUntil([&] { return client.IsOpen(); }))
        throw std::runtime_error("our pair did not connect");

    std::vector<double> micros;
    // Keeps reallocation out of the measured loop.
    micros.reserve(kEvents);
    for (int i = 0; i < kEvents; ++i) {
        const auto started = Clock::now();
        client.Emit("echo", json{{"i", i}});
        // Polled, as a frame loop drains its queue, rather than sleeping on it.
        const auto deadline = started + std::chrono::seconds(10);
        // Waits for the echo of event i before the next one is sent, so a sample covers a single
        // round trip.
        while (received != i + 1) {
            queue.Drain();
            if (Clock::now() > deadline) throw std::runtime_error("our pair lost an event");
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started).count());
    }
    // The latency loop left this at kEvents, which would end the wait below at once.
    received = 0;
    const auto started = Clock::now();
    for (int i = 0; i < kEvents; ++i) client.Emit("echo", json{{"i", i}});
    queue.RunUntil([&] { return received == kEvents; }, std::chrono::seconds(60));
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // Puts the median in place without a full sort. With 10000 samples it is index 5000, the upper
    // of the two middle ones.
    std::nth_element(micros.begin(), micros.begin() + kEvents / 2, micros.end());
    client.Close();
    // 10000 events in half a second, for example, give 20000 per second.
    return {kEvents / seconds, micros[kEvents / 2]};
}

// Runs the same measurement between two Node peers and takes the figures the client script
// reports.
Figures NodePair() {
    wire::test::NodePeer server("server.js", {"25000", "20000", "quiet"});
    // The server has to be listening first, because its message carries the port the client is
    // given.
    const auto listening = server.WaitForType("listening");
    if (!listening) throw std::runtime_error("node server did not start");
    wire::test::NodePeer client(
        "bench_client.js", {"http://127.0.0.1:" + std::to_string(listening->at("port").get<int>()),
                            std::to_string(kEvents)});
    const auto result = client.WaitForType("result", std::chrono::seconds(120));
    if (!result) throw std::runtime_error("node client gave no result");
    return {result->at("eventsPerSecond").get<double>(), result->at("medianMicros").get<double>()};
}

void BM_WireRoundTrip(benchmark::State& state) {
    Figures ours;
    Figures node;
    for (auto _ : state) {
        ours = OurPair();
        node = NodePair();
    }
    state.counters["ours_events_per_s"] = ours.eventsPerSecond;
    state.counters["node_events_per_s"] = node.eventsPerSecond;
    // Above 1 our pair handles more events per second; for median_rtt_ratio below it is the
    // reverse, and under 1 means ours answers sooner.
    state.counters["throughput_ratio"] = ours.eventsPerSecond / node.eventsPerSecond;
    state.counters["ours_median_rtt_us"] = ours.medianMicros;
    state.counters["node_median_rtt_us"] = node.medianMicros;
    state.counters["median_rtt_ratio"] = ours.medianMicros / node.medianMicros;
}

// One iteration is enough, as a run already covers thousands of events; with more, the counters
// would show only the last one.
BENCHMARK(BM_WireRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
