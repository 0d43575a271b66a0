/*
 * Checks the arena's two rankings: the three slots on the main page, fed by 04012, and the longer
 * list fed by 04008. Replies are pushed, and slots, rows and children are counted afterwards to
 * show that each reply replaces the last one. Tapping an entry opens the player view, replaced by
 * a recording module whose stored arguments tell whom it was opened for.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/view/PaiMingRank.h"
#include "modules/biwuchang/view/PaiMingRankItem.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::biwuchang::PaiMingRank;
using modules::biwuchang::PaiMingRankItem;
using platform::Value;

class ArenaTopListTest : public testsupport::ArenaTest {
 protected:
  // Builds a reply with one player per rank, numbers given as text: rank 7 becomes user_id "9007"
  // and name "名7".
  Value entries(std::initializer_list<int> ranks) {
    Value list = Value::array({});
    for (int r : ranks)
      list.push(Value::object({{"rank", std::to_string(r)}, {"user_id", std::to_string(9000 + r)},
                               {"user_name", "名" + std::to_string(r)}, {"level", "50"}, {"role", "1"},
                               {"quality", "2"}, {"faction", "1"}}));
    return Value::object({{"data", Value::object({{"list", list}})}});
  }
  // The badge names from left to right ("" for an empty slot).
  std::vector<std::string> badges() {
    std::vector<std::string> out;
    for (const auto& s : paiming()->rankBox->slots) out.push_back(s && s->rankNo ? s->rankNo->name() : "");
    return out;
  }
  // Makes the list directly and adds it to the UI, so it can be tested without opening the report
  // page that normally holds it.
  std::shared_ptr<PaiMingRank> topList() {
    auto l = std::make_shared<PaiMingRank>();
    l->setY(200);
    ui()->addChild(l);
    return l;
  }
};

TEST_F(ArenaTopListTest, TopThreeStandSecondFirstThirdAndShortListsKeepTheMiddle) {
  open();
  // The slots are filled by a reply, so the last one is awaited before any is read.
  ASSERT_TRUE(waitFor([&] { return paiming()->rankBox->slots[2] != nullptr; }));
  EXPECT_EQ(badges(), (std::vector<std::string>{"biwuRankNo2", "biwuRankNo1", "biwuRankNo3"}));
  const auto& slots = paiming()->rankBox->slots;
  // Slots are 126 apart from 37: x is 37, 163 and 289.
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(slots[i]->x(), 37 + i * 126);
  EXPECT_EQ(slots[1]->nameText->text(), "天下第一");
  ASSERT_TRUE(slots[0]->camp);
  EXPECT_EQ(slots[0]->camp->name(), "side2");
  EXPECT_FALSE(slots[2]->camp) << "faction 0 has no mark";
  EXPECT_EQ(slots[1]->head->_type, 7);

  // Slots go by rank and not by arrival: a lone first place stays in the middle, an empty list
  // clears all three, and a fourth rank has no slot.
  struct Case {
    Value reply;
    std::vector<std::string> expected;
  } cases[] = {{entries({1}), {"", "biwuRankNo1", ""}},
               {entries({}), {"", "", ""}},
               {entries({1, 2, 3, 4}), {"biwuRankNo2", "biwuRankNo1", "biwuRankNo3"}}};
  for (auto& c : cases) {
    push("04012", c.reply);
    EXPECT_EQ(badges(), c.expected);
  }
  // After several replies the count would be higher if old items were left behind.
  EXPECT_EQ(paiming()->rankBox->numChildren(), 1 + 3) << "the background and three items, no more";
}

TEST_F(ArenaTopListTest, ATopItemOpensThePlayerViewAndOtherCloseDestroysIt) {
  open();
  ASSERT_TRUE(waitFor([&] { return paiming()->rankBox->slots[1] != nullptr; }));
  auto middle = paiming()->rankBox->slots[1];
  tapOn(middle);
  ASSERT_TRUE(waitFor([&] { return recording(ModuleName::OTHER) != nullptr; }));
  const Value args = recording(ModuleName::OTHER)->openings.at(0);
  EXPECT_EQ(args["id"].toText(), "9001");
  // Opened from here the my argument is absent, whereas the list's look button sends it as 0.
  EXPECT_FALSE(args.has("my"));
  core::MessageManager::dispatch(events::ModuleMsgEvent::OTHER_CLOSE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false));
  // Closing the view must leave the page as it was: the same slot object, still on its parent.
  EXPECT_EQ(paiming()->rankBox->slots[1], middle);
  EXPECT_EQ(middle->parent(), paiming()->rankBox.get());
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::BIWUCHANG);
}

TEST_F(ArenaTopListTest, TopListRowsFollowEveryReplyAndLookOpensThePlayerViewAsAStranger) {
  open();
  auto list = topList();
  push("04008", fixture("04008"));
  ASSERT_EQ(list->list->length(), 5);
  EXPECT_DOUBLE_EQ(list->list->width(), 640);
  EXPECT_DOUBLE_EQ(list->list->height(), 612);
  EXPECT_FALSE(list->list->isSelectable());
  frames(2);
  auto row = std::dynamic_pointer_cast<PaiMingRankItem>(list->list->rendererAt(0));
  ASSERT_TRUE(row);
  auto next = list->list->rendererAt(1);
  ASSERT_TRUE(next);
  EXPECT_DOUBLE_EQ(next->y() - row->y(), 130) << "rows are 130 high";
  EXPECT_EQ(row->rankText->text(), "1");
  EXPECT_EQ(row->levelText->text(), "等级60");
  EXPECT_EQ(row->lookBtn->_text->text(), "查 看");
  tapOn(row->lookBtn);
  ASSERT_TRUE(waitFor([&] { return recording(ModuleName::OTHER) != nullptr; }));
  const Value args = recording(ModuleName::OTHER)->openings.at(0);
  EXPECT_EQ(args["id"].toText(), "9001");
  EXPECT_EQ(args["my"].toInt(), 0);
  // Checked besides the value, because 0 alone might also be what a missing key reads as.
  EXPECT_TRUE(args.has("my"));

  // Two rows and not seven: a new reply replaces the five old ones.
  push("04008", entries({7, 8}));
  EXPECT_EQ(list->list->length(), 2);
  push("04008", Value::object({{"data", Value::object({{"list", "text"}})}}));
  EXPECT_EQ(list->list->length(), 2) << "a list of the wrong shape changes nothing";
  push("04008", entries({}));
  EXPECT_EQ(list->list->length(), 0);

  // Disposed while the view shows: the view goes too.
  list->destroy();
  // The view was opened from a row of this list, so destroying the list has to take it along.
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false));
}

}  // namespace
