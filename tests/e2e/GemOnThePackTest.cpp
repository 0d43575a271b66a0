// The gem workshop by taps on the generated pack against the stand-in (scenario "gems"): the
// home gem building, the inlay page with an expanded piece, a slot and the chooser with two
// gems ticked, the inlay with its reply, the removal view with one removal and its reply, and
// the close mark back home.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/ChoseBox.h"
#include "modules/gem/Gem.h"
#include "modules/gemInlay/GemInlay.h"
#include "modules/gemList/GemList.h"
#include "modules/home/Home.h"
#include "platform/value/Json.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using modules::common::ItemListBoxPtr;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(gemBox* covered by item4)~", R"~(a socket's gem is drawn over the socket)~"},
};


class GemOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  GemOnThePack() : ClientOnThePackTest("gems") {}
  bool step(const std::vector<std::string>& shownToo, const std::string& png, const std::vector<std::string>& textures,
            const std::vector<std::string>& texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::GEM;
    s.shown = shownToo;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  void queue(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  static std::shared_ptr<modules::gemInlay::GemInLayUI> inlay() {
    auto m = std::dynamic_pointer_cast<modules::gemInlay::GemInlay>(ModuleManager::getModule(ModuleName::GEM_INLAY, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  static std::shared_ptr<modules::gemList::GemListUI> chooser() {
    auto m = std::dynamic_pointer_cast<modules::gemList::GemList>(ModuleManager::getModule(ModuleName::GEM_LIST, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  static platform::DisplayObjectPtr slot(const ItemListBoxPtr& row, int i) {
    for (int k = 0; row && k < row->numChildren(); ++k)
      if (row->getChildAt(k)->name() == "gemBox" + std::to_string(i)) return row->getChildAt(k);
    return nullptr;
  }
  static platform::DisplayObjectPtr button(const ItemListBoxPtr& row, const std::string& sname) {
    for (int k = 0; row && k < row->numChildren(); ++k) {
      auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(row->getChildAt(k));
      if (b && b->sname == sname) return b;
    }
    return nullptr;
  }
  void tapBody(const ItemListBoxPtr& row) {
    const auto p = row->localToGlobal({450, 60});
    tapAt(p.x, p.y);
  }
  std::string last(const std::string& id) {
    const auto log = standin_->server().log().requests(id);
    return log.empty() ? "" : platform::json::stringify(log.back().request);
  }
};

}  // namespace

TEST_F(GemOnThePack, InlayAndRemovalByTaps) {
  loginByTaps();
  const std::string list = ModuleName::GEM_LIST, page = ModuleName::GEM_INLAY;

  // 1. The home gem building opens the workshop on the main hero, nothing expanded.
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  ASSERT_TRUE(home && home->view());
  platform::DisplayObjectPtr building;
  for (const auto& b : home->view()->buildings())
    if (b.id == 7) building = b.layer;
  ASSERT_TRUE(building);
  tap(building);
  ASSERT_TRUE(becomesCurrent(ModuleName::GEM)) << current();
  ASSERT_TRUE(reach([] { return inlay() != nullptr && inlay()->_listArr.size() == 3; }));

  // 2. The empty armour expanded: its two slots.
  auto armour = inlay()->rowOf(8102);
  ASSERT_TRUE(armour);
  pumpFor(200);
  tapBody(armour);
  ASSERT_EQ(armour->_type, 19);
  pumpFor(200);
  EXPECT_TRUE(step({page}, "gem_inlay.png", {"head_bg", "heroBoxBg", "navBtn1"}, {"镶 嵌", "点击+号，镶嵌宝石"},
                   {slot(armour, 0)}));

  // 3. A slot opens the chooser; two gems of two kinds ticked.
  tap(slot(armour, 0));
  ASSERT_TRUE(reach([] { return chooser() != nullptr; }));
  pumpFor(200);
  for (std::size_t i : {0u, 1u}) {
    auto* box = dynamic_cast<modules::common::ChoseBox*>(chooser()->_listArr[i]->_choseBtn.get());
    ASSERT_TRUE(box);
    tap(box->_img);
    ASSERT_TRUE(box->_status);
  }
  EXPECT_TRUE(step({list}, "gem_chooser.png", {"windowCloseBtn", "choseBox1"}, {"宝石列表", "确 定"}, {chooser()->_okBtn}));

  // 4. "确定" with its reply: the chooser closes and the armour shows both gems.
  queue("06004", "two");
  tap(chooser()->_okBtn);
  ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::GEM_LIST, false); }));
  EXPECT_EQ(last("06004"), R"({"mod":6,"act":4,"bag_id":8102,"stoneIds":"4206,4205","pos":0})");
  ASSERT_TRUE(reach([] {
    auto r = inlay() ? inlay()->rowOf(8102) : nullptr;
    return r && r->_itemData.get("inlay_attr").toText() == "10:50:4206;9:50:4205";
  }));
  armour = inlay()->rowOf(8102);
  EXPECT_EQ(armour->_type, 19);
  pumpFor(200);
  auto sword = inlay()->rowOf(8101);
  EXPECT_TRUE(step({page}, "gem_inlaid.png", {"heroBoxBg"}, {"护体+10", "破甲+10", "摘 下"}, {sword}));

  // 5. The sword's removal view and one removal with its reply: the other gem stays.
  tapBody(sword);
  ASSERT_EQ(sword->_type, 19);
  pumpFor(400);
  EXPECT_TRUE(step({page}, "gem_sword_open.png", {"heroBoxBg"}, {"摘 下"}, {button(sword, "gemPutBtn")}));
  tap(button(sword, "gemPutBtn"));
  ASSERT_EQ(sword->_type, 21);
  pumpFor(200);
  EXPECT_TRUE(step({page}, "gem_removal.png", {"gemClose", "heroBoxBg"}, {"返 回"}, {slot(sword, 0)}));
  queue("06005", "one");
  tap(slot(sword, 0));
  ASSERT_TRUE(reach([] { return data::DataManager::getBagDataById(Value(8101)).get("inlay_attr").toText() == "5:120:4201"; }));
  EXPECT_EQ(last("06005"), R"({"mod":6,"act":5,"pos":1,"bag_id":8101})");
  ASSERT_TRUE(reach([] {
    auto r = inlay() ? inlay()->rowOf(8101) : nullptr;
    return r && r->_type == 21 && r->_itemData.get("inlay_attr").toText() == "5:120:4201";
  }));
  pumpFor(200);
  auto host = std::dynamic_pointer_cast<modules::gem::Gem>(ModuleManager::getModule(ModuleName::GEM, false));
  ASSERT_TRUE(host && host->view());
  EXPECT_TRUE(step({page}, "gem_removed.png", {"gemClose"}, {"攻击+10"}, {host->view()->nav()->closeMark()}));

  // 6. The close mark goes home.
  tap(host->view()->nav()->closeMark());
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::GEM_INLAY, false));
}
