/*
 * Writes a small package in memory, parses it back and checks its root, members and definitions.
 * The failing cases start from the same good bytes with one thing damaged, so a refusal can be put
 * down to that damage.
 */
#include <gtest/gtest.h>

#include "platform/package/Package.h"

using platform::Bytes;
using platform::package::Package;
using platform::package::PackageWriter;

namespace {
Bytes sample() {
  return PackageWriter("fonts")
      .member("lishu_fonts", "font", Bytes{1, 2, 3})
      .definition("sound.boxboss", "sound", Bytes{9, 9})
      .definition("empty", "bytes", Bytes{})
      .write();
}
}  // namespace

TEST(Package, RoundTripKeepsRootMembersAndDefinitions) {
  auto p = Package::parse(sample());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->rootClass(), "fonts");
  ASSERT_TRUE(p->member("lishu_fonts"));
  EXPECT_EQ(p->member("lishu_fonts")->kind, "font");
  EXPECT_EQ(*p->member("lishu_fonts")->data, (Bytes{1, 2, 3}));
  ASSERT_TRUE(p->definition("sound.boxboss"));
  EXPECT_EQ(*p->definition("sound.boxboss")->data, (Bytes{9, 9}));
  // An empty blob is still a definition with data of length zero, unlike a missing name, which
  // gives null.
  EXPECT_TRUE(p->definition("empty")->data->empty());
  EXPECT_FALSE(p->definition("sound.missing"));
  p->unload();
  EXPECT_FALSE(p->hasDefinition("sound.boxboss"));
}

TEST(Package, MalformedFilesLoadNothing) {
  const Bytes good = sample();
  auto corrupt = [&](auto edit) {
    Bytes b = good;
    edit(b);
    return b;
  };
  // The header is 12 bytes: four of magic, a version and a manifest length, both big-endian.
  // Setting byte 8 to 0x7f makes the length at least 0x7f000000, and byte 12 is the first of the
  // manifest.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", Bytes{}},
      {"magic", corrupt([](Bytes& b) { b[0] = 'X'; })},
      {"version", corrupt([](Bytes& b) { b[7] = 2; })},
      {"manifest length past the end", corrupt([](Bytes& b) { b[8] = 0x7f; })},
      {"truncated blobs", corrupt([](Bytes& b) { b.resize(b.size() - 1); })},
      {"manifest not json", corrupt([](Bytes& b) { b[12] = '!'; })},
      {"header only", Bytes(good.begin(), good.begin() + 12)},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(Package::parse(bytes)) << name;

  // A well-formed manifest whose entry points outside the blob area.
  std::string manifest = R"({"root":"x","definitions":{"a":{"kind":"sound","offset":0,"size":5}}})";
  // The manifest is shorter than 256 bytes, so its length fits the last length byte. Its entry
  // claims 5 bytes from offset 0, but 3 follow.
  Bytes b = {'J', 'H', 'P', 'K', 0, 0, 0, 1, 0, 0, 0, static_cast<std::uint8_t>(manifest.size())};
  b.insert(b.end(), manifest.begin(), manifest.end());
  b.insert(b.end(), {1, 2, 3});
  EXPECT_FALSE(Package::parse(b));
}
