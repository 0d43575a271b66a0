/*
 * Sets up a battle screen that a test can drive with a finger, and records what the battle
 * announces. SetUp puts plain textures and a skill table in place on top of the base fixture, then
 * subscribes to four bus messages whose handlers fill counters and lists. A test next shapes the
 * role, VIP, dungeon or tower records, starts a battle, and sends touches through the offscreen
 * stage's touch processor, stepping a frame after each. Those records live in process-wide
 * singletons, so TearDown empties the dungeon, tower and VIP ones for the next test.
 */
#include "support/fight/ScreenFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/TableMessage.h"
#include "data/VipUtils.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/NativeStage.h"
#include "platform/text/TextField.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/display/ShownTexts.h"
#include "support/hud/Toasts.h"

namespace testsupport {

using core::MessageManager;
using events::ModuleMsgEvent;
using platform::Value;

namespace {
struct Pic {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};
// The screen's pictures at the pack's sizes, one colour each.
const Pic kPictures[] = {
    {"heroTipsBg", 91, 77, 0x102040},    {"heroTipsHp", 36, 26, 0xE03030},  {"heroTipsAnger", 36, 26, 0xFF9020},
    {"heroTipsSkillNameBg", 200, 36, 0x203060}, {"heroAttrFlag1", 40, 40, 0x40C040},
    {"heroAttrFlag2", 40, 40, 0x4040C0}, {"skillSelectBg", 640, 400, 0x302018}, {"skillSelect", 90, 90, 0xFFD040},
    {"skillLock", 90, 90, 0x404040},     {"startFightBg", 220, 80, 0x3070C0}, {"nextFightBg", 640, 120, 0x101010},
    {"nextFightD1", 80, 100, 0xFFD041},  {"nextFightD2", 80, 100, 0xFFD042}, {"nextFightD3", 80, 100, 0xFFD043},
    {"startFight_1", 220, 80, 0xFFFFF1}, {"startFight_2", 220, 80, 0xFFFFF2}, {"startFight_3", 220, 80, 0xFFFFF3},
    {"startFight_4", 220, 80, 0xFFFFF4}, {"startFight_5", 220, 80, 0xFFFFF5},
    // The cards' touch area and backs, so that a finger finds a card.
    {"heroAlphaBg", 92, 115, 0x000001},  {"heroBg1", 92, 115, 0x702020},   {"heroBg2", 226, 263, 0x702021},
};
}  // namespace

void FightScreenTest::SetUp() {
  // The control loop runs on the native stage's frames.
  core::Global::STAGE = &platform::NativeStage::instance();
  // A fatal assertion in the base set-up leaves just that function, so the check after it is what
  // stops this one from going on with a half-built fixture.
  FightTest::SetUp();
  if (HasFatalFailure()) return;
  auto& store = modules::fight::Fight::assetManager();
  for (const auto& p : kPictures) store.addTexture(p.name, solidTexture(p.w, p.h, p.rgb));
  // The speed and skip buttons at a size a finger finds.
  store.addTexture("jiashu1", solidTexture(100, 60, 0x3070C1));
  store.addTexture("jiashu2", solidTexture(100, 60, 0x3070C2));
  store.addTexture("jumpBtn", solidTexture(100, 60, 0xB04030));
  data::DataManager::setConfigData(data::DataManager::T_SKILL, data::tableRowsOf(fixture("tables/t01_hero_skill.json")));
  toastBox = modules::common::PublicMsgBox::create();
  setRole(20, 0);
  setVipRules({});
  MessageManager::addListener(ModuleMsgEvent::FIGHT_OVER,
                              core::MsgFunc::anonymous([this](const platform::Args&) { ++fightOvers; }));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE,
                              core::MsgFunc::anonymous([this](const platform::Args&) { ++nextWaves; }));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS,
                              core::MsgFunc::anonymous([this](const platform::Args& a) {
                                // A message without arguments is logged as state 0, so the list
                                // keeps one entry per message.
                                controlStates.push_back(a.empty() ? 0 : a[0].toInt());
                              }));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_START_PANEL_SHOW,
                              core::MsgFunc::anonymous([this](const platform::Args& a) {
                                panelShows.push_back(!a.empty() && a[0].truthy());
                                // Hiding leaves the time alone, so it stays that of the latest
                                // showing.
                                if (panelShows.back()) panelShownAt = now();
                              }));
}

void FightScreenTest::TearDown() {
  // TearDown also runs after a failed SetUp, when the renderer may not exist, hence the null test.
  if (auto* t = render ? &render->stage().touches() : nullptr) t->cancelAll();
  toastBox.reset();
  auto& fb = modules::fuben::FubenModel::getInstance();
  fb.dispose();
  fb.NpcDB.clear();
  modules::activity::shilianta::ShiLianTaModel::getInstance().mapList = Value::array();
  data::VipUtils::getInstance().clear();
  FightTest::TearDown();
  core::Global::STAGE = nullptr;
}

// Replaces the whole role record. An undefined skills value leaves the key out, which differs from
// storing an empty one.
void FightScreenTest::setRole(int level, int vip, const Value& skills) {
  Value role = Value::object({{"level", level}, {"vip_lv", vip}});
  if (!skills.isUndefined()) role.set("skills", skills);
  data::DataManager::setData("role_data", role);
}

