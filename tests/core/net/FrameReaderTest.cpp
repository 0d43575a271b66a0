/*
 * Drives the length-prefixed frame reader and the JSON message decoder with hand-built byte
 * streams, without a socket. The helpers join encoded frames into one stream and flatten what the
 * reader yields into text, so a whole stream is compared with one list of strings. The reader
 * tests cover splitting, arbitrary chunking and the two size caps given to its constructor, the
 * first for the length field and the second for inflated data. The decoder tests take frames built
 * directly or read through the reader, including a Frame object that is filled twice.
 */
#include <gtest/gtest.h>

#include "core/net/FrameReader.h"
#include "core/net/MessageDecoder.h"
#include "platform/value/Json.h"
#include "support/net/Loopback.h"

using core::net::Frame;
using core::net::FrameReader;
using Next = core::net::FrameReader::Next;
using testnet::bytesOf;
using testnet::rawFrame;
using testnet::serverFrame;

namespace {
std::vector<std::uint8_t> cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Everything the reader yields, as "id|body" texts, with "dropped"/"oversized" markers.
std::vector<std::string> readAll(FrameReader& r) {
  std::vector<std::string> out;
  Frame f;
  for (;;) {
    const Next n = r.next(f);
    if (n == Next::NeedMore) return out;
    // Oversized has to end the loop: the reader keeps answering it until clear(), so calling
    // next() again here would never reach NeedMore.
    if (n == Next::Oversized) {
      out.push_back("oversized");
      return out;
    }
    // The Frame is read only when next() reports one; for a dropped frame its fields are ignored.
    out.push_back(n == Next::Frame ? f.id + "|" + f.body : "dropped");
  }
}

// Builds only the four-byte big-endian length, so a test can announce a size without supplying the
// payload: 50 becomes 00 00 00 32. Each cast keeps the low eight bits of the shifted value.
std::vector<std::uint8_t> lengthOnly(std::uint32_t len) {
  return {static_cast<std::uint8_t>(len >> 24), static_cast<std::uint8_t>(len >> 16),
          static_cast<std::uint8_t>(len >> 8), static_cast<std::uint8_t>(len)};
}
}  // namespace

// The length counts the flag byte, the five-byte id and the body. "length 4" therefore holds a
// flag and three bytes, too few for an id, and is dropped, while a zero length disappears without
// a marker. After a dropped frame the reader must resume at the next length, which the following
// 02001 frame proves.
TEST(FrameReader, SplitsTheStreamIntoFrames) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> stream;
    std::vector<std::string> want;
  } cases[] = {
      {"two frames", cat({serverFrame("04012", "{\"a\":1}"), serverFrame("04013", "[2]")}),
       {"04012|{\"a\":1}", "04013|[2]"}},
      {"zero length skipped", cat({lengthOnly(0), lengthOnly(0), serverFrame("02001", "{}")}), {"02001|{}"}},
      {"length 3 dropped", cat({lengthOnly(3), bytesOf("abc"), serverFrame("02001", "{}")}),
       {"dropped", "02001|{}"}},
      {"length 4 dropped", cat({lengthOnly(4), bytesOf(std::string("\0abc", 4)), serverFrame("02001", "{}")}),
       {"dropped", "02001|{}"}},
      {"no full id dropped", cat({rawFrame(0, bytesOf("0400")), serverFrame("02001", "{}")}),
       {"dropped", "02001|{}"}},
      {"id and empty body", serverFrame("04012", ""), {"04012|"}},
      {"other flags are plain", rawFrame(7, bytesOf("04012{}")), {"04012|{}"}},
      {"compressed", serverFrame("06006", "{\"data\":1}", true), {"06006|{\"data\":1}"}},
      {"bad stream dropped", cat({rawFrame(1, bytesOf("not zlib")), serverFrame("02001", "{}")}),
       {"dropped", "02001|{}"}},
      {"compressed without id dropped", cat({rawFrame(1, testnet::zlibCompress("0")), serverFrame("02001", "{}")}),
       {"dropped", "02001|{}"}},
      {"incomplete frame waits", cat({serverFrame("02001", "{}"), lengthOnly(50), bytesOf("0")}), {"02001|{}"}},
  };
  for (const auto& c : cases) {
    // A new reader for each case keeps leftovers apart; the last case ends with an unfinished
    // frame still buffered.
    FrameReader r(1 << 20, 1 << 20);
    r.append(c.stream);
    EXPECT_EQ(readAll(r), c.want) << c.name;
  }
}

TEST(FrameReader, AnyChunkingGivesTheSameFrames) {
  // The stream mixes multi-byte text, a zero length, an empty body and a compressed frame, so
  // small chunks cut through lengths, ids, characters and zlib data. Four entries are expected
  // because the zero length yields none.
  const auto stream = cat({serverFrame("04012", "{\"k\":\"宝石\"}"), lengthOnly(0), serverFrame("heart", ""),
                           serverFrame("06006", std::string(3000, ' '), true), serverFrame("04013", "[1,2]")});
  FrameReader whole(1 << 20, 1 << 20);
  whole.append(stream);
  const auto want = readAll(whole);
  ASSERT_EQ(want.size(), 4u);
  for (std::size_t chunk : {1u, 2u, 3u, 5u, 7u, 1000u}) {
    FrameReader r(1 << 20, 1 << 20);
    std::vector<std::string> got;
    for (std::size_t i = 0; i < stream.size(); i += chunk) {
      // The last chunk is shortened to what remains, so the view never runs past the stream.
      const std::size_t n = std::min(chunk, stream.size() - i);
      r.append(platform::ByteView(stream.data() + i, n));
      for (auto& s : readAll(r)) got.push_back(s);
    }
    EXPECT_EQ(got, want) << "chunk " << chunk;
    EXPECT_EQ(r.buffered(), 0u);
  }
}

