/*
 * Sets up and clears the process-wide state that the widgets read: textures, configuration tables,
 * role, toast sink and tips root. SetUp fills these stores after the clock and renderer exist, and
 * TearDown releases whatever points at the fixture or its stage before the renderer goes. Between
 * the two, tests make records from the loaded tables and send touches through the stage's touch
 * processor. The free functions search a display tree, and most of them are built on findAll, so
 * they share its order and its habit of including the root.
 */
#include "Kit2Fixture.h"

#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/common/itemtips/ItemTips.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/data/ConfigFixture.h"
#include "support/text/TextFixtures.h"

namespace kit2test {

using platform::Value;

// The table is built on the first call and shared afterwards. Widgets look textures up by these
// names, and some tests need a name to be absent: the borders stop at smBorder5, so rank 7 finds
// no texture. Adding smBorder7 or skillBorder9 would break those tests.
const std::vector<TexSpec>& textureSpecs() {
  static const std::vector<TexSpec> specs = {
      // Item boxes, slots and tips.
      {"item239", 90, 90}, {"item1001", 90, 90}, {"item1002", 90, 90}, {"item2001", 90, 90}, {"item2002", 90, 90},
      {"item3001", 90, 90}, {"item4001", 90, 90}, {"item4002", 90, 90}, {"item4101", 90, 90}, {"item5102", 90, 90},
      {"smBorder1", 90, 90}, {"smBorder2", 90, 90}, {"smBorder3", 90, 90}, {"smBorder4", 90, 90},
      {"smBorder5", 90, 90}, {"level_bg", 40, 24}, {"heroNull", 100, 100}, {"arm_box", 100, 100},
      {"clothes_box", 100, 100}, {"shoe_box", 100, 100}, {"jewelry_box", 100, 100}, {"out_ack", 100, 100},
      {"inside_ack", 100, 100}, {"light_ack", 100, 100}, {"air_ack", 100, 100}, {"gestboxBg", 100, 100},
      {"can1", 30, 30}, {"can2", 30, 30}, {"can3", 30, 30}, {"can4", 30, 30}, {"mergeBoxBg", 150, 150}, {"gestNameBg", 120, 30}, {"mergeBoxPoint", 20, 20},
      {"lightSide1", 54, 54}, {"lightSide2", 54, 54}, {"lightSide3", 54, 54}, {"lightSide4", 54, 54},
      {"gestPoint", 16, 16}, {"bookInfoBg", 100, 100}, {"panelBg", 100, 100}, {"nameBg1", 200, 30},
      {"yellowLine", 500, 4}, {"globalBtn1", 180, 70}, {"globalBtn2", 120, 56},
      // Skill box.
      {"skillNull2", 100, 100}, {"skillLock", 80, 80}, {"skillNull", 80, 80}, {"sk11", 80, 80},
      {"bsk201", 80, 80}, {"skillBorder1", 86, 86}, {"skillBorder2", 86, 86}, {"skillBorder3", 86, 86},
      {"skill_chose_status", 104, 104},
      // Heads, stars, bars.
      {"h1", 90, 90}, {"h2", 90, 90}, {"h101", 90, 90}, {"h102", 90, 90}, {"h103", 90, 90}, {"heroNo", 100, 100},
      {"icon_pos_1", 36, 39}, {"icon_pos_2", 36, 39}, {"icon_pos_3", 36, 39}, {"icon_team_1", 30, 30},
      {"icon_team_2", 30, 30}, {"icon_team_3", 30, 30}, {"side1", 30, 30}, {"side2", 30, 30},
      {"choseBorder1", 104, 104}, {"choseBorder2", 104, 104}, {"choseBorder3", 104, 104},
      {"choseBorder4", 104, 104}, {"star0", 20, 34}, {"star1", 34, 34}, {"star2", 100, 34}, {"exp_bg", 190, 40},
      {"expVal1", 340, 26},
      // Rows.
      {"choseBoxBg", 306, 121}, {"choseBox0", 40, 40}, {"choseBox1", 40, 40}, {"gold", 30, 30},
      {"silver", 30, 30}, {"pos_mid", 40, 30}, {"heroBoxBg", 80, 80}, {"gemBorder", 40, 40},
      {"gemClose", 20, 20}, {"topSign", 70, 60},
      // Hero panel and body card.
      {"pro_bg", 300, 40}, {"expbox_bg", 300, 60}, {"exp_box_val", 160, 14}, {"icon_power", 30, 30},
      {"icon_break", 30, 30}, {"icon_book", 50, 50}, {"break_icon_btn", 50, 50}, {"pro_left", 20, 40},
      {"pro_right", 20, 40}, {"page_light", 14, 14}, {"page_dark", 14, 14}, {"icon_bg", 70, 70},
      {"main_attr_1", 40, 40}, {"main_attr_2", 40, 40}, {"main_attr_3", 40, 40}, {"titleBtn", 160, 40},
  };
  return specs;
}

platform::TexturePtr makeTexture(const TexSpec& s) {
  // A 32-bit FNV-1a hash of the name, which relies on unsigned wrap-around. The same name gives
  // the same colour in every run.
  std::uint32_t hash = 2166136261u;
  for (const char* c = s.name; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  // Keeps each channel between 0x40 and 0x7F, so no texture is black or white. A hash byte of 0x93
  // becomes 0x13 under the mask and 0x53 after the OR.
  const std::uint32_t rgb = (hash & 0x7F7F7F) | 0x404040;
  const std::string name = s.name;
  // The search is case-sensitive, and heroBoxBg is listed because its name has no "Border" in it.
  const bool frame = name.find("Border") != std::string::npos || name == "gemBorder" || name == "heroBoxBg";
  return testsupport::patternTexture(s.w, s.h, [=](int x, int y) -> std::uint32_t {
    // Leaves an opaque edge of 6 pixels on each side. In a 90-pixel frame, pixels 6 to 83 are
    // transparent, so what lies under a border stays visible.
    if (frame && x > 5 && y > 5 && x < s.w - 6 && y < s.h - 6) return 0;
    return 0xFF000000u | rgb;
  });
}

void Kit2Test::SetUp() {
  testsupport::VirtualTimeTest::SetUp();
  testsupport::registerGameFace();
  rf_ = std::make_unique<testsupport::RenderFixture>();
  // A fatal failure in SetUp makes googletest skip the test body, so no test runs without a
  // working renderer.
  ASSERT_TRUE(rf_->ok());
  auto& am = core::Global::assetManager();
  am.purge();
  for (const auto& s : textureSpecs()) am.addTexture(s.name, makeTexture(s));
  // Has to come before the tables are loaded, since a later reset would throw them away again.
  data::DataManager::reset();
  for (const auto& [file, text] : testsupport::fixtureTableFiles()) {
    // Each fixture text is a message whose data part holds a numeric table_type and the table. The
    // number is turned into a store name, and a type without a name is skipped.
    Value msg = platform::json::parseOrUndefined(text);
    const std::string_view table = data::DataManager::tableName(msg.get("data").get("table_type").toInt());
    if (!table.empty()) data::DataManager::setConfigData(table, msg.get("data").get("table"));
  }
  // Passing no fields stores the default role, level 30 included. It must follow the reset above.
  setRole(Value::object());
  // The lambda keeps a pointer to this fixture, so TearDown has to remove the sink before the
  // fixture is destroyed.
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
  modules::common::ItemTips::setRoot(std::static_pointer_cast<platform::DisplayObjectContainer>(rf_->stagePtr()));
}

// Undoes SetUp while the stage still exists: the sink is dropped first, then the tips are closed
// and let go of their root, and the stage is emptied. Only then do the renderer, the textures, the
// data and finally the clock go.
void Kit2Test::TearDown() {
  modules::common::kit::setToastSink(nullptr);
  modules::common::ItemTips::getInstance().close();
  modules::common::ItemTips::setRoot({});
  stage().removeChildren(0, -1, true);
  rf_.reset();
  core::Global::assetManager().purge();
  data::DataManager::reset();
  testsupport::VirtualTimeTest::TearDown();
}

// Serves the header's tap, began and ended, so the touch processor's type is needed only in this
// source file. A word other than these three does nothing.
void Kit2Test::stageTouches(const std::string& kind, double x, double y) {
  auto& t = stage().touches();
  if (kind == "tap") t.tap(x, y);
  if (kind == "began") t.began(x, y);
  if (kind == "ended") t.ended(x, y);
}

// Uses stage coordinates, so the offsets of all parents are included: bounds of 100, 10 with size
// 40 by 40 are tapped at 120, 30. The touch goes to whatever is on top at that point, so obj must
// not be covered at its centre.
void Kit2Test::tapOn(platform::DisplayObject& obj) {
  const platform::Rectangle b = obj.getBounds(&stage());
  tap(b.x + b.width / 2, b.y + b.height / 2);
}

Value Kit2Test::item(int id) {
  return data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(id)).clone();
}

Value Kit2Test::bagRow(int id, int itemId, Value extra) {
  Value base = item(itemId);
  // Type, icon, rank and equ_type are copied from the item's configuration, so row and item agree
  // unless a test overrides them.
  Value row = Value::object({{"id", id},
                             {"item_id", itemId},
                             {"type", base.get("type")},
                             {"item_ico", base.get("item_ico")},
                             {"rank", base.get("rank")},
                             {"num", 1},
                             {"hero_id", 0},
                             {"equ_type", base.get("equ_type")},
                             {"intensify_lv", 0},
                             {"identify", "0"},
                             {"inlay_attr", "0"},
                             {"attri_val", 30}});
  // Applied last, so a caller's field wins over the default of that name, and new fields are
  // added. Passing {"num", 6} replaces the 1 above.
  for (const auto& [k, v] : extra.members()) row.set(k, v);
  return row;
}

void Kit2Test::setBag(const Value& rows) { data::DataManager::setData("bag_data", rows); }

void Kit2Test::setRole(Value fields) {
  // Starts from these defaults on each call, not from the role set before, so a test must pass all
  // the fields it wants changed in one call.
  Value role = Value::object({{"level", 30}, {"ui_scene", "1,2,5"}, {"dentify_attri", "0"}});
  for (const auto& [k, v] : fields.members()) role.set(k, v);
  data::DataManager::setData("role_data", role);
}

// Walks depth first and tests an object before its children, which gives display order. The root
// is tested too, so named and ofType can return it. The pointers are borrowed and hold only while
// the tree keeps those objects.
std::vector<platform::DisplayObject*> findAll(platform::DisplayObject& root, const Pred& p) {
  std::vector<platform::DisplayObject*> out;
  std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
    if (p(o)) out.push_back(&o);
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
      for (const auto& ch : c->children()) walk(*ch);
  };
  walk(root);
  return out;
}

