// The sio-probe tool against our server: one event out, every event back as a JSON line.
#include <gtest/gtest.h>

#include "wire/io_thread.hpp"
#include "wire/sio_server.hpp"
#include "wire/tests/support/node_peer.hpp"
#include "wire/tests/support/recorders.hpp"

namespace wire {
namespace {

using nlohmann::json;

// Starts a server on an I/O thread, runs the program at SIO_PROBE_PATH against it as a child
// process, and checks the JSON lines that come back. The server's handler answers an event with
// two events and then closes the connection, so both the output and the exit of the probe follow
// from one request. The two events are taken in the order they were printed, and the whole output
// is searched only after it has ended.
TEST(SioProbe, EmitsOnceAndPrintsEveryEventUntilClosed) {
    IoThread io;
    SioServer server(io.Executor(), {});
    server.OnEvent(
        [](const SioConnectionPtr& connection, const std::string& name, const json& payload) {
            connection->Emit("res", {{"got", name}, {"payload", payload}});
            connection->Emit("notice", "bye");
            connection->Close();
        });
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    const auto probe = test::NodePeer::Program(
        SIO_PROBE_PATH, {"http://127.0.0.1:" + std::to_string(server.Port()), "req",
                         R"({"en":"GT"})", "--timeout=20"});
    const auto first = probe->WaitFor([](const json& line) { return line.contains("event"); });
    ASSERT_TRUE(first);
    EXPECT_EQ(*first,
              json({{"event", "res"}, {"payload", {{"got", "req"}, {"payload", {{"en", "GT"}}}}}}));
    // The same predicate finds the next event here, because WaitFor does not return a line twice.
    const auto second = probe->WaitFor([](const json& line) { return line.contains("event"); });
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, json({{"event", "notice"}, {"payload", "bye"}}));
    // The server's close ends the probe long before its own timeout.
    EXPECT_TRUE(probe->WaitForEnd(std::chrono::seconds(15)));
    // Printed also looks at lines already returned, so the two expected names have to be excluded.
    // The contains test comes first because operator[] on a const json needs the key to exist.
    EXPECT_FALSE(probe->Printed([](const json& line) {
        return line.contains("event") && line["event"] != "res" && line["event"] != "notice";
    }));
}

}  // namespace
}  // namespace wire
