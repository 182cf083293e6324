#pragma once

#include <string>
#include <utility>
#include <vector>

#include "wire/sio_client.hpp"
#include "wire/sio_server.hpp"
#include "wire/work_queue.hpp"

namespace wire::test {

// What a client reported, collected on the test thread.
struct ClientRecord {
    std::vector<nlohmann::json> opens;
    std::vector<std::string> errors;
    std::vector<std::string> closes;
    std::vector<std::pair<std::string, nlohmann::json>> events;

    void Attach(SioClient& client, const std::vector<std::string>& eventNames) {
        client.OnOpen([this](const nlohmann::json& data) { opens.push_back(data); });
        client.OnError([this](const std::string& text) { errors.push_back(text); });
        client.OnClose([this](const std::string& reason) { closes.push_back(reason); });
        for (const auto& name : eventNames) {
            client.On(name, [this, name](const nlohmann::json& payload) {
                events.emplace_back(name, payload);
            });
        }
    }
};

// What a server reported; its handlers run on the I/O thread and hand everything to the test
// thread through the queue, as a real server hands work to its own strand.
struct ServerRecord {
    std::vector<SioConnectionPtr> connections;
    std::vector<std::pair<std::string, nlohmann::json>> events;
    std::vector<std::string> disconnects;

    void Attach(SioServer& server, WorkQueue& queue) {
        auto post = queue.poster();
        server.OnConnect([this, post](const SioConnectionPtr& connection) {
            post([this, connection] { connections.push_back(connection); });
        });
        server.OnEvent([this, post](const SioConnectionPtr&, const std::string& name,
                                    const nlohmann::json& payload) {
            post([this, name, payload] { events.emplace_back(name, payload); });
        });
        server.OnDisconnect([this, post](const SioConnectionPtr&, const std::string& reason) {
            post([this, reason] { disconnects.push_back(reason); });
        });
    }
};

inline std::string SocketUrl(std::uint16_t port, const std::string& scheme = "ws",
                             const std::string& host = "127.0.0.1") {
    return scheme + "://" + host + ":" + std::to_string(port) +
           "/socket.io/?EIO=4&transport=websocket";
}

}  // namespace wire::test
