#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace corvanta::server {

// An empty folder of the running test's own, so test processes running side by side never share
// one.
inline std::string FreshTestFolder(const std::string& purpose) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        ("corvanta-" + purpose + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder);
    return folder.string();
}

}  // namespace corvanta::server
