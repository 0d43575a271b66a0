/*
 * Feeds JSON straight to the tower's model, without screens or a server, and checks what it
 * stores, refuses and keeps. The tests share the one instance, so the fixture empties it after
 * each of them.
 */
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "platform/value/Json.h"

namespace {

using modules::activity::shilianta::ShiLianTaModel;
using platform::Value;

Value J(const char* text) { return platform::json::parse(text).value; }

class TowerModelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    m.clear();
    // clear() leaves these values alone, so they are reset by hand to keep the tests apart.
    m.guwuHp = m.reliveYB = m.lifeStatus = 0;
  }
  ShiLianTaModel& m = ShiLianTaModel::getInstance();
};

TEST_F(TowerModelTest, DirectConstructionIsRefused) {
  try {
    ShiLianTaModel other;
    FAIL() << "constructed";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "请用 getInstance() 取实例");
  }
}

TEST_F(TowerModelTest, MapPutsTheStartEntryFirstAndSkipsNonObjects) {
  const Value reply = J(
      R"({"data":[{"node_id":"1001","star":"2","pass_times":"1","node_ico":"1"},7,
                  {"node_id":1002,"star":0,"pass_times":0}],"showLottery":{"lottery":"1.7","node_id":"1001"}})");
  ASSERT_TRUE(m.parseMapData(reply));
  ASSERT_EQ(m.size(), 3);
  EXPECT_EQ(m.floor(0).node_id(), 0);
  EXPECT_TRUE(m.floor(0).passed());
  EXPECT_EQ(m.floor(1).starCount(), 2);
  EXPECT_FALSE(m.floor(2).passed()) << "0 and \"0\" are alike";
  EXPECT_EQ(m.lottery, 1) << "fractions are cut";
  EXPECT_EQ(m.lotteryNodeId, 1001);
  // The ladder changes the shared record in place.
  m.floor(2).setStar(3);
  // Floor 2 and reply index 2 are the same record: the start entry takes place 0 in the model,
  // while the skipped 7 takes index 1 in the reply.
  EXPECT_EQ(reply["data"][2]["star"].toInt(), 3);
}

TEST_F(TowerModelTest, WrongShapesChangeNothing) {
  // A good reply comes first, so that there is something for the bad one to spoil: the start entry
  // and one floor make 2.
  ASSERT_TRUE(m.parseMapData(J(R"({"data":[{"node_id":1}]})")));
  EXPECT_FALSE(m.parseMapData(J(R"({"data":{"node_id":1}})")));
  EXPECT_EQ(m.size(), 2);
  m.guwuHp = 7;
  EXPECT_FALSE(m.parseStateData(J(R"({"data":[1]})")));
  EXPECT_EQ(m.guwuHp, 7);
  EXPECT_FALSE(m.parseInitData(J(R"({"data":"x"})")));
  EXPECT_FALSE(m.dataInit1);
}

TEST_F(TowerModelTest, StatePushStoresNineFieldsThenAnnounces) {
  // The listener reads the model during its call, so seeing 5 there proves that the fields were
  // stored before the announcement; 5.9 is cut to 5.
  int heard = 0, hpSeen = -1;
  core::MessageManager::addListener(events::ModuleMsgEvent::SHILIANTA_STATE_CHANGE,
                                    core::MsgFunc::bound(this, "s", [&](const platform::Args&) {
                                      ++heard;
                                      hpSeen = m.guwuHp;
                                    }));
  ASSERT_TRUE(m.parseStateData(J(
      R"({"data":{"hp":"5.9","attk":2,"df":3,"agile":4,"item_num":6,"inspire_times":1,"life_status":1,
                  "relive_times":2,"relive_yb":"20"}})")));
  // The same owner and key are passed with an empty body. The listener captures locals by
  // reference, so it must not outlive the test.
  core::MessageManager::removeListener(events::ModuleMsgEvent::SHILIANTA_STATE_CHANGE,
                                       core::MsgFunc::bound(this, "s", [](const platform::Args&) {}));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(hpSeen, 5);
  EXPECT_EQ(m.reliveYB, 20);
  EXPECT_EQ(m.lifeStatus, 1);
}

TEST_F(TowerModelTest, ClearDropsTheRunButKeepsBonusesAndRevive) {
  m.parseInitData(J(R"({"data":{"last_time_top":0}})"));
  m.parseMapData(J(R"({"data":[{"node_id":1}],"showLottery":{"lottery":1,"node_id":1}})"));
  m.isSaodang = true;
  m.guwuHp = 4;
  m.reliveYB = 20;
  m.clear();
  EXPECT_FALSE(m.dataInit1);
  EXPECT_FALSE(m.isSaodang);
  EXPECT_EQ(m.lottery, 0);
  EXPECT_EQ(m.lotteryNodeId, 0);
  EXPECT_EQ(m.size(), 0);
  EXPECT_EQ(m.guwuHp, 4);
  EXPECT_EQ(m.reliveYB, 20);
}

}  // namespace
