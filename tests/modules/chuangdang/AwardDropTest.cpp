// The perfect-clear award page and the drop list: claims and their refusals, the award card's
// stamp, reused rows, a page waiting for its picture; the drop rows from the map's strings.
#include <gtest/gtest.h>

#include "data/MapDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "support/chuangdang/StageFixture.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

// Opens the stage carousel on map 1 and reaches the award page or the drop list by dragging and
// tapping as a player would. Dragging left brings the next card to the middle and dragging right
// the one before; the title block is selection 0 and the award card selection 5. Claims go to the
// server as "04005" with answers queued beforehand, and their outcome is read from the model's map
// record, the middle card and the toasts. The list and page objects are reused when opened for
// another map.
class StageAwardDropTest : public testsupport::StageTest {
 protected:
  void open(const Value& args) {
    enter(args);
    ASSERT_TRUE(waitShown());
    settle();
  }
  // Keeps a gap from the press before, so a test may tap the same button twice in a row, then runs
  // two frames for the tap to take effect.
  void tapIn(const modules::common::ButtomItemPtr& b) {
    pressGap();
    tapOn(b);
    frames(2);
  }
  // The award card in the middle, and its page open.
  cd::PassAwardPage& awardPage() {
    while (list().selection < 5) drag(320, {250}, 300);
    // The main button acts on the card in the middle, so the dragging has to be finished before it
    // is tapped.
    tapIn(list().mainBtn);
    settle();
    return *list().awardPage;
  }
  // One number per drop row, with 0 for a row that has no items, so that a whole list can be
  // compared at once.
  std::vector<std::size_t> dropCounts() {
    std::vector<std::size_t> n;
    for (const auto& row : list().drop->entries) n.push_back(row.size());
    return n;
  }
  // Read from the model and not from the card, so a claim can be checked apart from its stamp.
  bool received(int map) { return cd::ChuangdangModel::getInstance().mapRecord(map)["is_receive"].toInt() == 1; }
};

