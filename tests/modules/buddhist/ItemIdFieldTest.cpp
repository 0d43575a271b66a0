// The manual id the fragment requests carry: a number whatever form the recipe held it in, and
// no request for an id that is no whole positive number.
#include <gtest/gtest.h>

#include "modules/common/ItemIdField.h"
#include "platform/value/Json.h"

using modules::common::itemIdField;
using platform::Value;

TEST(ItemIdField, ANumberInEveryFormAndNothingForTheRest) {
  const std::pair<Value, const char*> cases[] = {
      {Value("3101"), "3101"}, {Value(3101), "3101"},  {Value(3101.0), "3101"}, {Value("9007199254740992"), "9007199254740992"},
      {Value("abc"), nullptr}, {Value(""), nullptr},   {Value(0), nullptr},     {Value(-5), nullptr},
      {Value(1.5), nullptr},   {Value(1e300), nullptr}, {Value(), nullptr},     {Value::null(), nullptr},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(platform::json::stringify(in));
    const auto id = itemIdField(in, "test");
    if (!out) {
      EXPECT_FALSE(id);
      continue;
    }
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->isNumber());
    EXPECT_EQ(platform::json::stringify(*id), out);
  }
}
