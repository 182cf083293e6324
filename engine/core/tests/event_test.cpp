/*
 * Pins down who hears a raise: subscribers are called in the order they joined, and handlers may
 * add or remove subscriptions, themselves included, while a raise is running. A scoped
 * subscription ties that membership to a C++ scope and can be moved.
 */
#include "engine/core/event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, RaisesToEverySubscriberInOrder) {
    Event<int, const std::string&> event;
    std::vector<std::string> seen;
    auto note = [&](char who, int n, const std::string& s) {
        std::string entry(1, who);
        entry += std::to_string(n);
        entry += s;
        seen.push_back(entry);
    };
    event.Subscribe([&](int n, const std::string& s) { note('a', n, s); });
    const SubscriptionId b = event.Subscribe([&](int n, const std::string& s) { note('b', n, s); });
    event.Raise(1, "x");
    event.Unsubscribe(b);
    event.Unsubscribe(b);  // unknown ids are ignored
    event.Raise(2, "y");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
}

// A raise walks the list it started with: changes made by handlers show from the next raise.
TEST(Event, ChangesDuringARaiseApplyToTheNextOne) {
    Event<> event;
    std::vector<std::string> seen;
    // Declared before either handler because the first one captures it by reference; the real id
    // is filled in below, before the first raise.
    SubscriptionId second = 0;
    event.Subscribe([&] {
        seen.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { seen.push_back("added"); });
    });
    second = event.Subscribe([&] { seen.push_back("second"); });

    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    seen.clear();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
    // The first handler subscribes another on both raises and its second Unsubscribe finds nothing
    // to remove, so what remains is itself plus two added ones.
    EXPECT_EQ(event.subscriberCount(), 3u);
}

TEST(Event, HandlerMayUnsubscribeItselfWhileRunning) {
    Event<> event;
    int calls = 0;
    SubscriptionId self = 0;
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);  // destroys this handler's slot in the list, not the running copy
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

TEST(Event, ScopedSubscriptionLeavesWithItsScope) {
    Event<int> event;
    int total = 0;
    {
        ScopedSubscription<int> sub(event, [&](int n) { total += n; });
        event.Raise(5);
        // The move hands the subscription over without dropping or doubling it: 5 + 1 = 6, and the
        // raise of 100 after the scope adds nothing.
        ScopedSubscription<int> moved = std::move(sub);
        event.Raise(1);
    }
    event.Raise(100);
    EXPECT_EQ(total, 6);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

}  // namespace
}  // namespace engine
