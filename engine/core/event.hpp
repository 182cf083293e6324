#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

// Multicast event for the main thread. Subscribing or unsubscribing replaces the subscriber
// list as a whole, so a Raise in progress keeps calling the list it started with.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        auto next = std::make_shared<List>(*subscribers_);
        const SubscriptionId id = ++lastId_;
        next->push_back({id, std::move(handler)});
        subscribers_ = std::move(next);
        return id;
    }

    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        const auto& list = *subscribers_;
        auto hit =
            std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (hit == list.end()) return;
        auto next = std::make_shared<List>();
        next->reserve(list.size() - 1);
        for (const Entry& e : list)
            if (e.id != id) next->push_back(e);
        subscribers_ = std::move(next);
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = subscribers_;
        for (const Entry& e : *snapshot) e.handler(args...);
    }

    std::size_t subscriberCount() const { return subscribers_->size(); }
    void Clear() { subscribers_ = std::make_shared<const List>(); }

  private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> subscribers_ = std::make_shared<const List>();
    SubscriptionId lastId_ = 0;
};

// Unsubscribes when it goes out of scope; handy as a component member.
template <class... Args>
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), id_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : event_(std::exchange(other.event_, nullptr)), id_(other.id_) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::exchange(other.event_, nullptr);
            id_ = other.id_;
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (event_) event_->Unsubscribe(id_);
        event_ = nullptr;
    }

  private:
    Event<Args...>* event_ = nullptr;
    SubscriptionId id_ = 0;
};

}  // namespace engine
