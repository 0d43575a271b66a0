/*
 * Checks a byte buffer that appends at its end and reads from a separate position, covering byte
 * order, round trips, reads that run short and dropping what has been read.
 */
#include <gtest/gtest.h>

#include "platform/formats/ByteBuffer.h"

using platform::ByteBuffer;
using platform::Bytes;

TEST(ByteBuffer, WritesBigEndian) {
  ByteBuffer b;
  b.writeU16(2);
  // 2004 is 0x07D4, so the high byte 07 must come first.
  b.writeU16(2004);
  b.writeU32(0x01020304);
  b.writeI32(-2);
  b.writeU8(0xFF);
  b.writeUtf8("宝");
  EXPECT_EQ(b.bytes(), (Bytes{0x00, 0x02, 0x07, 0xD4, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xE5, 0xAE, 0x9D}));
}

TEST(ByteBuffer, ReadsBackWhatWasWritten) {
  ByteBuffer b;
  b.writeU32(0xFFFFFFFFu);
  b.writeI16(-300);
  b.writeUtf8("04012{}");
  EXPECT_EQ(b.readU32(), 0xFFFFFFFFu);
  EXPECT_EQ(b.readI16(), -300);
  EXPECT_EQ(b.readUtf8(5), "04012");
  EXPECT_EQ(b.readRestUtf8(), "{}");
  EXPECT_EQ(b.available(), 0u);
  EXPECT_TRUE(b.ok());
}

TEST(ByteBuffer, ShortReadsFailSoftly) {
  ByteBuffer b(Bytes{0, 0, 1});
  std::uint32_t v = 7;
  EXPECT_FALSE(b.peekU32(v));
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(b.readU32(), 0u);
  EXPECT_FALSE(b.ok());
  EXPECT_EQ(b.position(), 0u);  // nothing consumed
  EXPECT_TRUE(b.readBytes(4).empty());
  // An earlier failed read does not block later ones that fit: this takes the two zeros and the
  // next read takes the 1.
  EXPECT_EQ(b.readU16(), 0u);
  EXPECT_EQ(b.readU8(), 1u);
  EXPECT_EQ(b.readU8(), 0u);
  b.clear();
  EXPECT_TRUE(b.ok());
}

TEST(ByteBuffer, CompactKeepsTheUnreadTail) {
  ByteBuffer b(Bytes{0, 0, 0, 5, 1, 2});
  std::uint32_t len = 0;
  ASSERT_TRUE(b.peekU32(len));
  EXPECT_EQ(len, 5u);
  // Four bytes from offset 3 would need seven, and there are six.
  EXPECT_FALSE(b.peekU32(len, 3));
  b.setPosition(4);
  b.compact();
  EXPECT_EQ(b.bytes(), (Bytes{1, 2}));
  b.writeU8(3);
  EXPECT_EQ(b.readBytes(3), (Bytes{1, 2, 3}));
  // A position past the end is cut back to the size, 3.
  b.setPosition(99);
  EXPECT_EQ(b.position(), 3u);
}
