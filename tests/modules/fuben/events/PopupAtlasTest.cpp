// The first opening of the dice and wine popups when the dungeon's store lacks their atlas: one
// load of the two files, the popup built once it is over even when it failed (and not asked
// again), and nothing built when the popup is closed while its atlas loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "support/assets/RecordingFetcher.h"
#include "support/fuben/CellEvents.h"

using platform::Value;

namespace {

// The key is the texture whose absence from the store makes the popup load its atlas; the atlas is
// the base name of the .png and .xml files.
struct AtlasCase {
  const char* name;
  int dataType;
  const char* key;
  const char* atlas;
};

class PopupAtlasTest : public testsupport::fuben::CellEventHost, public testing::WithParamInterface<AtlasCase> {
 protected:
  void SetUp() override {
    CellEventHost::SetUp();
    if (HasFatalFailure()) return;
    setRole({{"money", 1000}, {"level", 60}, {"curr_vit", 50}, {"max_vit", 100}});
    // Installed before a popup opens, so that the requests for the atlas stay pending until a test
    // fails them.
    fetcher = testsupport::RecordingFetcher::install();
    // Without this removal the atlas could count as loaded and no request would be made; the
    // assertion after it makes sure the store really lacks the key.
    modules::fuben::Fuben::assetManager().removeTexture(GetParam().key);
    ASSERT_FALSE(modules::fuben::Fuben::assetManager().getTexture(GetParam().key));
  }
  bool isDice() const { return GetParam().dataType == 8; }
  void open() {
    openEvent(GetParam().dataType, isDice() ? testsupport::fuben::dicePayload(3, 3, {100, 200, 500, 1000})
                                            : testsupport::fuben::winePayload(3, 3, {{"1", 5}, {"30", 10}, {"50", 15}}));
  }
  platform::DisplayObjectPtr popup() const {
    return isDice() ? platform::DisplayObjectPtr(dice()) : platform::DisplayObjectPtr(wine());
  }
  bool built() const { return builtOf(popup()); }
  // Takes the popup as an argument because a closed one is no longer given by dice() or wine(). A
  // null pointer matches neither cast and counts as not built.
  static bool builtOf(const platform::DisplayObjectPtr& p) {
    if (auto d = std::dynamic_pointer_cast<modules::fuben::Dice>(p)) return d->built();
    if (auto w = std::dynamic_pointer_cast<modules::fuben::Wine>(p)) return w->built();
    return false;
  }
  std::string file(const char* ext) const { return core::Config::RES_PATH + "fuben/" + GetParam().atlas + ext; }
  // Counts requests that are already over too, so a second try for the same file would raise the
  // number to 2.
  long asked(const std::string& address) const {
    const auto all = fetcher->addresses();
    return std::count(all.begin(), all.end(), address);
  }

  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
};

TEST_P(PopupAtlasTest, AFailedLoadStillBuildsThePopupAndIsNotAskedAgain) {
  open();
  ASSERT_TRUE(until([&] { return fetcher->isOpen(file(".png")); }));
  ASSERT_TRUE(popup());
  EXPECT_FALSE(built()) << "nothing is built while the atlas loads";
  ASSERT_TRUE(fetcher->fail(file(".png")));
  // After the picture fails, the loader may still ask for the .xml or may give up at once. Both
  // ways are accepted, as long as the popup is built in the end.
  ASSERT_TRUE(until([&] { return fetcher->isOpen(file(".xml")) || built(); }));
  if (fetcher->isOpen(file(".xml"))) {
    ASSERT_TRUE(fetcher->fail(file(".xml")));
  }
  ASSERT_TRUE(until([&] { return built(); }));
  // Filled again on the same popup: the one load has been tried.
  if (isDice()) dice()->setData(dice()->cell(), grid.get());
  else wine()->setData(wine()->cell(), grid.get());
  // Gives a repeated load some frames to show up before the requests are counted.
  frames(10);
  EXPECT_EQ(asked(file(".png")), 1);
  EXPECT_TRUE(fetcher->open().empty());
}

TEST_P(PopupAtlasTest, ClosedWhileItsAtlasLoadsThePopupBuildsNothing) {
  open();
  ASSERT_TRUE(until([&] { return fetcher->isOpen(file(".png")); }));
  auto shown = popup();
  ASSERT_TRUE(shown);
  shown->dispose();
  // The results are not asserted: the .xml need not have been asked for when the popup closes.
  // What counts is that the end of the load builds nothing.
  fetcher->fail(file(".png"));
  fetcher->fail(file(".xml"));
  frames(10);
  EXPECT_FALSE(builtOf(shown));
  EXPECT_TRUE(shown->isDisposed());
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupAtlasTest,
                         testing::Values(AtlasCase{"Dice", 8, "diceBg7", "dice"}, AtlasCase{"Wine", 7, "p1", "wine"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
