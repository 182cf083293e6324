#pragma once

// The whole server on a loopback socket, its tables on a virtual clock, for tests that speak to it
// as clients do; and the queue that brings those clients' callbacks onto the test thread.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/app/server_app.hpp"
#include "server/transport/config_reply.hpp"
#include "server/transport/game_endpoint.hpp"
#include "server/transport/logic_thread.hpp"
#include "server/transport/module_routes.hpp"
#include "wire/io_thread.hpp"
#include "wire/sio_server.hpp"

namespace corvanta::server {

class LiveServer {
  public:
    // `cipher` set: payloads and the configuration reply are encrypted with it.
    LiveServer(ServerSettings serverSettings, std::optional<CipherKeys> cipher)
        : settings(std::move(serverSettings)) {
        app = std::make_unique<ServerApp>(settings, logic.Timers(), ":memory:", "");
        server = std::make_unique<wire::SioServer>(io.Executor(), wire::SioServerOptions{});
        endpoint =
            std::make_unique<GameEndpoint>(*server, logic, app->registry, app->router,
                                           WithModuleRoutes({std::move(cipher),
                                                             {1000, 1000},
                                                             64 * 1024,
                                                             ChooseServerReply(settings, 0).dump(),
                                                             {},
                                                             {}},
                                                            *app));
        std::string error;
        EXPECT_TRUE(server->Start(error)) << error;
        app->StartedListening();
        thread = std::thread([this] { logic.Run(); });
    }
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;
    ~LiveServer() {
        server->Stop();
        logic.Post([this] { app->Shutdown(); });
        logic.Post([this] { logic.Stop(); });
        thread.join();
        app.reset();
        server.reset();  // no handler runs once the server is gone
        endpoint.reset();
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(server->Port()); }
    std::string SocketUrl() const {
        return "ws://" + Address() + "/socket.io/?EIO=4&transport=websocket";
    }

    ServerSettings settings;
    VirtualClock clock;
    LogicLoop logic{clock, false};
    wire::IoThread io;  // outlives every holder of a connection
    std::unique_ptr<ServerApp> app;
    std::unique_ptr<wire::SioServer> server;
    std::unique_ptr<GameEndpoint> endpoint;
    std::thread thread;
};

// Clients post their callbacks here from the I/O thread; the test thread runs them while it waits.
class TestThreadQueue {
  public:
    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            ready_.notify_one();
        };
    }
    // Runs posted callbacks until `done` holds or `waits` quiet waits of `wait` each have passed,
    // calling `quiet` after each of those.
    bool RunUntil(const std::function<bool()>& done, int waits, std::chrono::milliseconds wait,
                  const std::function<void()>& quiet = nullptr) {
        for (int idle = 0; idle < waits; ++idle) {
            if (done()) return true;
            std::unique_lock lock(mutex_);
            if (!ready_.wait_for(lock, wait, [this] { return !tasks_.empty(); })) {
                lock.unlock();
                if (quiet) quiet();
                continue;
            }
            auto tasks = std::move(tasks_);
            tasks_.clear();
            lock.unlock();
            for (auto& task : tasks) task();
        }
        return done();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace corvanta::server
