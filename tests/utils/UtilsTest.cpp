/*
 * Pins the helpers of utils::Utils that work on plain data: filling placeholders, drawing from a
 * range, splitting seconds, trimming, reading block text and copying objects. Each test compares
 * fixed inputs with written-out results, and the table loops use EXPECT, so a wrong row does not
 * hide the ones after it. No fixture is needed; the one shared state touched directly is the
 * process-wide random generator, which the range test seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/formats/Md5.h"
#include "platform/formats/Zlib.h"
#include "platform/runtime/Random.h"
#include "utils/Utils.h"

using platform::Value;
using utils::Utils;

namespace {

// A lone array after the template is spread over the placeholders, so {"a", "b"} acts like two
// separate arguments. A placeholder without a value stays in the text.
TEST(Substitute, Table) {
  const std::string digest = platform::md5::hex("双线1区");
  EXPECT_EQ(Utils::substitute("config_{0}.zip", digest), "config_" + digest + ".zip");
  EXPECT_EQ(Utils::substitute("{1}-{0}", Value::array({"a", "b"})), "b-a");
  EXPECT_EQ(Utils::substitute("{1}-{0}", "a", "b"), "b-a");
  EXPECT_EQ(Utils::substitute("{0}{0}", "x"), "xx");
  EXPECT_EQ(Utils::substitute("x{2}", "a"), "x{2}");
  // Each pass works on the result of the one before.
  EXPECT_EQ(Utils::substitute("{0}{1}", "{1}", "y"), "yy");
  EXPECT_EQ(Utils::substitute(Value::null()), "");
  EXPECT_EQ(Utils::substitute(Value(), "a"), "");
  EXPECT_EQ(Utils::substitute("{0}:{1}:{2}", 1, 0.5, true), "1:0.5:true");
  // Two arrays are two values; one array holding an array fills with its text.
  EXPECT_EQ(Utils::substitute("{0}|{1}", Value::array({1, 2}), Value::array({3})), "1,2|3");
  EXPECT_EQ(Utils::substitute("{0}", Value::array({Value::array({1, 2})})), "1,2");
  // Eleven values have the indices 0 to 10, so "{10}" takes "k" and "{1}" takes "b"; "{1}" must
  // not match inside "{10}".
  EXPECT_EQ(Utils::substitute("{10}{1}", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"), "kb");
}

// A given r replaces the random draw. The results fit min + floor(r * (max - min + 1)): for 0.5 to
// 2.5, r = 0.4 gives floor(1.2) = 1 and so 1.5, and r = 0.99 gives floor(2.97) = 2 and so 2.5.
TEST(RandRange, BoundsAndInclusiveEnds) {
  for (double r : {0.0, 0.3, 0.999999}) EXPECT_EQ(Utils::randRange(5, 5, r), 5);
  EXPECT_EQ(Utils::randRange(10, 100000, 0.0), 10);
  EXPECT_EQ(Utils::randRange(10, 100000, 0.9999999999), 100000);
  EXPECT_EQ(Utils::randRange(0.5, 2.5, 0.99), 2.5);
  EXPECT_EQ(Utils::randRange(0.5, 2.5, 0.4), 1.5);

  // The fixed seed makes the 2000 draws repeatable, so the check that all four values turn up
  // cannot fail by chance.
  platform::Random::instance().seed(42);
  std::set<double> seen;
  for (int i = 0; i < 2000; ++i) {
    double v = Utils::randRange(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    ASSERT_EQ(v, std::floor(v));
    seen.insert(v);
    double big = Utils::randRange(10, 100000);
    ASSERT_GE(big, 10);
    ASSERT_LE(big, 100000);
  }
  EXPECT_EQ(seen, (std::set<double>{1, 2, 3, 4}));
}

// Hours do not wrap at a day: 360000 / 3600 gives "100". 725 is 12 * 60 + 5, and a negative time
// counts as zero.
TEST(FormatTime, Table) {
  using T = std::array<std::string, 3>;
  const std::pair<std::int64_t, T> cases[] = {
      {725, {"00", "12", "05"}}, {59, {"00", "00", "59"}}, {360000, {"100", "00", "00"}},
      {0, {"00", "00", "00"}},   {3600 * 10 + 61, {"10", "01", "01"}}, {86399, {"23", "59", "59"}},
      {-5, {"00", "00", "00"}},
  };
  for (const auto& [t, out] : cases) EXPECT_EQ(Utils::formatTime(t), out) << t;
}

// The escaped bytes are multi-byte spaces, which must go as whole characters; blanks inside the
// text stay.
TEST(Trim, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"  a b  ", "a b"}, {"\t\n江湖\r\n", "江湖"}, {"", ""}, {"   ", ""},
      {"\xE3\x80\x80宝石\xC2\xA0", "宝石"}, {"x", "x"}, {" \xE3\x80\x80 x \xE3\x80\x80 ", "x"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Utils::trim(in), out) << in;
}

TEST(BlockText, UnCompressReadsFromTheStartWithoutInflating) {
  platform::ByteBuffer b(platform::toBytes("04012{\"a\":1}"));
  // Moves the read position past "04012"; the result below still begins with it, so the position
  // is ignored.
  b.readUtf8(5);
  EXPECT_EQ(Utils::unCompressData(b), "04012{\"a\":1}");
  EXPECT_EQ(b.available(), 0u);
}

TEST(BlockText, DeCompressInflatesInPlace) {
  platform::ByteBuffer packed(platform::zlib::deflate(platform::asBytes("{\"name\":\"江湖\"}")));
  EXPECT_EQ(Utils::deCompressData(packed), "{\"name\":\"江湖\"}");
  // The size is in bytes, not characters: 11 ASCII bytes and two characters of 3 bytes make 17.
  EXPECT_EQ(packed.size(), std::string("{\"name\":\"江湖\"}").size());
  // A block that is no stream stays as it was.
  platform::ByteBuffer plain(platform::toBytes("plain"));
  // Failure shows only as an empty text, and the next line reads the untouched bytes.
  EXPECT_EQ(Utils::deCompressData(plain), "");
  EXPECT_EQ(Utils::unCompressData(plain), "plain");
}

TEST(CopyObject, DeepCopyKeepsOrderAndInnerSharing) {
  Value row = Value::object({{"b", 1}, {"a", Value::array({1, 2})}});
  Value record = Value::object({{"x", row}, {"y", row}});
  Value copy = Utils::copyObject(record);
  // The copy holds one inner object under both "x" and "y", as the record does, so this change
  // shows through "y" too while row keeps its 1. Setting an existing key does not move it in the
  // order.
  copy["x"].set("b", 5);
  EXPECT_EQ(row["b"].toInt(), 1);
  EXPECT_EQ(copy["y"]["b"].toInt(), 5);
  EXPECT_EQ(copy["x"].keys(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(Utils::copyObject(Value("t")).toText(), "t");
}

}  // namespace