TEST_F(StageAwardDropTest, ClaimMarksTheCardAndASecondClaimIsRefused) {
  open(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  auto& page = awardPage();
  ASSERT_TRUE(page.parent());
  EXPECT_EQ(page.rows.size(), 2u);
  // The scenario's success first, then the server's answer to a second claim.
  (*server)->queueReply("04005", R"({"data":{"map_id":"1"}})");
  (*server)->queueRefusal("04005", "award_already_receive");
  tapIn(page.claimBtn);
  ASSERT_TRUE(pumpUntil([&] {
    frame();
    return received(1);
  }));
  EXPECT_EQ(sentFor("04005").back()["map_id"].toInt(), 1);
  EXPECT_TRUE(list().middle()->awardYes->visible()) << "the stamp at once";
  EXPECT_FALSE(list().middle()->awardLabel->visible());
  // A taken award does not stop the button: the request goes out again and the queued refusal
  // answers it.
  tapIn(page.claimBtn);
  ASSERT_TRUE(pumpUntil([&] {
    frame();
    return !toasts().empty();
  }));
  EXPECT_EQ(toasts().back(), "您已经领取过奖励了");
  EXPECT_EQ(sentFor("04005").size(), 2u) << "every press sends";
  EXPECT_TRUE(received(1));
  page.close();
  frames(2);
  // Away to the card before and back again. The stamp has to come from the stored state, since the
  // slot is filled afresh.
  drag(320, {390}, 300);
  drag(320, {250}, 300);
  EXPECT_TRUE(list().middle()->awardYes->visible()) << "kept when dragged away and back";
}

TEST_F(StageAwardDropTest, RefusalsToastAndChangeNothing) {
  open(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  auto& page = awardPage();
  // Two codes have a text of their own, and an unknown code is shown as it came.
  const std::pair<const char*, const char*> cases[] = {
      {"map_data_error", "关卡数据错误"}, {"need_node_perfectly", "关卡还没有完美通关"}, {"odd_code", "odd_code"}};
  for (const auto& [err, toast] : cases) {
    SCOPED_TRACE(err);
    (*server)->queueRefusal("04005", err);
    tapIn(page.claimBtn);
    // A structured binding cannot be captured directly by a lambda in C++17, hence the copy under
    // the same name.
    ASSERT_TRUE(pumpUntil([&, toast = toast] {
      frame();
      // Waits for this case's own text, because the toast of the case before may still be in the
      // list.
      return !toasts().empty() && toasts().back() == toast;
    }));
    EXPECT_FALSE(received(1));
    EXPECT_FALSE(list().middle()->awardYes->visible());
    frames(60, 16);
  }
}

TEST_F(StageAwardDropTest, RowsAreReusedBeforeNewOnesAreMade) {
  open(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  auto& page = awardPage();
  ASSERT_EQ(page.rows.size(), 2u);
  ASSERT_EQ(page.rowsMade(), 2);
  // A copy of the row pointers, to tell reused rows from new ones by identity.
  const auto first = page.rows;
  // The database hands out const entries, so the cast is needed to give map 2 three awards. The
  // string holds id:count pairs parted by semicolons; with two rows present, one more has to be
  // made.
  std::const_pointer_cast<data::MapVo>(data::MapDB::getInstance().get(2))->perfectAward = "2001:1;2002:1;4001:1";
  page.open(2);
  ASSERT_EQ(page.rows.size(), 3u);
  EXPECT_EQ(page.rowsMade(), 3) << "two reused, one made";
  EXPECT_TRUE(page.rows[0] == first[1] || page.rows[0] == first[0]);
  EXPECT_DOUBLE_EQ(page.rows[2]->y() - page.rows[1]->y(), cd::PassAwardPage::ROW_GAP);
  EXPECT_EQ(page.rows[2]->name->text(), "攻击宝石1级");
  EXPECT_EQ(page.rows[0]->box->_showNum, 1);
}

TEST_F(StageAwardDropTest, APageWaitingForItsPictureShowsWhenItArrives) {
  // Held before the page is opened, otherwise the picture could arrive first and nothing would be
  // waiting.
  holdFile("Resource/chuangdang/gateAwardBg.jpg");
  open(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  auto& page = awardPage();
  EXPECT_FALSE(page.bg) << "nothing built before the picture";
  releaseFiles();
  settle(30);
  ASSERT_TRUE(page.bg);
  EXPECT_EQ(page.rows.size(), 2u);
  EXPECT_TRUE(page.parent());
}

TEST_F(StageAwardDropTest, DropRowsFollowTheMapsStrings) {
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  // Opened on the title block: the shown map's drops.
  while (list().selection > 0) drag(320, {390}, 300);
  tapIn(list().dropBox);
  settle();
  ASSERT_TRUE(list().drop && list().drop->parent());
  EXPECT_EQ(list().drop->mapId, 1);
  // Three rows, one for each of the map's drop strings, with 1, 1 and 2 items.
  EXPECT_EQ(dropCounts(), (std::vector<std::size_t>{1, 1, 2}));
  EXPECT_EQ(list().drop->titles[0]->text(), "通关普通关卡");
  struct Case {
    int map;
    std::vector<std::size_t> counts;
  };
  const Case cases[] = {
      {3, {2, 3, 1}},  // 2, 3 and 1 pairs
      {4, {2, 0, 0}},  // a repeated pair shows twice; "0" and "" give nothing
      {5, {0, 0, 0}},  // unknown ids give nothing, and nothing of map 4 stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    // The same list is opened again without being closed, so the rows of the map before have to be
    // cleared first.
    list().drop->open(c.map);
    EXPECT_EQ(dropCounts(), c.counts);
  }
  list().drop->open(3);
  // Map 3 has three items in its second row, enough to measure the gap and to read a third name.
  const auto& row = list().drop->entries[1];
  EXPECT_DOUBLE_EQ(row[1]->x() - row[0]->x(), cd::GatewayDrop::GAP);
  EXPECT_EQ(row[2]->name->text(), "攻击宝石1级");
  EXPECT_FALSE(row[0]->box->tipsEnabled());
}

}  // namespace