TEST(FrameReader, LengthsOverTheCapStopTheStream) {
  // 101 is one above the cap. 0x80000000 and 0xFFFFFFFF would be negative as signed 32-bit numbers
  // and could slip under a signed comparison.
  for (std::uint32_t len : {101u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    FrameReader r(100, 1 << 20);
    r.append(cat({serverFrame("02001", "{}"), lengthOnly(len), serverFrame("02002", "{}")}));
    EXPECT_EQ(readAll(r), (std::vector<std::string>{"02001|{}", "oversized"})) << len;
    // Nothing more is read from a stream that cannot be trusted until it is cleared.
    r.append(serverFrame("02003", "{}"));
    EXPECT_EQ(readAll(r), std::vector<std::string>{"oversized"});
    // clear() discards the refused length and everything queued behind it, so the next append must
    // begin at a frame boundary. The 02002 frame is never seen.
    r.clear();
    r.append(serverFrame("02003", "{}"));
    EXPECT_EQ(readAll(r), std::vector<std::string>{"02003|{}"});
  }
  FrameReader atCap(100, 1 << 20);
  // One flag byte, five id bytes and 94 body bytes make exactly 100, so the cap itself is still
  // allowed.
  atCap.append(rawFrame(0, bytesOf("04012" + std::string(94, 'x'))));  // L = 100
  EXPECT_EQ(readAll(atCap).size(), 1u);
  EXPECT_NE(readAll(atCap), std::vector<std::string>{"oversized"});
}

TEST(FrameReader, AStreamInflatingPastTheCapStopsTheStream) {
  FrameReader r(1 << 20, 1000);
  // The id is compressed along with the body and counts towards the cap. The 13 covers five id
  // bytes, six opening characters and two closing ones, so 986 letters give 999 bytes, just under
  // 1000.
  r.append(serverFrame("04012", "{\"x\":\"" + std::string(999 - 13, 'a') + "\"}", true));  // 999 inflated
  r.append(serverFrame("04012", std::string(5000, 'a'), true));
  r.append(serverFrame("02001", "{}"));
  const auto got = readAll(r);
  // Two entries mean the 02001 frame behind the oversized one was not read.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], "oversized");
}

// A body must start directly with a brace or bracket and parse to its end: a leading space, a bare
// string and a truncated array all give no value. The "heart" id is refused even with a valid
// object as its body.
TEST(MessageDecoder, DispatchesOnlyJsonObjectsAndArrays) {
  struct Case {
    Frame frame;
    const char* want;  // JSON of the value, or nullptr for nothing
  } cases[] = {
      {{"04012", "{\"a\":1}"}, "{\"a\":1}"},
      {{"04012", "[1,\"b\"]"}, "[1,\"b\"]"},
      {{"heart", "{\"a\":1}"}, nullptr},
      {{"04012", ""}, nullptr},
      {{"04012", " {\"a\":1}"}, nullptr},
      {{"04012", "abc"}, nullptr},
      {{"04012", "\"text\""}, nullptr},
      {{"04012", "{\"a\":"}, nullptr},
      {{"04012", "[1,2"}, nullptr},
  };
  for (const auto& c : cases) {
    auto v = core::net::decodeMessage(c.frame);
    if (!c.want) {
      EXPECT_FALSE(v.has_value()) << c.frame.id << c.frame.body;
    } else {
      ASSERT_TRUE(v.has_value()) << c.frame.body;
      EXPECT_EQ(platform::json::stringify(*v), c.want);
    }
  }
}

// One Frame is reused for every frame, so a short body lies before the rest of a longer one:
// a body cut short stays refused, and a whole one reads as itself.
TEST(MessageDecoder, ABodyReadsAloneAfterALongerOneInTheSameFrame) {
  // The first refused body equals the opening nine characters of this one, so a parser running
  // past its end could pick up the remaining text and accept it.
  const std::string longer = R"({"a":"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","c":[1,2]})";
  struct Case {
    const char* body;
    const char* want;  // nullptr: dropped
  } cases[] = {
      {R"({"a":"bbb)", nullptr},
      {R"({"a":)", nullptr},
      {R"([1,2)", nullptr},
      {R"({"a":"b"})", R"({"a":"b"})"},
      {R"([12)", nullptr},
      {R"([12])", "[12]"},
  };
  // Both ways of filling the body are covered, copied plain and inflated.
  for (const bool compressed : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.body) + (compressed ? " (compressed)" : ""));
      FrameReader r(1 << 20, 1 << 20);
      r.append(serverFrame("04012", longer, compressed));
      r.append(serverFrame("04012", c.body, compressed));
      Frame f;
      ASSERT_EQ(r.next(f), Next::Frame);
      ASSERT_TRUE(core::net::decodeMessage(f).has_value());
      // The same f is passed again on purpose; a new Frame would hold nothing from the longer
      // body.
      ASSERT_EQ(r.next(f), Next::Frame);
      auto v = core::net::decodeMessage(f);
      if (!c.want) {
        EXPECT_FALSE(v.has_value());
      } else {
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(platform::json::stringify(*v), c.want);
      }
    }
  }
}
