// The hero picker on the stored heroes of scenario "mind_arts": exclusions, the one answer, drags
// that are no choice, and the rows of both display types.
#include <gtest/gtest.h>

#include "PickerFixture.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/heroList/ui/HeroListUI.h"
#include "platform/input/TouchProcessor.h"
#include "support/data/BusRecorder.h"

using modules::heroList::HeroListUI;
using platform::Value;

namespace {

// Builds a HeroListUI straight onto the scene layer, without its host module, so nothing removes
// the view after an answer and a test can go on pressing it. What the picker answers is read from
// `rec`, which records HERO_LIST_CLOSE.
class HeroPickerTest : public testsupport::picker::PickerTest {
 protected:
  // The view goes before the base fixture takes its layers down. The null check is needed because
  // a test may already have destroyed and reset its last view.
  void TearDown() override {
    if (ui) ui->destroy();
    ui.reset();
    PickerTest::TearDown();
  }
  // `excluded` is passed on as given, even when it is not a list. `otherData` is set only when
  // there is one, so the key is otherwise missing rather than null. A second call merely
  // overwrites `ui`, so destroy the earlier view first.
  void build(int type, Value excluded = Value::array(), Value otherData = Value()) {
    Value data = Value::object({{"type", type}, {"cannotChoseArr", excluded}});
    if (!otherData.isNullish()) data.set("otherData", otherData);
    ui = std::make_shared<HeroListUI>(Value::object({{"data", data}}));
    layers.sceneLayer->addChild(ui);
  }
  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (const auto& r : ui->_rows) ids.push_back(r->_heroData["id"].toText());
    return ids;
  }
  // Wraps each id the way the exclusion list expects it: ids({"9002"}) gives [{"id": "9002"}].
  static Value ids(std::initializer_list<const char*> list) {
    Value out = Value::array();
    for (const char* id : list) out.push(Value::object({{"id", id}}));
    return out;
  }
  std::shared_ptr<HeroListUI> ui;
  testsupport::BusRecorder rec{{events::ModuleMsgEvent::HERO_LIST_CLOSE}};
};

}  // namespace

