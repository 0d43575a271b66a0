/*
 * Compares md5::hex with known digests and checks that a zero byte counts as data.
 */
#include <gtest/gtest.h>

#include "platform/formats/Md5.h"

using platform::md5::hex;

TEST(Md5, KnownVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // Server names are Chinese; the digest is of their UTF-8 bytes.
      {"双线1区", "387b4f62b996b47ea630a4db53c8fce4"},
      {"天下第一", "de128817ee522fa6a9cd3e8e53faab71"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(hex(text), digest) << text;
}

TEST(Md5, BytesWithZerosAreDigestedWhole) {
  const platform::Bytes bytes = {'a', 0, 'b'};
  // The explicit length 3 keeps the text after the zero. If digesting stopped at the zero, both
  // inputs would shrink to "a", which the next check rules out.
  EXPECT_EQ(hex(platform::ByteView(bytes)), hex(std::string_view("a\0b", 3)));
  EXPECT_NE(hex(platform::ByteView(bytes)), hex("a"));
}
