/*
 * Uploads wrapped PNG data and checks both ways of reporting it: the synchronous call runs its
 * callback before it returns, the asynchronous one on the next frame(), though its texture is
 * handed out at once. Bytes that hold no usable image give no texture, and the callback still runs
 * once, with null. Counts are read on both sides of frame() because that call delivers the pending
 * reports.
 */
#include <gtest/gtest.h>

#include "platform/assets/AtfUpload.h"
#include "platform/texture/AtfContainer.h"
#include "support/assets/TempAppDir.h"
#include "support/runtime/VirtualTime.h"

using platform::assets::uploadAtf;

namespace {
class AtfUploadTest : public testsupport::VirtualTimeTest {};
}  // namespace

TEST_F(AtfUploadTest, SynchronousIsReadyOnReturnAsynchronousReportsOnALaterPass) {
  const auto atf = platform::atf::wrap(testsupport::makePng(6, 3, 0xff00ffff));
  int syncCalls = 0;
  auto s = uploadAtf(atf, false, [&](const platform::TexturePtr& t) { syncCalls += t != nullptr; });
  ASSERT_TRUE(s);
  EXPECT_EQ(syncCalls, 1);

  platform::TexturePtr reported;
  int asyncCalls = 0;
  auto a = uploadAtf(atf, true, [&](const platform::TexturePtr& t) {
    reported = t;
    ++asyncCalls;
  });
  ASSERT_TRUE(a);  // handed out at once
  EXPECT_EQ(a->width(), 6);
  EXPECT_EQ(asyncCalls, 0);
  frame();
  EXPECT_EQ(asyncCalls, 1);
  EXPECT_EQ(reported, a);
  frame();
  EXPECT_EQ(asyncCalls, 1);
}

TEST_F(AtfUploadTest, WhatIsNotAContainerGivesNoTextureAndReportsNullLater) {
  struct Case {
    const char* name;
    platform::Bytes bytes;
  } cases[] = {
      {"plain png", testsupport::makePng(2, 2, 0xffffffff)},
      {"cut short", [] {
         // Cut after wrapping, so the container starts out right and loses its tail.
         auto b = platform::atf::wrap(testsupport::makePng(2, 2, 0xffffffff));
         b.resize(12);
         return b;
       }()},
      {"container of junk", platform::atf::wrap(platform::toBytes("not an image"))},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    int nulls = 0;
    // Counting null reports alone means 1 proves that the callback ran, not just that no texture
    // came.
    EXPECT_FALSE(uploadAtf(c.bytes, true, [&](const platform::TexturePtr& t) { nulls += t == nullptr; })) << c.name;
    frame();
    EXPECT_EQ(nulls, 1) << c.name;
  }
}