// Writes two rows per code. With refusing = {103}, code 103 gets times 0 and the tip "VIP1 103" at
// VIP 0, then times 1 and no tip at VIP 1. A code outside the loop's list, such as 102, gets no
// row and is ignored without a failure.
void FightScreenTest::setVipRules(const std::vector<int>& refusing) {
  Value rows = Value::array();
  for (int code : {101, 103, 105, 106, 107, 109, 110, 111}) {
    bool refuses = false;
    for (int r : refusing) refuses = refuses || r == code;
    rows.push(Value::object({{"code", code}, {"vip_lv", 0}, {"times", refuses ? 0 : 1}, {"tips", refuses ? refusal(code) : ""}}));
    rows.push(Value::object({{"code", code}, {"vip_lv", 1}, {"times", 1}, {"tips", ""}}));
  }
  data::VipUtils::getInstance().parse(Value::object({{"data", Value::object({{"table_type", 34}, {"table", rows}})}}));
}

// The player records and the grid are replaced on each call, while NpcDB gains or overwrites one
// node and keeps the earlier ones until TearDown. With cells = 3 and finalCell = 3 the grid types
// are 1, 1, 3; a finalCell of 0 or above cells leaves them all 1.
void FightScreenTest::setDungeon(int nodeId, const std::string& isPass, int tjSkillId, int cells, int finalCell) {
  auto& fb = modules::fuben::FubenModel::getInstance();
  auto npc = std::make_shared<modules::fuben::FubenNpcVo>();
  npc->id = nodeId;
  npc->tjSkillId = tjSkillId;
  fb.NpcDB[nodeId] = npc;
  fb.npcId = nodeId;
  fb.npcUserDB = Value::array();
  if (!isPass.empty()) fb.npcUserDB.push(Value::object({{"node_id", std::to_string(nodeId)}, {"is_pass", isPass}}));
  fb.gridList = Value::array();
  for (int i = 1; i <= cells; ++i) fb.gridList.push(Value::object({{"index", i}, {"gridType", i == finalCell ? 3 : 1}}));
}

void FightScreenTest::setTower(const std::vector<std::pair<int, bool>>& floors) {
  // An entry for node 0 always leads the list, so the first floor given sits at index 1.
  Value list = Value::array({Value::object({{"node_id", 0}, {"star", 0}})});
  for (const auto& [node, star] : floors)
    list.push(Value::object({{"node_id", std::to_string(node)}, {"star", star ? "3" : "0"}}));
  modules::activity::shilianta::ShiLianTaModel::getInstance().mapList = list;
}

void FightScreenTest::startWhole(const std::string& id, const Value& reply) {
  // The reply has to be queued before the request goes out, or the request could be answered
  // without it.
  if (!reply.isUndefined()) standin().server().queueReply(id, platform::json::stringify(reply));
  // Drops the two module digits: "04010" gives "010", which stoi reads in base 10 as act 10, the
  // leading zero not making it octal.
  request(4, std::stoi(id.substr(2)));
  ASSERT_TRUE(waitShown());
}

void FightScreenTest::startMembersFirst(int act) {
  request(4, act);
  ASSERT_TRUE(waitShown());
  ASSERT_TRUE(waitState(modules::fight::FightControl::STATUS_SELECT_SKILLING));
}

// On a timeout the state actually reached is reported as a failure. Without a controller it just
// returns false, so callers need to check the result.
bool FightScreenTest::waitState(int state) {
  const bool ok = pumpUntil([&] { return modules::fight::Fight::fightCtrl && modules::fight::Fight::fightCtrl->currState() == state; });
  if (!ok && modules::fight::Fight::fightCtrl) ADD_FAILURE() << "state " << modules::fight::Fight::fightCtrl->currState() << (modules::fight::Fight::fightCtrl->running() ? ", running" : ", stopped");
  return ok;
}

// Dereferences without a check, so a battle must have been started first.
modules::fight::FightUI& FightScreenTest::ui() const { return *fight()->fightUI; }

void FightScreenTest::tap(double x, double y) {
  render->stage().touches().tap(x, y, touchId_++);
  frame();
}

void FightScreenTest::tapOn(const platform::DisplayObjectPtr& o) {
  // Bounds are taken in stage coordinates, the space touches use: a 100 by 60 button at (20, 40)
  // is tapped at (70, 70).
  const auto b = o->getBounds(&render->stage());
  tap(b.x + b.width / 2, b.y + b.height / 2);
}

void FightScreenTest::press(const platform::DisplayObjectPtr& o) {
  const auto b = o->getBounds(&render->stage());
  // The touch id is not advanced here, so move and release continue the same finger; release
  // advances it. A tap in between would reuse the id and break the gesture.
  render->stage().touches().began(b.x + b.width / 2, b.y + b.height / 2, touchId_);
  frame();
}

void FightScreenTest::move(double x, double y) {
  render->stage().touches().moved(x, y, touchId_);
  frame();
}

void FightScreenTest::release(double x, double y) {
  render->stage().touches().ended(x, y, touchId_++);
  frame();
}

std::vector<std::string> FightScreenTest::toasts() const {
  return testsupport::toastTexts(toastBox);
}

// An object counts as shown when it and its ancestors are visible with alpha above 0 and the chain
// ends at a stage. A detached object is therefore not shown, whatever its own flags say.
bool FightScreenTest::shownOnStage(const platform::DisplayObject& o) {
  const platform::DisplayObject* at = &o;
  for (; at; at = at->parent()) {
    if (!at->visible() || at->alpha() <= 0) return false;
    if (dynamic_cast<const platform::Stage*>(at)) return true;
  }
  return false;
}

std::vector<std::string> FightScreenTest::shownTexts(const platform::DisplayObject& root) {
  return testsupport::shownTexts(root);
}

}  // namespace testsupport
