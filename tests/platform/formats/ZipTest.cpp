/*
 * Reads fixture archives through zip::read and checks the entries, the refusal of damaged copies
 * and the size caps. Damage is done to copies of one good archive at offsets worked out from its
 * layout. Caps come either from the call or from the shared Settings, which the test has to clear
 * again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/formats/Zip.h"
#include "platform/formats/Zlib.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"

using platform::Bytes;
namespace zip = platform::zip;

namespace {

Bytes fixture(const std::string& name) {
  // The variable names the source root; without it the path starts at the current directory. A
  // file that can't be opened fails the test but still returns empty bytes, so callers carry on.
  const char* root = std::getenv("JH_SOURCE_DIR");
  std::string path = std::string(root ? root : ".") + "/tests/platform/formats/fixtures/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(Zip, ListsEntriesInArchiveOrderWithNameFolderAndBytes) {
  auto r = zip::read(fixture("sample.zip"));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.entries.size(), 5u);
  const std::pair<const char*, bool> expected[] = {
      {"data/", true}, {"data/hero.json", false}, {"readme.txt", false}, {"表/名.txt", false}, {"empty.txt", false}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(r.entries[i].name, expected[i].first);
    EXPECT_EQ(r.entries[i].folder, expected[i].second);
  }
  EXPECT_TRUE(r.entries[0].bytes.empty());
  // Deflated entry: inflated for the caller.
  auto table = platform::json::parse(platform::bytesToText(r.entries[1].bytes));
  ASSERT_TRUE(table.ok);
  EXPECT_EQ(table.value["table"][19]["name"].asString(), "江湖");
  // Stored entry.
  EXPECT_EQ(platform::bytesToText(r.entries[2].bytes), "stored as it stands\n");
  EXPECT_EQ(platform::bytesToText(r.entries[3].bytes), "宝石");
  EXPECT_TRUE(r.entries[4].bytes.empty());
}

TEST(Zip, DamagedArchivesAreRefusedCleanly) {
  const Bytes good = fixture("sample.zip");
  ASSERT_FALSE(good.empty());
  // Inverts all eight bits of one byte in a copy, so the cases don't add to each other's damage.
  auto flipped = [&](std::size_t at) {
    Bytes b = good;
    b[at] ^= 0xFF;
    return b;
  };
  // The deflated body of data/hero.json starts right after its local header (30 + name).
  const std::size_t heroBody = 30 + 5 + 30 + 14;
  // readme.txt is stored; its local header follows hero.json's 60 compressed bytes.
  const std::size_t readmeBody = heroBody + 60 + 30 + 10;
  // heroBody is 30 + 5 + 30 + 14 = 79, so the first flip hits byte 82. readmeBody is 79 + 60 + 30
  // + 10 = 179, so the second hits byte 181. Six bytes from the end is where the central directory
  // offset starts in an end record without a comment.
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"not an archive", platform::toBytes("PK\x03\x04 nothing else")},
      {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"end record cut", Bytes(good.begin(), good.end() - 10)},
      {"corrupt deflate data", flipped(heroBody + 3)},
      {"stored byte changed (CRC)", flipped(readmeBody + 2)},
      {"central directory offset changed", flipped(good.size() - 6)},
  };
  for (const auto& [what, bytes] : cases) {
    auto r = zip::read(bytes);
    EXPECT_FALSE(r.ok) << what;
    // A refusal must hand out no entries at all, even when those before the damaged one were
    // readable.
    EXPECT_TRUE(r.entries.empty()) << what;
    EXPECT_FALSE(r.error.empty()) << what;
  }
}

TEST(Zip, AnEntryLongerThanItsDeclaredSizeIsRefused) {
  // Same archive, with hero.json declaring 100 bytes in both headers: the caps trust the
  // declared size, so the reader must not hand out (or allocate past) what the entry hides.
  auto r = zip::read(fixture("understated.zip"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.entries.empty());
}

TEST(Zip, CapsRefuseOversizedContent) {
  const Bytes good = fixture("sample.zip");
  // The three limits are bytes per entry, total bytes and number of entries. A limit of exactly
  // 648 lets hero.json through, and a count of 4 refuses the five entries.
  EXPECT_FALSE(zip::read(good, {100, 1u << 20, 100}).ok);   // hero.json is 648 bytes
  EXPECT_TRUE(zip::read(good, {648, 1u << 20, 100}).ok);
  EXPECT_FALSE(zip::read(good, {1u << 20, 600, 100}).ok);   // total
  EXPECT_FALSE(zip::read(good, {1u << 20, 1u << 20, 4}).ok);  // entry count
  auto& s = platform::Settings::instance();
  s.set("formats.zip_entry_cap", 10);
  // Without limits in the call, the reader takes the cap from Settings, so 10 bytes now refuses
  // the same archive.
  EXPECT_FALSE(zip::read(good).ok);
  // Settings is shared by the whole process; a cap left here would reach later tests.
  s.clear();
  EXPECT_TRUE(zip::read(good).ok);
  EXPECT_EQ(zip::limits().maxEntryBytes, zip::kDefaultLimits.maxEntryBytes);
}

}  // namespace
