// The gem merge tab by taps on the generated pack against the stand-in (scenario "gem_merge"):
// the home gem building, the merge tab with an expanded row, a merge with its reply and the
// banner that follows the bag push.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/gem/Gem.h"
#include "modules/gemMerge/GemMerge.h"
#include "modules/home/Home.h"
#include "platform/text/TextField.h"
#include "platform/value/Json.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using modules::common::ItemListBoxPtr;
using modules::gemMerge::GemMergeUI;
using platform::Value;

namespace {

class GemMergeOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  GemMergeOnThePack() : ClientOnThePackTest("gem_merge") {}
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts) {
    testsupport::ScreenStep s;
    s.module = ModuleName::GEM;
    s.shown = {ModuleName::GEM_MERGE};
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }
  static std::shared_ptr<GemMergeUI> merge() {
    auto m = std::dynamic_pointer_cast<modules::gemMerge::GemMerge>(ModuleManager::getModule(ModuleName::GEM_MERGE, false));
    return m && m->isShow() ? m->view() : nullptr;
  }
  static bool showsText(const platform::DisplayObject& o, const std::string& text) {
    if (auto* t = dynamic_cast<const platform::TextField*>(&o); t && t->text() == text) return true;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
      for (int i = 0; i < c->numChildren(); ++i)
        if (showsText(*c->getChildAt(i), text)) return true;
    return false;
  }
};

}  // namespace

TEST_F(GemMergeOnThePack, MergeByTaps) {
  loginByTaps();

  // 1. The home gem building, then the merge tab.
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  ASSERT_TRUE(home && home->view());
  platform::DisplayObjectPtr building;
  for (const auto& b : home->view()->buildings())
    if (b.id == 7) building = b.layer;
  ASSERT_TRUE(building);
  tap(building);
  ASSERT_TRUE(becomesCurrent(ModuleName::GEM)) << current();
  auto host = std::dynamic_pointer_cast<modules::gem::Gem>(ModuleManager::getModule(ModuleName::GEM, false));
  ASSERT_TRUE(reach([&] { return host->view() && ModuleManager::getModule(ModuleName::GEM_INLAY, false); }));
  pumpFor(400);
  tap(host->view()->nav()->buttons().at(1));
  ASSERT_TRUE(reach([] { return merge() != nullptr; }));
  ASSERT_EQ(merge()->_listArr.size(), 5u);

  // 2. The attack stack expanded: three make one of the next grade.
  auto attack = merge()->rowOf(8302);
  ASSERT_TRUE(attack);
  pumpFor(200);
  {
    const auto p = attack->localToGlobal({450, 60});
    tapAt(p.x, p.y);
  }
  ASSERT_EQ(attack->_type, GemMergeUI::OPEN);
  merge()->_list->scrollToRow(merge()->_list->indexOf(attack.get()));
  pumpFor(400);
  EXPECT_TRUE(step("gem_merge_open.png", {"pos_mid", "navBtn1"}, {"点击展开合成", "合 成", "最 大", "X3"}));

  // 3. "合成" with its reply; the banner comes after the push.
  const auto body = standin_->server().fixtures().file("queued/06016.merge.json");
  ASSERT_TRUE(body);
  standin_->server().queueReply("06016", *body);
  platform::DisplayObjectPtr btn;
  for (int i = 0; i < attack->numChildren(); ++i)
    if (auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(attack->getChildAt(i)); b && b->sname == "gemMergeBtn")
      btn = b;
  ASSERT_TRUE(btn);
  tap(btn);
  ASSERT_TRUE(reach([] { return merge() && merge()->rowOf(8310) && !merge()->rowOf(8302); }));
  EXPECT_EQ(platform::json::stringify(standin_->server().log().requests("06016").back().request),
            R"({"mod":6,"act":16,"gem_id":5002,"number":1})");
  ASSERT_TRUE(reach([&] { return showsText(stage(), GemMergeUI::DONE_TEXT); }));
  EXPECT_TRUE(step("gem_merged.png", {"navBtn1"}, {GemMergeUI::DONE_TEXT, "点击展开合成"}));
}
