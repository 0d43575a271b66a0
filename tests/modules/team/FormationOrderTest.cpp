// The order hero rows show the formation in.
#include <gtest/gtest.h>

#include "modules/common/FormationOrder.h"

using platform::Value;

namespace {
Value h(int id, int fpos, int main = 0) { return Value::object({{"id", id}, {"f_position", fpos}, {"is_main", main}}); }
std::string ids(const std::vector<Value>& list) {
  std::string s;
  for (const auto& v : list) s += v.get("id").toText() + " ";
  return s;
}
}  // namespace

TEST(FormationOrder, MainHeroFirstThenRowsInListOrderWithoutTheBench) {
  const Value heroes = Value::array({h(1, 31), h(2, 0), h(3, 22), h(4, 11), h(5, 21, 1), h(6, 33), h(7, 23), h(8, 0)});
  EXPECT_EQ(ids(modules::common::formationOrder(heroes)), "5 4 3 7 1 6 ");
}

TEST(FormationOrder, OddShapes) {
  EXPECT_TRUE(modules::common::formationOrder(Value::null()).empty());
  EXPECT_TRUE(modules::common::formationOrder(Value::array()).empty());
  // The main hero stands first even on the bench, and only once; slot codes as text count.
  const Value heroes = Value::array({Value::object({{"id", 9}, {"f_position", "12"}}), h(5, 0, 2), h(6, 22, 1), h(7, 9)});
  EXPECT_EQ(ids(modules::common::formationOrder(heroes)), "5 9 6 ");
  const auto list = modules::common::formationOrder(heroes);
  EXPECT_TRUE(list[0].strictEquals(heroes.at(1)));
}
