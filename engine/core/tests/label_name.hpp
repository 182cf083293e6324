#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace engine::testing {

// Names table-driven cases after their `label`, so a failure names the case.
struct LabelName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};

}  // namespace engine::testing
