#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "client/net/link/http_port.hpp"

namespace corvanta {

// Requests kept alive until they finish. A finished request is released on the next Send or
// DropFinished, never from inside its own completion.
class PendingCalls {
  public:
    explicit PendingCalls(HttpPort& http) : http_(http) {}

    void Send(wire::HttpRequest request, HttpPort::Completion done) {
        DropFinished();
        const std::uint64_t id = ++lastCall_;
        calls_.emplace(id, http_.Send(std::move(request), [this, id, done = std::move(done)](
                                                              const wire::HttpResponse& r) {
            finished_.push_back(id);
            done(r);
        }));
    }

    void DropFinished() {
        for (std::uint64_t id : finished_) calls_.erase(id);
        finished_.clear();
    }

    // Abandons every request: no completion runs afterwards.
    void Clear() {
        calls_.clear();
        finished_.clear();
    }

    std::size_t size() const { return calls_.size(); }

  private:
    HttpPort& http_;
    std::map<std::uint64_t, std::unique_ptr<HttpCall>> calls_;
    std::vector<std::uint64_t> finished_;
    std::uint64_t lastCall_ = 0;
};

}  // namespace corvanta
