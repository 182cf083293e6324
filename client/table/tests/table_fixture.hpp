#pragma once

#include <gtest/gtest.h>

#include <string>

#include "client/table/tests/table_harness.hpp"
#include "engine/core/node.hpp"

namespace corvanta::testing {

// The table harness as a test fixture: signed in before each test.
// Canvas pixels the node's rect covers as drawn.
engine::Rect DrawnRect(const engine::Node& node);
bool Overlap(const engine::Rect& a, const engine::Rect& b);

class TableFixture : public ::testing::Test, public TableHarness {
  protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    void Tap(const std::string& code);  // a tap on a hand card, released where it lies
};

}  // namespace corvanta::testing
