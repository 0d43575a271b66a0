/*
 * Checks zlib packing and unpacking: round trips, a stream from another writer, damaged streams
 * and the cap on inflated size. inflate returns its own data, while inflateInto fills a buffer the
 * caller keeps and reports how much of it is valid. The cap comes from the call or from the shared
 * Settings, and reaching it exactly is allowed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/formats/Zlib.h"
#include "platform/settings/Settings.h"

using platform::Bytes;
using platform::ByteView;
namespace zlib = platform::zlib;

namespace {

// Turns each pair of hex digits into one byte. An odd last digit is dropped, so "789" would give
// only 0x78.
Bytes fromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

TEST(Zlib, RoundTrip) {
  std::string big;
  for (int i = 0; i < 50000; ++i) big += "row " + std::to_string(i % 97) + ";";
  const std::string cases[] = {"", "x", "hello 江湖", big, std::string(3, '\0')};
  for (const auto& text : cases) {
    // Level -1 is zlib's default, 0 stores without compressing and 9 compresses hardest.
    for (int level : {-1, 0, 9}) {
      Bytes packed = zlib::deflate(platform::asBytes(text), level);
      // Even empty text gives a stream, because the header and checksum are still written.
      ASSERT_FALSE(packed.empty());
      auto r = zlib::inflate(packed);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(platform::bytesToText(r.data), text);
    }
  }
}

TEST(Zlib, InflatesAStreamFromAnotherWriter) {
  // Written by a different zlib front end: "hello 江湖" three times.
  auto r = zlib::inflate(fromHex("789ccb48cdc9c95778b671feb39dd33270b0015f7513de"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(platform::bytesToText(r.data), "hello 江湖hello 江湖hello 江湖");
}

TEST(Zlib, BadStreamsAreRefused) {
  const Bytes good = zlib::deflate(platform::asBytes(std::string(2000, 'a') + "tail"));
  // Six bytes take away the four-byte checksum and the last two bytes of the deflate data.
  Bytes truncated(good.begin(), good.end() - 6);
  Bytes badHeader = good;
  // The low four bits of the first byte name the method; 2 is not deflate, which is 8.
  badHeader[0] = 0x12;
  Bytes badChecksum = good;
  // The last byte belongs to the checksum, so the body still inflates and only the final
  // comparison can fail.
  badChecksum.back() ^= 0xFF;
  Bytes corrupt = good;
  corrupt[good.size() / 2] ^= 0x5A;
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"header only", {0x78, 0x9c}},
      {"truncated", truncated},
      {"bad header", badHeader},
      {"bad checksum", badChecksum},
      {"corrupt body", corrupt},
      {"raw text", platform::toBytes("{\"err\":0}")},
  };
  for (const auto& [what, bytes] : cases) {
    auto r = zlib::inflate(bytes);
    EXPECT_FALSE(r.ok) << what;
    EXPECT_TRUE(r.data.empty()) << what;
    EXPECT_FALSE(r.error.empty()) << what;
  }
}

TEST(Zlib, TrailingBytesAfterTheStreamAreIgnored) {
  Bytes packed = zlib::deflate(platform::asBytes("abc"));
  packed.push_back(0xAB);
  auto r = zlib::inflate(packed);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(platform::bytesToText(r.data), "abc");
}

TEST(Zlib, InflatedSizeIsCapped) {
  const std::string text(100000, 'z');
  const Bytes packed = zlib::deflate(platform::asBytes(text));
  EXPECT_TRUE(zlib::inflate(packed, text.size()).ok);
  // One byte under the real size is enough to refuse, and the part already inflated is not
  // returned.
  auto over = zlib::inflate(packed, text.size() - 1);
  EXPECT_FALSE(over.ok);
  EXPECT_TRUE(over.data.empty());
  EXPECT_FALSE(zlib::inflate(packed, 10).ok);
}

TEST(Zlib, AKeptBufferIsReusedWithinTheCap) {
  // A buffer left large by one stream neither lets a later one past its cap nor shows it stale bytes.
  const std::string large(100000, 'a');
  const std::string small = "江湖 reply";
  Bytes room;
  auto first = zlib::inflateInto(zlib::deflate(platform::asBytes(large)), large.size(), room);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.size, large.size());
  // The buffer's size after the large stream; the check at the end shows that later, smaller
  // streams don't shrink it.
  const std::size_t kept = room.size();
  struct Case {
    std::string text;
    std::size_t cap;
    bool ok;
  };
  // The kept room already holds at least 100000 bytes, so 5000 bytes at cap 4999 would fit in it
  // and must be refused by the cap alone. The last case needs 200000 bytes and makes the buffer
  // grow.
  const Case cases[] = {{small, 1000, true}, {small, small.size(), true}, {small, small.size() - 1, false},
                        {std::string(5000, 'b'), 4999, false}, {std::string(200000, 'c'), 8u << 20, true}};
  for (const auto& c : cases) {
    auto r = zlib::inflateInto(zlib::deflate(platform::asBytes(c.text)), c.cap, room);
    EXPECT_EQ(r.ok, c.ok) << c.text.size() << " at cap " << c.cap;
    if (!c.ok) {
      EXPECT_NE(r.error.find("exceeds cap"), std::string::npos);
      continue;
    }
    ASSERT_EQ(r.size, c.text.size());
    // Only the first r.size bytes belong to this stream; what lies after them may be left from an
    // earlier one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(room.data()), r.size), c.text);
  }
  EXPECT_GE(room.size(), kept);
  EXPECT_FALSE(zlib::inflateInto(fromHex("789c"), 100, room).ok);
}

TEST(Zlib, CapComesFromTheSettings) {
  auto& settings = platform::Settings::instance();
  EXPECT_EQ(zlib::inflateCap(), 8u * 1024u * 1024u);
  settings.set("formats.inflate_cap", 1024);
  EXPECT_EQ(zlib::inflateCap(), 1024u);
  // A small bomb: 4 MiB of zeros packs into a few kilobytes.
  const Bytes bomb = zlib::deflate(Bytes(4u << 20, 0));
  EXPECT_LT(bomb.size(), 10000u);
  // The 4 MiB fit under the default of 8 MiB but not under 1024 bytes, so the same stream is
  // refused here and accepted after the clear.
  EXPECT_FALSE(zlib::inflate(bomb).ok);
  // A value that is not a number falls back to the default cap.
  settings.set("formats.inflate_cap", "junk");
  EXPECT_EQ(zlib::inflateCap(), zlib::kDefaultInflateCap);
  settings.clear();
  EXPECT_TRUE(zlib::inflate(bomb).ok);
}

}  // namespace
