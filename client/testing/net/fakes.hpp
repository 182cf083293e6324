/*
 * Stands in for the socket and HTTP ports in memory, so that a test decides when the network acts.
 * The code under test registers its handlers and sends as usual; the test then reads what was
 * recorded and triggers opens, closes, events and replies. Handlers run synchronously inside the
 * call that triggers them, so their effects are visible as soon as it returns. There is no
 * locking, so both sides belong on one thread.
 */
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/net/link/http_port.hpp"
#include "client/net/link/socket_port.hpp"

namespace corvanta::testing {

using Json = nlohmann::json;

// A socket the test drives: it records what is sent and pushes server events.
class FakeSocket : public SocketPort {
  public:
    void SetAddress(std::string url) override { address = std::move(url); }
    void OnOpen(TextHandler h) override { open_ = std::move(h); }
    void OnError(TextHandler h) override { error_ = std::move(h); }
    void OnClose(TextHandler h) override { close_ = std::move(h); }
    // A second handler for the same event replaces the first.
    void On(std::string event, EventHandler h) override { events_[event] = std::move(h); }
    void Connect() override { ++connects; }
    void Close() override {
        ++closes;
        // The close handler runs before Close returns, with a different reason from the one
        // ServerCloses gives, so the client can tell its own close from the server's.
        if (close_) close_("io client disconnect");
    }
    void Emit(std::string_view event, const Json& payload) override {
        emitted.push_back({std::string(event), payload});
    }

    // OnOpen must have been called first, as there is no check for a missing handler.
    void ServerOpens() { open_("{\"sid\":\"s\"}"); }
    void ServerCloses() { close_("transport close"); }
    void Push(const std::string& event, const Json& payload) {
        // An event without a handler is dropped silently.
        if (auto it = events_.find(event); it != events_.end()) it->second(payload);
    }
    // The requests sent as "req", oldest first.
    std::vector<Json> Requests() const {
        std::vector<Json> out;
        for (const auto& [event, payload] : emitted) {
            if (event == "req") out.push_back(payload);
        }
        return out;
    }
    std::size_t Count(const std::string& event) const {
        std::size_t n = 0;
        for (const auto& e : emitted) n += e.first == event ? 1 : 0;
        return n;
    }

    std::string address;
    int connects = 0;
    int closes = 0;
    std::vector<std::pair<std::string, Json>> emitted;

  private:
    TextHandler open_, error_, close_;
    std::map<std::string, EventHandler> events_;
};

// HTTP whose replies the test gives: requests wait until answered, or are answered at once by
// a standing rule for their address.
class FakeHttp : public HttpPort {
  public:
    // A request waiting for Answer. `alive` is shared with the handle Send returned and turns
    // false when that handle is destroyed.
    struct Pending {
        wire::HttpRequest request;
        Completion done;
        std::shared_ptr<bool> alive;
    };

    std::unique_ptr<HttpCall> Send(wire::HttpRequest request, Completion done) override {
        requests.push_back(request.url);
        auto alive = std::make_shared<bool>(true);
        for (const auto& [url, response] : standing) {
            // Standing rules match the whole address, query included. The reply runs inside Send,
            // before the caller has its handle.
            if (request.url == url) {
                done(response);
                return std::make_unique<Call>(alive);
            }
        }
        pending.push_back({std::move(request), std::move(done), alive});
        return std::make_unique<Call>(alive);
    }

    // Answers the oldest open request to `url`; false when there is none.
    bool Answer(const std::string& url, wire::HttpResponse response) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->request.url != url) continue;
            // Taken out of the queue before the callback runs, because the callback may send again
            // and a push to `pending` would invalidate the iterator.
            Pending p = std::move(*it);
            pending.erase(it);
            // A request whose handle is gone still counts as answered, but its callback is not
            // run.
            if (*p.alive) p.done(response);
            return true;
        }
        return false;
    }

    static wire::HttpResponse Ok(std::string body) {
        wire::HttpResponse r;
        r.status = 200;
        r.body = std::move(body);
        return r;
    }
    // A failure below HTTP: there is an error text and `status` keeps its default.
    static wire::HttpResponse Refused() {
        wire::HttpResponse r;
        r.error = "Couldn't connect to server";
        return r;
    }

    std::map<std::string, wire::HttpResponse> standing;
    std::deque<Pending> pending;
    std::vector<std::string> requests;

  private:
    struct Call : HttpCall {
        explicit Call(std::shared_ptr<bool> a) : alive(std::move(a)) {}
        // Dropping the handle cancels the request. The flag is shared, so it outlives whichever of
        // the handle and the queue entry goes first.
        ~Call() override { *alive = false; }
        std::shared_ptr<bool> alive;
    };
};

}  // namespace corvanta::testing