TEST_F(HeroPickerTest, RowsFollowTheStoreWithoutTheExcludedHeroes) {
  struct Case {
    const char* what;
    Value excluded;
    std::vector<std::string> rows;
  };
  // The third case names 9001 in a bare object instead of an array, and such a value excludes
  // nobody. The last case leaves an empty list, which must still show its title and width.
  const Case cases[] = {
      {"none", Value::array(), {"9001", "9002", "9003", "9004"}},
      {"two by id", ids({"9002", "9004"}), {"9001", "9003"}},
      {"not a list", Value::object({{"id", "9001"}}), {"9001", "9002", "9003", "9004"}},
      {"every hero", ids({"9001", "9002", "9003", "9004"}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(1, c.excluded);
    EXPECT_EQ(rowIds(), c.rows);
    EXPECT_EQ(ui->_title->text(), "侠客列表");
    EXPECT_EQ(ui->_list->width(), 640);
    ui->destroy();
    ui.reset();
  }
}

TEST_F(HeroPickerTest, RowsStackOneRowHeightApartInsideTheList) {
  build(2);
  ASSERT_EQ(ui->_rows.size(), 4u);
  const double h = ui->_rows[0]->rowHeight();
  for (std::size_t i = 0; i < ui->_rows.size(); ++i) {
    EXPECT_DOUBLE_EQ(ui->_rows[i]->y(), h * static_cast<double>(i)) << i;
    // Each row is centred in the 640 wide list, so half of the width it leaves over lies on its
    // left.
    EXPECT_DOUBLE_EQ(ui->_rows[i]->x(), (640 - ui->_rows[i]->rowWidth()) / 2) << i;
    EXPECT_EQ(ui->_rows[i]->_type, 2);
  }
  EXPECT_DOUBLE_EQ(ui->_list->height(), HeroListUI::LIST_H);
}

TEST_F(HeroPickerTest, AChoiceAnswersOnceWithTheHeroAndTheCallersData) {
  build(2, ids({"9001"}), Value::array({2}));
  ASSERT_EQ(ui->_rows.size(), 3u);
  // With 9001 excluded the rows are 9002, 9003 and 9004, so index 1 is 9003.
  press(*ui->_rows[1]->_choseBtn);
  ASSERT_EQ(rec.events.size(), 1u);
  const Value answer = rec.events[0].second;
  EXPECT_EQ(answer["data"]["id"].toText(), "9003");
  ASSERT_TRUE(answer["otherData"].isArray());
  EXPECT_EQ(answer["otherData"].size(), 1u);
  EXPECT_EQ(answer["otherData"][0].toInt(), 2);
  EXPECT_FALSE(ui->touchable());
  // Neither another row nor the close button may add a second event once the choice has made the
  // view untouchable.
  press(*ui->_rows[0]->_choseBtn);
  press(*ui->_closeBtn);
  EXPECT_EQ(rec.events.size(), 1u) << "untouchable after a choice";
}

TEST_F(HeroPickerTest, WithoutOtherDataTheAnswerHoldsOnlyTheHero) {
  build(1);
  press(*ui->_rows[0]->_choseBtn);
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_FALSE(rec.events[0].second.has("otherData"));
}

TEST_F(HeroPickerTest, TouchesElsewhereOnARowAndDragsEndingOnTheButtonAnswerNothing) {
  build(1);
  auto& row = *ui->_rows[0];
  const auto rb = row.getBounds(stage.get());
  stage->touches().tap(rb.x + 20, rb.y + 20);  // on the row, off its button
  const auto bb = row._choseBtn->getBounds(stage.get());
  const double bx = bb.x + bb.width / 2, by = bb.y + bb.height / 2;
  auto& t = stage->touches();
  // The touch begins 200 below the button's centre and rises 20 per move, so the tenth move (200 -
  // 200 = 0) is already on the button. Only the starting point keeps this from being a press.
  t.began(bx, by + 200);
  for (int i = 1; i <= 10; ++i) t.moved(bx, by + 200 - 20 * i);
  t.ended(bx, by);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_TRUE(ui->touchable());
}

TEST_F(HeroPickerTest, WithEveryHeroExcludedOnlyTheCloseButtonAnswersWithoutPayload) {
  build(2, ids({"9001", "9002", "9003", "9004"}));
  EXPECT_EQ(ui->_list->rowCount(), 0);
  stage->touches().tap(320, HeroListUI::LIST_Y + 100);
  EXPECT_TRUE(rec.events.empty());
  press(*ui->_closeBtn);
  ASSERT_EQ(rec.events.size(), 1u);
  // The missing payload is what tells a plain close from a choice, which carries the hero under
  // "data".
  EXPECT_TRUE(rec.events[0].second.isNullish());
}

TEST_F(HeroPickerTest, RowsOfBothTypesShowTheirFields) {
  auto textOf = [](const modules::common::HeroListBox& row, const char* name) {
    auto t = std::dynamic_pointer_cast<platform::TextField>(row._content->getChildByName(name));
    return t ? t->text() : std::string("<none>");
  };
  build(1);
  EXPECT_EQ(textOf(*ui->_rows[1], "value"), "8000");
  EXPECT_EQ(textOf(*ui->_rows[1], "fightLine"), "已上阵");
  EXPECT_EQ(textOf(*ui->_rows[3], "fightLine"), "") << "on the bench";
  EXPECT_TRUE(ui->_rows[3]->_choseBtn);
  ui->destroy();
  build(2);
  EXPECT_EQ(textOf(*ui->_rows[0], "value"), "0") << "lw \"0\"";
  EXPECT_EQ(textOf(*ui->_rows[1], "value"), "30");
  EXPECT_EQ(textOf(*ui->_rows[1], "fightLine"), "<none>");
}
