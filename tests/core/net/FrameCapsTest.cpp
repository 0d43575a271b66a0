/*
 * Checks the two size limits of FrameReader with megabytes of data, one on the frame as sent and
 * one on its inflated text. Resident memory is compared before and after, on platforms where that
 * figure means something.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/net/FrameReader.h"
#include "core/net/MessageDecoder.h"
#include "platform/formats/Zlib.h"
#include "support/memory/Rss.h"

using core::net::Frame;
using core::net::FrameReader;
using testsupport::kMiB;

namespace {
platform::Bytes frameOf(std::uint8_t flag, const platform::Bytes& payload) {
  platform::Bytes out;
  // The length counts the flag byte as well as the payload, and the loop writes it high byte
  // first.
  const auto len = static_cast<std::uint32_t>(payload.size() + 1);
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(len >> s));
  out.push_back(flag);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// A reply body of about `bytes` of rows.
std::string bigReply(std::size_t bytes) {
  std::string t = R"({"err":"","data":{"rows":[)";
  for (int i = 0; t.size() < bytes; ++i)
    t += (i ? "," : "") + std::string(R"({"id":")") + std::to_string(i) + R"(","name":"侠客)" + std::to_string(i) + R"(","lv":"12"})";
  return t + "]}}";
}
}  // namespace

TEST(FrameCaps, DefaultsFitTheGame) {
  EXPECT_EQ(FrameReader::kDefaultFrameCap, 8 * kMiB);
  EXPECT_EQ(platform::zlib::kDefaultInflateCap, 8 * kMiB);
}

TEST(FrameCaps, AFrameInflatingToSixtyMegabytesIsRefusedWithoutTakingThem) {
  std::string body = "04012" + bigReply(60 * kMiB);
  const platform::Bytes packed = platform::zlib::deflate(platform::asBytes(body), 9);
  body = {};
  // The packed frame has to fit under the frame cap, so that only the inflate cap can refuse it.
  ASSERT_LT(packed.size(), FrameReader::kDefaultFrameCap);
  const std::size_t before = testsupport::residentBytes();
  FrameReader reader;
  reader.append(frameOf(1, packed));
  Frame f;
  EXPECT_EQ(reader.next(f), FrameReader::Next::Oversized);
  const std::size_t peak = testsupport::residentBytes();
  // Keeping all 60 MiB would exceed this margin of 50.
  if (testsupport::kRssMeaningful) { EXPECT_LT(peak, before + 50 * kMiB); }
}

TEST(FrameCaps, ASevenMegabyteReplyParsesAndLeavesNothingBehindOnceDropped) {
  const std::string body = bigReply(7 * kMiB);
  const platform::Bytes frame = frameOf(0, platform::toBytes("04012" + body));
  const std::size_t before = testsupport::residentBytes();
  {
    // Reader, frame and value live only in this block, so the second measurement is taken after
    // all three are gone.
    FrameReader reader;
    reader.append(frame);
    Frame f;
    ASSERT_EQ(reader.next(f), FrameReader::Next::Frame);
    auto value = core::net::decodeMessage(f);
    ASSERT_TRUE(value.has_value());
    // A row takes about 46 bytes, so 7 MiB hold over 150000 rows and the bound leaves ample room.
    EXPECT_GT((*value)["data"]["rows"].size(), 50000u);
  }
  const std::size_t after = testsupport::residentBytes();
  if (testsupport::kRssMeaningful) { EXPECT_LT(after, before + 50 * kMiB); }
}
