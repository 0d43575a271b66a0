/*
 * Checks the arena's reward page: which rows a reply builds, which one carries the mark, and what
 * a tap on a row's picture opens. Replies come either queued, to answer the request made on
 * opening, or pushed while the page is already up. Both routes rebuild the same rows, so the tests
 * read page()->rows again after each reply instead of holding on to a row.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "core/Layer3DManager.h"
#include "modules/biwuchang/view/JiangliPage.h"
#include "platform/input/TouchProcessor.h"
#include "support/screen/ScreenCheck.h"

namespace {

using platform::Value;

class ArenaRewardTest : public testsupport::ArenaTest {
 protected:
  std::shared_ptr<modules::biwuchang::JiangliPage> page() { return ui()->jiangli; }
  void openPage() {
    tapOn(ui()->jiangliBtn);
    // The page can exist before its reply has come, so the wait is for rows and not just for the
    // pointer.
    ASSERT_TRUE(waitFor([&] { return page() && !page()->rows.empty(); }));
  }
  // One entry per row from top to bottom; a row with no flag object and a row with a hidden flag
  // both count as unmarked.
  std::vector<bool> marks() {
    std::vector<bool> out;
    for (const auto& r : page()->rows) out.push_back(r->getFlag && r->getFlag->visible());
    return out;
  }
  // The scenario's reply with only data.item_id changed, so the rows stay the same and just the
  // mark can move.
  Value reply(const char* marked) {
    Value r = fixture("04014");
    r["data"].set("item_id", marked);
    return r;
  }
};

TEST_F(ArenaRewardTest, OnlyTheNamedPackIsMarkedAndUnknownPacksAreSkipped) {
  open();
  openPage();
  ASSERT_EQ(page()->rows.size(), 3u) << "the pack without a table row is skipped";
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
  const double h = page()->rows[0]->height();
  EXPECT_DOUBLE_EQ(page()->rows[1]->y(), h);
  EXPECT_DOUBLE_EQ(page()->rows[2]->y(), 2 * h) << "a skipped entry leaves no gap";
  // No row has the id 4000, so the earlier mark must go and none takes its place.
  push("04014", reply("4000"));
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
  push("04014", Value::object({{"data", Value::object({{"list", "x"}})}}));
  EXPECT_EQ(page()->rows.size(), 3u) << "a list of the wrong shape changes nothing";
}

TEST_F(ArenaRewardTest, OpeningAgainShowsOnlyTheLatestRows) {
  open();
  openPage();
  ui()->closeJiangli();
  // Closing takes the page off its parent but the UI keeps the object, which is why page() can
  // still be read here.
  EXPECT_FALSE(page()->parent());
  EXPECT_TRUE(ui()->bg->parent());
  Value one = Value::object({{"data", Value::object({{"item_id", "3103"}, {"list", Value::array({Value::object({{"item_id", "3103"}})})}})}});
  queue("04014", one);
  frames(25);
  tapOn(ui()->jiangliBtn);
  // Waits for exactly one row, because a check for any rows could not tell the new reply from the
  // three of the first opening.
  ASSERT_TRUE(waitFor([&] { return page()->rows.size() == 1; }));
  EXPECT_EQ(marks(), std::vector<bool>{true});
}

TEST_F(ArenaRewardTest, APicturesTapShowsThePackAndADragDoesNot) {
  open();
  openPage();
  frames(10);
  auto pic = page()->rows[1]->_itemBox;
  ASSERT_TRUE(pic);
  tapOn(pic);
  ASSERT_TRUE(page()->infoBox);
  EXPECT_TRUE(page()->infoBox->parent());
  EXPECT_EQ(page()->infoBox->_nameText->text(), "竞技礼包");
  EXPECT_EQ(page()->infoBox->_descText->text(), "竞技场排名奖励");
  // Taken off the layer so that the parent check at the end can only fail if the drag opens the
  // box again.
  core::Layer3DManager::getInstance().removeToAlertLayer(page()->infoBox);
  // A drag from the first row that ends on the second's picture.
  const auto b = testsupport::stageBounds(*pic);
  const auto first = testsupport::stageBounds(*page()->rows[0]->_itemBox);
  auto& touches = stage->touches();
  touches.began(first.x + first.width / 2, first.y + first.height / 2);
  for (int i = 1; i <= 10; ++i) {
    // Ten equal steps down, one frame each: step 1 covers a tenth of the distance between the two
    // pictures and step 10 all of it, with x unchanged.
    touches.moved(first.x + first.width / 2, first.y + first.height / 2 + i * (b.y - first.y) / 10);
    frame();
  }
  touches.ended(b.x + b.width / 2, b.y + b.height / 2);
  frames(5);
  EXPECT_FALSE(page()->infoBox->parent());
}

}  // namespace