std::vector<platform::DisplayObject*> named(platform::DisplayObject& root, const std::string& name) {
  return findAll(root, [&](platform::DisplayObject& o) { return o.name() == name; });
}

int countNamed(platform::DisplayObject& root, const std::string& name) {
  return static_cast<int>(named(root, name).size());
}

int countChildrenNamed(platform::DisplayObjectContainer& c, const std::string& name) {
  int n = 0;
  for (const auto& ch : c.children()) n += ch->name() == name;
  return n;
}

std::vector<std::string> texts(platform::DisplayObject& root) {
  std::vector<std::string> out;
  for (auto* t : ofType<platform::TextField>(root)) out.push_back(t->text());
  return out;
}

bool hasText(platform::DisplayObject& root, const std::string& s) { return textField(root, s) != nullptr; }

// Compares the whole text, so "10" doesn't find "10银币". With several matches, the first in display
// order is returned.
platform::TextField* textField(platform::DisplayObject& root, const std::string& s) {
  for (auto* t : ofType<platform::TextField>(root))
    if (t->text() == s) return t;
  return nullptr;
}

int drawnImages(platform::DisplayObject& root) {
  int n = 0;
  // An image whose texture name was not found adds 0, so this can be less than the number of Image
  // objects.
  for (auto* i : ofType<platform::Image>(root)) n += i->texture() != nullptr;
  return n;
}

}  // namespace kit2test
