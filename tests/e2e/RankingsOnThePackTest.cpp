// The rankings by taps on the generated pack against the stand-in (scenario "social"): home's
// ranking building, the level ranking with the own place, "查看" on the first row to the real
// player's view (the list gone, "83003" sent), its close bringing the list back, then "战力" and
// "声望".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/other/Other.h"
#include "modules/top/Top.h"
#include "support/data/BusRecorder.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


using core::ModuleManager;
using core::ModuleName;
using modules::top::Top;

class RankingsOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  RankingsOnThePack() : ClientOnThePackTest("social") {}
  void SetUp() override {
    modules::top::TopUI::setPage(0);
    ClientOnThePackTest::SetUp();
  }
  void TearDown() override {
    bus_.reset();
    ClientOnThePackTest::TearDown();
    modules::top::TopUI::setPage(0);
  }
  void beforeStart() override { bus_ = std::make_unique<testsupport::BusRecorder>(std::vector<std::string>{"83003"}); }

  static modules::top::TopUI* top() {
    auto m = std::dynamic_pointer_cast<Top>(ModuleManager::getModule(ModuleName::TOP, false));
    return m ? m->view().get() : nullptr;
  }
  static platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name && o->visible()) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = byName(c->getChildAt(i), name)) return f;
    return nullptr;
  }
  bool step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            std::vector<std::string> shown = {},
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::TOP;
    s.shown = std::move(shown);
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Top::assetManager());
    s.png = png;
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  int signals() const { return bus_ ? bus_->count("83003") : 0; }

  std::unique_ptr<testsupport::BusRecorder> bus_;
};

}  // namespace

TEST_F(RankingsOnThePack, LevelLookCloseAndTheOtherTabsByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  pumpFor(200);

  // 1. The ranking building: the level ranking with the own strip.
  auto building = byName(stage().shared(), "inter_2");
  ASSERT_TRUE(building);
  const auto b = testsupport::stageBounds(*building);
  EXPECT_TRUE(b.x <= 65 && b.right() >= 65 && b.y <= 252 && b.bottom() >= 252) << b.x << "," << b.y;
  tap(building);
  ASSERT_TRUE(becomesCurrent(ModuleName::TOP)) << current();
  ASSERT_TRUE(reach([] { return top() && top()->rows().size() == 12; }));
  EXPECT_EQ(standin_->server().log().requests("03030").size(), 1u);
  EXPECT_EQ(top()->selfTop()->text(), "4");
  pumpFor(300);
  EXPECT_TRUE(step("rankings_1_level.png", {"topRank", "topSign", "topTab1"}, {"当前排名:", "等级:", "青衫客"}, {},
                   {top()->nav()->buttons()[1], top()->nav()->closeMark()}));

  // 2. "查看" on the first row, tapped where the tour points: the real player's view, of one hero.
  standin_->server().queueReply(
      "03031", R"({"data":{"heroData":[{"id":"9001","hero_id":"101","hero_name":"青衫客","hero_ico":"101",)"
               R"("hero_lv":"60","rank":"3","star":"1","position":"2","f_position":"11","is_main":"1",)"
               R"("is_fight":"1","action_skill":"11","passive_skill":"0","lw":"0","fighting":"20000"}],)"
               R"("bagData":[],"rollData":[]}})");
  tapAt(500, 290);
  ASSERT_TRUE(reach([] {
    auto o = std::dynamic_pointer_cast<modules::other::Other>(ModuleManager::getModule(ModuleName::OTHER, false));
    return o && o->isShow() && o->view() && o->view()->built();
  }));
  ASSERT_TRUE(reach([&] { return signals() == 1 && !top()->listShown(); }));
  EXPECT_EQ(standin_->server().log().requests("03031").size(), 1u);
  EXPECT_EQ(standin_->server().log().requests("03031")[0].request.get("user_id").toText(), "601");
  pumpFor(300);
  {
    auto look = std::dynamic_pointer_cast<modules::other::Other>(ModuleManager::getModule(ModuleName::OTHER, false));
    EXPECT_TRUE(step("rankings_2_look.png", {"windowCloseBtn"}, {"20000"}, {ModuleName::OTHER},
                     {byName(look->view(), "windowCloseBtn")}));
  }
  EXPECT_FALSE(top()->list()->stage()) << "the list is off the screen while the view is open";

  // 3. The view's close: the list back, no further signal.
  auto other = std::dynamic_pointer_cast<modules::other::Other>(ModuleManager::getModule(ModuleName::OTHER, false));
  ASSERT_TRUE(other && other->view());
  auto close = byName(other->view(), "windowCloseBtn");
  ASSERT_TRUE(close);
  tap(close);
  ASSERT_TRUE(reach([] { return !ModuleManager::getModule(ModuleName::OTHER, false) && top()->listShown(); }));
  EXPECT_EQ(signals(), 1);
  EXPECT_EQ(top()->_enterModName, "");

  // 4. "战力" and "声望", from the kept reply.
  tap(top()->nav()->buttons()[1]);
  ASSERT_TRUE(reach([] { return top()->rows().size() == 5; }));
  pumpFor(300);
  EXPECT_TRUE(step("rankings_3_power.png", {"topRank", "topSign"}, {"战力:", "3000", "当前排名:"}, {}, {top()->nav()->buttons()[2]}));
  tap(top()->nav()->buttons()[2]);
  ASSERT_TRUE(reach([] { return top()->rows().size() == 6; }));
  pumpFor(300);
  EXPECT_TRUE(step("rankings_4_honor.png", {"topRank", "topSign"}, {"声望:", "<b>侠</b>", "当前排名:"}, {},
                   {top()->nav()->closeMark()}));
  EXPECT_EQ(standin_->server().log().requests("03030").size(), 1u);

  // Leaving by the tab bar's close: home, and the module's signal.
  tap(top()->nav()->closeMark());
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  EXPECT_EQ(signals(), 2);
}

// The group "Top" in the generated pack: its atlas with the tabs and the rank badge.
TEST(RankingsPack, TheGroupHoldsTheTabsAndTheBadge) {
  namespace fs = std::filesystem;
  const fs::path dir = testsupport::packDir();
  if (!fs::exists(dir / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << dir;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((dir / "Data/ResPath.xml").c_str()));
  pugi::xml_node group = doc.child("root").find_child_by_attribute("Module", "name", "Top");
  ASSERT_TRUE(group);
  std::set<std::string> names;
  for (pugi::xml_node r : group.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(fs::exists(dir / path)) << path;
    if (path.size() < 4 || path.substr(path.size() - 4) != ".xml") continue;
    pugi::xml_document atlas;
    ASSERT_TRUE(atlas.load_file((dir / path).c_str())) << path;
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture")) names.insert(t.attribute("name").as_string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"topTab0", "topTab1", "topRank"}));
}
