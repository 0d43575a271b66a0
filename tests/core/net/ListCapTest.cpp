// The bound on the records of a list reply: the array itself is cut at the setting, traced once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/ListCap.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace {

using platform::Value;

// Entry i holds the number i, so the value at the last kept index shows whether the head survived
// in order.
Value numbers(int n) {
  Value list = Value::array();
  for (int i = 0; i < n; ++i) list.push(Value(i));
  return list;
}

class ListCapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trace switch is shared by the whole process, so its state is saved here and put back in
    // TearDown.
    wasOn_ = platform::Trace::enabled();
    platform::Trace::setEnabled(true);
    platform::Trace::setSink([this](std::string_view ch, std::string_view m) {
      if (ch == "net") traces.emplace_back(m);
    });
  }
  void TearDown() override {
    // The sink captures this fixture and must be gone before the fixture is.
    platform::Trace::setSink({});
    platform::Trace::setEnabled(wasOn_);
    platform::Settings::instance().clear();
  }
  std::vector<std::string> traces;

 private:
  bool wasOn_ = false;
};

TEST_F(ListCapTest, AListPastTheCapLosesItsTailInPlaceWithOneTrace) {
  struct Case {
    std::int64_t setting;  // 0: none set
    int entries;
    std::size_t kept;
    std::size_t traced;
  } cases[] = {
      {0, 2000, 2000, 0}, {0, 2001, 2000, 1}, {0, 9000, 2000, 1},
      {3, 3, 3, 0},       {3, 5, 3, 1},       {-4, 2500, 2000, 1},  // a cap that is no count: the default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.setting) + " / " + std::to_string(c.entries));
    // Clearing first makes the cases independent: a row with setting 0 must see the default and
    // not the cap of an earlier row.
    platform::Settings::instance().clear();
    if (c.setting != 0) platform::Settings::instance().set("net.list_cap", c.setting);
    traces.clear();
    const Value list = numbers(c.entries);
    // The reply holds a reference to the same array as list, so a cut made through the reply shows
    // in list.
    const Value reply = Value::object({{"data", Value::object({{"list", list}})}});
    const Value& out = core::net::capList(reply["data"]["list"], "04013");
    EXPECT_TRUE(out.sameRef(list));
    EXPECT_EQ(list.size(), c.kept) << "every reader of the reply sees the same list";
    EXPECT_EQ(list[c.kept - 1].toInt(), static_cast<int>(c.kept) - 1) << "the head is kept in order";
    ASSERT_EQ(traces.size(), c.traced);
    if (c.traced) { EXPECT_NE(traces[0].find("04013"), std::string::npos) << traces[0]; }
  }
}

TEST_F(ListCapTest, AnythingButAnArrayIsGivenBackAsItIs) {
  for (const Value& v : {Value(), Value::null(), Value("x"), Value(7), Value::object({{"a", 1}})}) {
    const Value& out = core::net::capList(v, "x");
    // Plain values are compared by content. An object may also pass by being the same reference,
    // which shows that it was not copied.
    EXPECT_TRUE(out.strictEquals(v) || (out.isObject() && out.sameRef(v)));
  }
  EXPECT_TRUE(traces.empty());
}

}  // namespace
