/*
 * Runs the asset manager's queue under the test's control: files are enqueued, loadQueue requests
 * them, the recording fetcher answers when told to, and a frame lets pending texture uploads
 * finish. Two separate signals mark an end. The progress callback reaches 1.0 when the queue is
 * done, while the message named by waitMsgEvent goes out when the list of awaited textures becomes
 * empty. Much of the code below checks that these two stay apart, also through failures, purges
 * and clearing.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/TextureSource.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/runtime/VirtualTime.h"

using core::CustomAssetManager;

namespace {
// events counts the wait message and ones counts reports of ratio 1.0, so a test can see which end
// signal came and how often. ratioAtEvent keeps the progress as it was when the message arrived.
class CustomAssetManagerTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    // From here no file arrives by itself; each request stays open until the test calls succeed or
    // fail for its address.
    fetcher = testsupport::RecordingFetcher::install();
    // Must be the same name the listener below uses, or events would stay 0.
    am.waitMsgEvent = "82000";
    core::MessageManager::addListener("82000", core::MsgFunc::bound(this, "wait", [this](const platform::Args&) {
                                        ++events;
                                        ratioAtEvent = lastRatio;
                                      }));
  }
  void TearDown() override {
    // The listener captures this, so it has to go before the fixture does.
    core::MessageManager::removeAll();
    platform::assets::Fetcher::install(nullptr);
    VirtualTimeTest::TearDown();
  }
  void load() {
    am.loadQueue([this](double r) {
      lastRatio = r;
      // Compares exactly, since the end of the queue is reported as 1.0 itself and not as a sum
      // that merely comes close.
      if (r == 1.0) ++ones;
    });
  }
  // Wraps a PNG of one colour in the container format, which makes a valid .atf body of a chosen
  // size.
  platform::Bytes atf(int w = 4, int h = 4) { return platform::atf::wrap(testsupport::makePng(w, h, 0xff0000ff)); }

  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
  CustomAssetManager am;
  int events = 0, ones = 0;
  double lastRatio = -1, ratioAtEvent = -1;
};
}  // namespace

TEST_F(CustomAssetManagerTest, TwoAwaitedUploadsGiveOneEventAfterTheSecondEvenAfterRatioOne) {
  // Without a name the texture is called after its file, here "global". The third argument asks
  // for an asynchronous upload, and the fourth puts the name on the wait list.
  am.enqueueWithNameByATF("./atf_a/common/global.atf", std::nullopt, true, true);
  am.enqueueWithNameByATF("./atf_a/common/guide.atf", std::nullopt, true, true);
  EXPECT_EQ(am.waitList(), (std::vector<std::string>{"global", "guide"}));
  load();
  fetcher->succeed("./atf_a/common/global.atf", atf());
  fetcher->succeed("./atf_a/common/guide.atf", atf());
  EXPECT_EQ(ones, 1);
  EXPECT_TRUE(am.hasWaitRes());  // ratio 1 came before the uploads finished
  EXPECT_TRUE(am.getTexture("global"));  // stored at once, before its upload finished
  EXPECT_EQ(events, 0);
  // Both uploads finish within this frame, yet the message goes out once, because only the step
  // that empties the list sends it.
  frame();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(ratioAtEvent, 1.0);
  EXPECT_FALSE(am.hasWaitRes());
  frame();
  EXPECT_EQ(events, 1);
}

TEST_F(CustomAssetManagerTest, NoAwaitedUploadsNoEvent) {
  am.enqueueWithNameByATF("./atf_a/fight/e1.atf");
  // With the third argument false the texture is uploaded during delivery and is ready before the
  // next frame.
  am.enqueueWithNameByATF("./atf_a/fight/h2.atf", "head2", false);
  load();
  fetcher->succeed("./atf_a/fight/e1.atf", atf());
  // The 8 by 2 size differs from the 4 by 4 default, so the width check proves that "head2" is
  // this file's texture.
  fetcher->succeed("./atf_a/fight/h2.atf", atf(8, 2));
  EXPECT_EQ(ones, 1);
  EXPECT_FALSE(am.hasWaitRes());
  ASSERT_TRUE(am.getTexture("head2"));  // synchronous: ready now
  EXPECT_EQ(am.getTexture("head2")->width(), 8);
  frames(3);
  EXPECT_EQ(events, 0);
}

// The wait list holds one entry per request, not per name. It starts as x, x and the first
// finished upload removes one of them; a set of names would end the wait too early.
TEST_F(CustomAssetManagerTest, TheSameNameTwiceWaitsForBothUploads) {
  am.enqueueWithNameByATF("./a/x.atf", "x", true, true);
  am.enqueueWithNameByATF("./b/x.atf", "x", true, true);
  load();
  fetcher->succeed("./a/x.atf", atf());
  frame();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(am.waitList().size(), 1u);
  fetcher->succeed("./b/x.atf", atf());
  frame();
  EXPECT_EQ(events, 1);
}

// Covers three ways for a texture to fail: its file is missing, its bytes are no container, or the
// container is damaged. Each must give up its place in the wait list, or the message would never
// come.
TEST_F(CustomAssetManagerTest, AwaitedTexturesThatCanNeverArriveLeaveTheWaitList) {
  am.enqueueWithNameByATF("./atf_a/missing.atf", std::nullopt, true, true);
  am.enqueueWithNameByATF("./atf_a/png.atf", std::nullopt, true, true);      // not a container
  am.enqueueWithNameByATF("./atf_a/broken.atf", std::nullopt, true, true);   // a damaged one
  load();
  // The manager asks three times for a file before giving up, so each attempt needs its own
  // failure.
  for (int i = 0; i < 3; ++i) fetcher->fail("./atf_a/missing.atf");  // the platform fetch does not retry
  fetcher->succeed("./atf_a/png.atf", testsupport::makePng(2, 2, 0xffffffff));
  platform::Bytes broken = atf();
  // Cutting the container to 20 bytes leaves its beginning in place but not its content.
  broken.resize(20);
  fetcher->succeed("./atf_a/broken.atf", broken);
  EXPECT_EQ(ones, 1);
  frame();
  EXPECT_FALSE(am.hasWaitRes());
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(am.getTexture("broken"));
}

// An atlas ships its XML beside its texture under the same name; only the texture's own file
// ends the wait, whether the XML loads or fails.
TEST_F(CustomAssetManagerTest, AFileOfTheSameNameNeitherFulfilsNorCancelsTheWait) {
  // Both passes use the same manager. Only events is reset; the wait list is already empty at the
  // end of the first pass.
  for (bool xmlLoads : {true, false}) {
    SCOPED_TRACE(xmlLoads ? "xml loads" : "xml fails");
    events = 0;
    // Queued without waiting, but its derived name is "global" as well, so a match by name alone
    // would confuse the two files.
    am.enqueueWithNameByATF("./atf_a/common/global.xml");
    am.enqueueWithNameByATF("./atf_a/common/global.atf", std::nullopt, true, true);
    load();
    if (xmlLoads)
      fetcher->succeed("./atf_a/common/global.xml", std::string("<TextureAtlas imagePath=\"global.atf\"/>"));
    else
      for (int i = 0; i < 3; ++i) fetcher->fail("./atf_a/common/global.xml");
    // Gives a wrongly ended wait the chance to show itself before the texture has been delivered.
    frame();
    EXPECT_TRUE(am.hasWaitRes());
    EXPECT_EQ(events, 0);
    fetcher->succeed("./atf_a/common/global.atf", atf());
    EXPECT_TRUE(am.hasWaitRes());  // uploading
    frame();
    EXPECT_FALSE(am.hasWaitRes());
    EXPECT_EQ(events, 1);
  }
}

// The content decides the store, not the extension: "[" or "{" leads to the objects, "<" to XML,
// and anything else is kept as raw bytes. The blank before the brace in obj.dat is skipped.
TEST_F(CustomAssetManagerTest, ByteBlocksAreRoutedByTheirFirstCharacter) {
  const std::string atlasXml =
      R"(<TextureAtlas imagePath="sheet.png"><SubTexture name="fg1" x="0" y="0" width="2" height="2"/></TextureAtlas>)";
  struct Case {
    const char* file;
    std::string body;
  } cases[] = {{"list.json", "[1,2]"},        {"obj.dat", " {\"a\":1}"}, {"sheetAtlas.xml", atlasXml},
               {"other.xml", "<config v=\"1\"/>"}, {"raw.dat", "hello"},   {"bad.json", "{oops"},
               {"bad.xml", "<a><b></a>"}};
  for (auto& c : cases) am.enqueue(std::string("./r/") + c.file);
  am.enqueue("./r/sheet.png");
  load();
  for (auto& c : cases) fetcher->succeed(std::string("./r/") + c.file, c.body);
  // The sheet is delivered after the atlas XML that names it, so the atlas can be built only once
  // both are there.
  fetcher->succeed("./r/sheet.png", testsupport::makePng(4, 2, 0x112233ff));
  EXPECT_EQ(ones, 1);
  EXPECT_EQ(am.getObject("list").size(), 2u);
  EXPECT_EQ(am.getObject("obj")["a"].toInt(), 1);
  ASSERT_TRUE(am.getTextureAtlas("sheetAtlas"));
  EXPECT_TRUE(am.getTexture("fg1"));
  // XML that became an atlas is not stored as plain XML too; "other", which describes no atlas,
  // is.
  EXPECT_FALSE(am.getXml("sheetAtlas"));
  ASSERT_TRUE(am.getXml("other"));
  EXPECT_STREQ(am.getXml("other")->document_element().name(), "config");
  ASSERT_TRUE(am.getByteArray("raw"));
  EXPECT_EQ(platform::bytesToText(*am.getByteArray("raw")), "hello");
  // bad.json and bad.xml share the name "bad". Text that fails to parse is dropped and does not
  // end up among the byte blocks.
  EXPECT_TRUE(am.getObject("bad").isUndefined());
  EXPECT_FALSE(am.getXml("bad"));
  EXPECT_FALSE(am.getByteArray("bad"));
}

TEST_F(CustomAssetManagerTest, AtlasNamesByPrefixAppendToTheGivenList) {
  auto tex = testsupport::makePng(2, 2, 0xffffffff);
  for (const char* n : {"fg1", "fg2", "bg"})
    am.addTextureAtlas(n, std::make_shared<platform::TextureAtlas>(platform::Texture::fromBytes(tex)));
  auto fg = am.getTextureAtlasNames("fg");
  // Sorted because the order of the returned names is not part of what is checked.
  std::sort(fg.begin(), fg.end());
  EXPECT_EQ(fg, (std::vector<std::string>{"fg1", "fg2"}));
  EXPECT_EQ(am.getTextureAtlasNames().size(), 3u);
  std::vector<std::string> given{"earlier"};
  // With a list passed in, the names are added behind what it already holds.
  am.getTextureAtlasNames("b", &given);
  EXPECT_EQ(given, (std::vector<std::string>{"earlier", "bg"}));
}

TEST_F(CustomAssetManagerTest, ClearTextureKeepsXmlAndObjectsAndDropsWaitsItCancelled) {
  am.addTexture("t", platform::Texture::fromBytes(testsupport::makePng(2, 2, 0xffffffff)));
  // This extra pointer outlives the manager's own, so the test can look at the texture after
  // clearing.
  auto t = am.getTexture("t");
  am.addTextureAtlas("a", std::make_shared<platform::TextureAtlas>(platform::Texture::fromBytes(testsupport::makePng(2, 2, 0xffffffff)),
                                                                    R"(<TextureAtlas><SubTexture name="s" x="0" y="0" width="1" height="1"/></TextureAtlas>)"));
  am.addObject("itemOrgiWH", platform::Value::object({{"item1", 1}}));
  auto doc = std::make_shared<pugi::xml_document>();
  am.addXml("x", doc);
  // Queued and awaited, but loadQueue is never called, so the file is still undelivered when
  // clearTexture runs.
  am.enqueueWithNameByATF("./w.atf", std::nullopt, true, true);
  am.clearTexture();
  EXPECT_FALSE(am.getTexture("t"));
  EXPECT_FALSE(am.getTexture("s"));
  // Clearing disposes the pixels even while someone holds the texture, so code that keeps a
  // pointer must not draw with it afterwards.
  EXPECT_TRUE(t->source() == nullptr || t->source()->disposed());
  EXPECT_TRUE(am.getObject("itemOrgiWH").isObject());
  EXPECT_TRUE(am.getXml("x"));
  EXPECT_FALSE(am.hasWaitRes());  // its file was still queued: it can never arrive
  EXPECT_EQ(am.numQueuedAssets(), 0u);
}

// A purge cancels the files not yet delivered; waiting for them would hold the next screen that
// asks hasWaitRes back for good. An upload already under way still ends its wait.
TEST_F(CustomAssetManagerTest, APurgeDropsTheWaitsForUndeliveredFilesOnly) {
  am.enqueueWithNameByATF("./atf_a/a.atf", std::nullopt, true, true);
  am.enqueueWithNameByATF("./atf_a/b.atf", std::nullopt, true, true);
  load();
  fetcher->succeed("./atf_a/a.atf", atf());  // delivered, uploading
  am.purgeQueue();
  // Only "a" remains: its bytes have arrived and its upload will still finish. "b" was cancelled
  // with its request.
  EXPECT_EQ(am.waitList(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(events, 0);
  frame();
  // The message comes from the end of the upload of "a", not from the purge.
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(am.hasWaitRes());

  am.enqueueWithNameByATF("./atf_a/c.atf", std::nullopt, true, true);
  load();
  am.purgeQueue();  // nothing delivered: the list empties now, and says so
  EXPECT_FALSE(am.hasWaitRes());
  EXPECT_EQ(events, 2);
  am.purgeQueue();  // nothing pending: nothing to say
  EXPECT_EQ(events, 2);
}

TEST_F(CustomAssetManagerTest, APurgedQueueStoresNothingAndReportsNothing) {
  am.enqueue("./r/a.json");
  am.enqueue("./r/b.json");
  load();
  fetcher->succeed("./r/a.json", "[1]");
  am.purgeQueue();
  EXPECT_FALSE(am.isLoading());
  EXPECT_FALSE(fetcher->isOpen("./r/b.json"));
  // Answers a request that the purge has closed; the late bytes must not be stored.
  fetcher->succeed("./r/b.json", "[2]");
  frame();
  // A purged queue never reports 1.0, so a caller cannot take the purge for a finished load.
  EXPECT_EQ(ones, 0);
  EXPECT_TRUE(am.getObject("b").isUndefined());

  CustomAssetManager empty;
  int calls = 0;
  // Adds 1 for each report of exactly 1.0. The count is right as soon as loadQueue returns, with
  // no frame in between.
  empty.loadQueue([&](double r) { calls += r == 1.0; });
  EXPECT_EQ(calls, 1);  // an empty queue is done at once
}

TEST_F(CustomAssetManagerTest, RestoreAfterContextLossAnnouncesOnce) {
  am.addTexture("t", platform::Texture::fromBytes(testsupport::makePng(2, 2, 0xffffffff)));
  int restored = 0;
  am.addEventListener(CustomAssetManager::TEXTURES_RESTORED,
                      platform::EventListener::anonymous([&](platform::Event&) { ++restored; }));
  am.restoreAfterContextLoss();
  EXPECT_EQ(restored, 1);
}
