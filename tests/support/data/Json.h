#pragma once
// Terse JSON literals for data tests.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/value/Json.h"

namespace testsupport {

inline platform::Value J(std::string_view text) {
  auto r = platform::json::parse(text);
  EXPECT_TRUE(r.ok) << r.error << " in " << text;
  return r.value;
}

}  // namespace testsupport
