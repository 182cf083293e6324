/*
 * Checks the recording device where it does more than store a value: filtering addresses and
 * working through queued dialogs.
 */
#include "engine/device/recording_device.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RecordingDevice, RecordsAddressesAndOpensOnlyTheAllowedOnes) {
    RecordingDevice device;
    EXPECT_TRUE(device.OpenAddress("https://example.com"));
    EXPECT_FALSE(device.OpenAddress("ftp://example.com"));
    // The refused address appears among the requested ones but not among the opened ones.
    EXPECT_EQ(device.requestedAddresses,
              (std::vector<std::string>{"https://example.com", "ftp://example.com"}));
    EXPECT_EQ(device.openedAddresses, (std::vector<std::string>{"https://example.com"}));
}

TEST(RecordingDevice, DialogButtonsArePressedOldestFirst) {
    RecordingDevice device;
    std::vector<int> order;
    device.ShowDialog({"A", "first", "Ok", [&] { order.push_back(1); }});
    // A dialog without a callback still takes a press: the call returns true but adds nothing to
    // order, which therefore ends as 1, 3.
    device.ShowDialog({"B", "second", "Ok", nullptr});
    device.ShowDialog({"C", "third", "Ok", [&] { order.push_back(3); }});
    EXPECT_TRUE(device.PressDialogButton());
    EXPECT_TRUE(device.PressDialogButton());
    EXPECT_EQ(device.dialogs.size(), 1u);
    EXPECT_TRUE(device.PressDialogButton());
    EXPECT_FALSE(device.PressDialogButton());
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace engine
