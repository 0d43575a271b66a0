/*
 * Prepares the result panel's surroundings and drives it from a test. setBattle writes the outcome
 * straight into the fight model, showPanel puts the panel on the alert layer, and runUntil, runFor
 * and tap move the frames on. Bus messages, module switches and the recording modules' calls all
 * go into one log in the order they happen, so a test can compare their order across sources;
 * messages are also kept with their values. The set-up builds on FightTest's, and the tear-down
 * undoes its own part before handing over to the base.
 */
#include "support/fight/ResultFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "core/RouteWait.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/home/FeatureHooks.h"
#include "platform/audio/AudioEngine.h"
#include "platform/package/Package.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/fight/SkeletalDoc.h"

namespace testsupport {

using core::ModuleName;
using platform::Value;

namespace {
// Modules are built by factories and have no link to the test, so they reach its log through this
// pointer. It is set only between set-up and tear-down; otherwise logCall does nothing.
std::vector<std::string>* g_log = nullptr;
void logCall(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// A recording module that also logs its showings, in the order of the bus.
template <class Base>
class Logged : public Base {
 public:
  using Base::Base;
  // The base runs first, so anything it logs while showing comes before this entry.
  void show() override {
    Base::show();
    logCall("show:" + this->Name());
  }
};

// The screens the routes and shortcuts open, beyond the battle's own feature modules.
const char* kScreens[] = {ModuleName::EQUIP, ModuleName::GEM,  ModuleName::BUDDHIST, ModuleName::HERO,
                          ModuleName::HERO_TEMPLE, "heroBook.HeroBook", "actionSkill.ActionSkill"};

// A one-bone document of n frames.
Value doc(int frames) {
  // The first key is at frame 0 and the second at the last index, frames - 1, moved to x 10: 30
  // frames give keys at 0 and 29.
  return skeletalDoc({{.pictures = {"resultPart.png"}, .keys = {{.fi = 0}, {.fi = frames - 1, .x = 10}}}}, frames);
}
}  // namespace

void RecordingFuben::openGridLog() {
  ++gridLogs;
  logCall("route:fuben:openGridLog");
}
void RecordingArena::goback() {
  ++gobacks;
  logCall("route:biwuchang:goback");
}
void RecordingBossEvent::checkBossState() {
  ++checks;
  logCall("route:gmd:checkBossState");
}

Value ResultTest::itemRows() {
  // Only rows of type "2" get equ_type "1"; here those are 1001 and 1002. The std::string makes
  // this a comparison of text, not of pointers.
  auto row = [](const char* id, const char* type, const char* name) {
    return Value::object({{"id", id}, {"item_name", name}, {"item_ico", id}, {"type", type}, {"rank", "2"},
                          {"equ_type", type == std::string("2") ? "1" : "0"}});
  };
  return Value::array({row("1001", "2", "青钢剑"), row("1002", "2", "玄铁甲"), row("4001", "4", "攻击宝石1级"),
                       row("5102", "7", "任盈盈魂魄"), row("239", "1", "侠客令"), row("2001", "3", "精铁")});
}

Value ResultTest::award(int star, const std::vector<std::string>& items) {
  Value list = Value::array();
  // An id given twice yields two entries of number 1, not one of number 2; an empty list leaves
  // nodeAward an empty array.
  for (const auto& id : items) list.push(Value::object({{"id", id}, {"number", 1}}));
  return Value::object({{"star", star},        {"level", "12"},   {"exp", "50"},      {"money", "100"},
                        {"ll", "20"},          {"popularity", "0"}, {"gx", "0"},       {"sq", "0"},
                        {"currExp", "60"},     {"sumExp", "100"},  {"nodeAward", list},
                        {"tipWords", Value::array({Value::object({{"type", 0}, {"words", "获得铜钱100"}})})}});
}

void ResultTest::setRole(int level) {
  data::DataManager::setData("role_data", Value::object({{"level", level}, {"user_id", "1"}}));
}

void ResultTest::SetUp() {
  FightTest::SetUp();
  // A fatal failure in the base ends only the base's function, so it has to be checked here before
  // its results are used.
  if (HasFatalFailure()) return;
  g_log = log_.get();
  audio = RecordingAudio::install();
  core::SoundManager::getInstance().reset();
  core::ResourceManager::reset();
  // A package made in memory: each defined sound name gets a three-byte entry, and the whole is
  // written out and parsed back to stand under "Fight_1".
  platform::package::PackageWriter w("fight");
  for (auto name : core::SoundName::Definitions) w.definition(std::string(name), "sound", {1, 2, 3});
  core::ResourceManager::RES_DATA["Fight_1"].package = platform::package::Package::parse(w.write());
  core::ResourceManager::RES_TYPE["Fight_1"] = std::string(core::ResourceManager::PACKAGE_TYPE);
  core::SoundName::MusicVolume = -1;
  core::SoundName::SoundVolume = -1;

  auto& store = modules::fight::Fight::assetManager();
  store.addTexture("fightoverBg", solidTexture(320, 480, 0x302010));
  store.addTexture("fightoverExpBg", solidTexture(460, 31, 0x202020));
  store.addTexture("fightoverExpFg", solidTexture(460, 31, 0x20C020));
  for (const char* n : {"fightoverRs4", "fightoverRs5", "fightoverRs6"}) store.addTexture(n, solidTexture(300, 120, 0x802020));
  for (const char* n : {"bz", "qx", "yxl", "sx", "xq"}) store.addTexture(n, solidTexture(100, 100, 0x2040A0));
  store.addTexture("resultPart", solidTexture(20, 20, 0xFFFF00));
  // Registers fightvictory1 to fightvictory3, all of the same length, so timing does not depend on
  // the grade.
  for (int v = 1; v <= 3; ++v) store.addObject("fightvictory" + std::to_string(v), doc(kRatingFrames));
  store.addObject("EquipExplode", doc(kBurstFrames));
  store.addObject("UpgradeVipBtn", doc(20));
  auto& shared = core::Global::assetManager();
  shared.addTexture("gateRed", solidTexture(40, 40, 0xE03030));
  shared.addTexture("globalBtn4", solidTexture(160, 60, 0x806030));
  shared.addTexture("globalBtn5", solidTexture(160, 60, 0x604020));
  for (int i = 1; i <= 3; ++i) shared.addTexture("propsect_" + std::to_string(i), solidTexture(90, 90, 0xFFFFFF));

  data::DataManager::setConfigData("base_item", itemRows());
  setRole(12);
  modules::chuangdang::ChuangdangModel::getInstance().openMapList = Value::array();
  modules::chuangdang::ChuangdangModel::getInstance().gatewayList = Value::object();
  modules::home::FeatureHooks::reset();

  auto reg = [](const std::string& n, auto make) { core::ModuleManager::registerModuleFactory(n, make); };
  reg(ModuleName::FUBEN, [] { return core::Module::create<Logged<RecordingFuben>>(ModuleName::FUBEN); });
  reg(ModuleName::BIWUCHANG, [] { return core::Module::create<Logged<RecordingArena>>(ModuleName::BIWUCHANG); });
  reg(ModuleName::GMD, [] { return core::Module::create<Logged<RecordingBossEvent>>(ModuleName::GMD); });
  std::vector<std::string> plain(std::begin(kScreens), std::end(kScreens));
  for (const char* n : {ModuleName::GEST_PATCH_LOOT, ModuleName::SHILIANTA, ModuleName::CHUANGDANG, ModuleName::BOTTOMMENU})
    plain.emplace_back(n);
  plain.push_back(ModuleName::RECHARGE);
  // The name is captured by value because the factory runs after the loop variable is gone.
  for (const auto& name : plain) reg(name, [name] { return core::Module::create<Logged<RecordingModule>>(name); });

  using events::ModuleMsgEvent;
  for (const char* id : {ModuleMsgEvent::FIGHT_EXIT, ModuleMsgEvent::FIGHT_REPLAY, ModuleMsgEvent::FIGHT_RESULT,
                         ModuleMsgEvent::FUBEN_FIGHT_RESULT, ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE,
                         ModuleMsgEvent::PUBLIC_MSG, ModuleMsgEvent::CHILD_MOD_CHANGE,
                         ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE})
    listen(id);
  core::ModuleManager::addSwitchListener(core::SwitchListener::anonymous(
      [this](const core::ModulePtr&, const core::ModulePtr& current) {
        // A switch that leaves no current module is not logged.
        if (current) log_->push_back("switch:" + current->Name());
      }));
}

void ResultTest::listen(const std::string& id) {
  // Each message goes to bus with its values and to the log by id alone. The listener is kept with
  // its id so that the tear-down can remove the same one.
  auto fn = core::MsgFunc::anonymous([this, id](const platform::Args& a) {
    bus.push_back({id, a});
    log_->push_back(id);
  });
  core::MessageManager::addListener(id, fn);
  listeners_.emplace_back(id, fn);
}

void ResultTest::TearDown() {
  core::RouteWait::cancel();
  // The panel is cleared and taken off its layer before the store that holds its art is purged.
  if (panel) {
    panel->clear();
    panel->removeFromParent();
    panel.reset();
  }
  for (auto& [id, fn] : listeners_) core::MessageManager::removeListener(id, fn);
  listeners_.clear();
  // The log belongs to the test object, so the pointer is dropped before that object goes; later
  // module calls then log nothing.
  g_log = nullptr;
  modules::home::FeatureHooks::reset();
  auto& store = modules::fight::Fight::assetManager();
  store.purge();
  auto& shared = core::Global::assetManager();
  for (const char* n : {"gateRed", "globalBtn4", "globalBtn5", "propsect_1", "propsect_2", "propsect_3"})
    shared.removeTexture(n);
  core::SoundManager::getInstance().reset();
  core::ResourceManager::reset();
  platform::audio::AudioEngine::instance().setBackend(nullptr);
  core::SoundName::MusicVolume = -1;
  core::SoundName::SoundVolume = -1;
  FightTest::TearDown();
}

void ResultTest::setBattle(const std::string& from, int victory, const Value& awardRec) {
  // The model is a singleton, so isReplay and the ids are written each time rather than left from
  // an earlier battle. The node and new node are both 101.
  auto& m = modules::fight::FightModel::getInstance();
  m.from = from;
  m.battleResult = Value::object({{"victory", victory}, {"battleTimes", 2}});
  m.battleAward = awardRec;
  m.isReplay = false;
  m.mapId = 1;
  m.nodeId = 101;
  m.newNodeId = 101;
}

std::shared_ptr<modules::fight::FightOverUI> ResultTest::showPanel() {
  if (!panel) panel = std::make_shared<modules::fight::FightOverUI>();
  auto& layers = core::Layer3DManager::getInstance();
  // The layer is emptied first, so a second call adds the same panel again and does not build a
  // new one. It is on the layer before show() runs.
  layers.removeAlertAllChild();
  layers.addToAlertLayer(panel);
  panel->show();
  return panel;
}

bool ResultTest::runUntil(const std::function<bool()>& pred, double limitS) {
  // The limit is cut down to whole frames: 0.5 s gives 30. The condition is tested before each
  // frame and once after the last, so a limit of 0 still tests it once without moving time.
  const int n = static_cast<int>(limitS * 60);
  for (int i = 0; i < n; ++i) {
    if (pred()) return true;
    frame();
  }
  return pred();
}

// Rounds to the nearest frame, unlike runUntil: 0.11 s is 6.6 frames and runs 7.
void ResultTest::runFor(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

std::vector<ResultTest::Heard> ResultTest::heard(const std::string& id) const {
  std::vector<Heard> out;
  // Matches are copied in order of arrival; an id not heard gives an empty list.
  for (const auto& h : bus)
    if (h.id == id) out.push_back(h);
  return out;
}

void ResultTest::tap(const platform::DisplayObject& target) {
  // Bounds are taken in stage coordinates, so x 100 and width 60 tap at 130. Only the point is
  // passed on, not the target, so the object must be on stage and uncovered there. One frame then
  // runs before the caller looks at the result.
  const auto b = target.getBounds(&render->stage());
  render->stage().touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  frame();
}

}  // namespace testsupport
