#include "support/role/RolePageFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleName;
using platform::Value;

void RolePageTest::SetUp() {
  HudTest::SetUp();
  // Cloned so that changes a test makes to the store's records leave this copy as it was loaded.
  heroData_ = data::DataManager::getData("hero_data").clone();
  auto& am = core::Global::assetManager();
  for (const char* n : {"heroNull", "heroNo", "level_bg", "arm_box", "clothes_box", "shoe_box", "jewelry_box", "out_ack",
                        "inside_ack", "light_ack", "air_ack", "skillNull2", "skillNull", "skillLock", "sk11", "sk12",
                        "bsk201", "titleBtn", "teamBtn", "full", "light", "reputationVal", "globalBtn1", "icon_bg",
                        "gestboxBg", "bookInfoBg"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(80, 80, 0x406080));
  for (int h = 101; h <= 110; ++h)
    if (!am.getTexture("h" + std::to_string(h))) am.addTexture("h" + std::to_string(h), solidTexture(80, 80, 0x604020));
  StubModules::reset();
  StubModules::registerNames({ModuleName::ACTION_SKILL, ModuleName::MENTAL, ModuleName::HERO_INFO, ModuleName::EQUIP_INFO,
                              ModuleName::EQUIP_LIST, ModuleName::GEST_INFO, ModuleName::GEST_LIST,
                              ModuleName::GEST_LEARN, ModuleName::TRANS_POWER});
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
  const std::string k = events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE;
  // The handlers capture this, so TearDown has to remove them before the fixture is destroyed.
  // Each message adds one entry to both lists, an empty Value when it carries no arguments, so
  // heard[i] and heardArgs[i] belong together.
  for (const std::string& key : {k, std::string(modules::role::RoleUI::SHOW_COMPLEATE)})
    core::MessageManager::addListener(key, core::MsgFunc::bound(this, key, [this, key](const platform::Args& a) {
                                        heard.push_back(key);
                                        heardArgs.push_back(a.empty() ? Value() : a[0]);
                                      }));
}

void RolePageTest::TearDown() {
  if (page) page->destroy();
  page.reset();
  // Reads the list of opened modules, so it comes before the stubs are reset.
  for (const auto& [name, args] : StubModules::opened)
    if (auto m = core::ModuleManager::getModule(name, false)) m->destroy();
  StubModules::reset();
  modules::common::kit::setToastSink(nullptr);
  core::MessageManager::removeAll();
  HudTest::TearDown();
}

void RolePageTest::build() {
  page = std::make_shared<modules::role::RoleUI>();
  layers.sceneLayer->addChild(page);
}

Value RolePageTest::heroes() { return data::DataManager::getData("hero_data").get("data").get("hero"); }
Value RolePageTest::hero(int id) { return data::DataManager::getHeroDataById(Value(id)); }

namespace {
platform::Point centre(platform::DisplayObject& o, platform::Stage& stage) {
  const auto b = o.getBounds(&stage);
  return {b.x + b.width / 2, b.y + b.height / 2};
}
}  // namespace

// Press and release each work out the centre anew, so a release follows an object that moved in
// between.
void RolePageTest::pressOn(platform::DisplayObject& o) {
  const auto p = centre(o, *stage);
  stage->touches().began(p.x, p.y);
}
void RolePageTest::releaseOn(platform::DisplayObject& o) {
  const auto p = centre(o, *stage);
  stage->touches().ended(p.x, p.y);
}
void RolePageTest::tapOn(platform::DisplayObject& o) {
  const auto p = centre(o, *stage);
  stage->touches().tap(p.x, p.y);
}

// The start point is taken once, so the finger's path doesn't depend on the pictures moving under
// it. With dx = -200 the ten moves land at -20, -40 and so on to -200, with a frame run before
// each.
void RolePageTest::swipe(double dx) {
  const auto p = centre(*page->_scroller, *stage);
  auto& t = stage->touches();
  t.began(p.x, p.y);
  for (int i = 1; i <= 10; ++i) {
    frame();
    t.moved(p.x + dx * i / 10, p.y);
  }
  frame();
  t.ended(p.x + dx, p.y);
  frames(120);
}

std::vector<int> RolePageTest::headTypes() const {
  std::vector<int> out;
  for (auto& h : page->_teamArea->_headBoxArr) out.push_back(h->_type);
  return out;
}

std::vector<std::string> RolePageTest::opened() const { return StubModules::openedNames(); }

}  // namespace testsupport
