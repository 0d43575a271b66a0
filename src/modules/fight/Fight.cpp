/*
 * Takes a battle from the server's start reply to its exit. A reply is matched to a row of
 * startTable and parsed into the shared FightModel; then the assets load while the module opens,
 * and loadEnd reports to the base class once the store waits for nothing more. Battles that open
 * members first get their script later through onScript, the others bring it with the start.
 * FightControl plays the waves, and messages lead back here for the next wave, the end, a replay
 * or the exit. onExit must run before another start is accepted, since onStart drops replies while
 * a battle shows.
 */
#include "modules/fight/Fight.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/net/NetRecvEvent.h"
#include "data/BgEffectDB.h"
#include "data/EffectDB.h"
#include "data/GatewayDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/common/WaitBar.h"
#include "modules/fight/FightAssets.h"
#include "modules/fight/FightError.h"
#include "modules/fight/effect/DaZhaoEffect.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/model/ScriptBounds.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/HeroBase.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/FightMap.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/HeroTips.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/home/FeatureHooks.h"
#include "modules/start/Start.h"
#include "modules/talk/Talk.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using core::net::NetRecvEvent;
using events::ModuleMsgEvent;
using platform::Value;

namespace {
constexpr const char* kTrace = "fight";
// The literal id is heard for the dungeon monster's battle alone: awaitsScript turns it down for
// the other origins.
constexpr const char* kScriptIds[] = {NetRecvEvent::FIGHT_BATTLE_ROUND, NetRecvEvent::FIGHT_SHILIANTA_BATTLE, "04038"};

FightModel& model() { return FightModel::getInstance(); }

// Takes null because a start row may name no module to hide.
void hideModule(const char* name) {
  if (!name) return;
  if (auto m = ModuleManager::getModule(name, false)) m->hide();
}

void showModule(const char* name) {
  if (auto m = ModuleManager::getModule(name, false)) m->show();
}
}  // namespace

// The table is static because its rows are kept by address, in the listeners of the constructor
// and in current_. The order of the rows counts too: the startFuben methods pick theirs by index,
// so a row added above them shifts those numbers.
const std::vector<Fight::Start>& Fight::startTable() {
  static const std::vector<Start> table = {
      {NetRecvEvent::FIGHT_MEMBER_INIT, FightModel::FROM_NORMAL, true, true, nullptr},
      {NetRecvEvent::FIGHT_BIBUCHANG_DATA, FightModel::FROM_BIWUCHANG_PAIMING, false, true, nullptr},
      {NetRecvEvent::FIGHT_BIBUCHANG_CAOLIAN, FightModel::FROM_BIWUCHANG_CAOLIAN, false, true, nullptr},
      {NetRecvEvent::FIGHT_QIANGDIZI_DATA, FightModel::FROM_QIANG_DIZI, false, false, nullptr},
      {NetRecvEvent::FIGHT_QIANGDIZI_DATA_1, FightModel::FROM_QIANG_DIZI, false, false, nullptr},
      {NetRecvEvent::FIGHT_QIANGDIZI_DATA_2, FightModel::FROM_QIANG_DIZI, false, false, nullptr},
      {NetRecvEvent::FIGHT_QIANGDIZI_DATA_3, FightModel::FROM_WUGONG_ZHENGDUO, false, false, ModuleName::GEST_PATCH_LOOT},
      {NetRecvEvent::FIGHT_BIWU_ZHANKUANG, FightModel::FROM_BIWU_ZHANKUANG, false, false, ModuleName::BIWUCHANG},
      {NetRecvEvent::FIGHT_FUBEN_MONSTER, FightModel::FROM_FUBEN_MONSTER, true, false, ModuleName::FUBEN},
      {NetRecvEvent::FIGHT_FUBEN_HERO, FightModel::FROM_FUBEN_HERO, false, false, ModuleName::FUBEN},
      {NetRecvEvent::FIGHT_FUBEN_LOG, FightModel::FROM_FUBEN_LOG, false, false, ModuleName::FUBEN},
      {NetRecvEvent::FIGHT_XIURU, FightModel::FROM_XIURU, false, false, nullptr},
      {NetRecvEvent::FIGHT_GMD, FightModel::FROM_GMD, false, false, ModuleName::GMD},
      {NetRecvEvent::FIGHT_GMD_PLAYER, FightModel::FROM_GMD_PLAYER, false, false, ModuleName::GMD},
      {NetRecvEvent::FIGHT_SHILIANTA, FightModel::FROM_SHILIANTA, true, false, ModuleName::SHILIANTA},
  };
  return table;
}

core::CustomAssetManager& Fight::assetManager() {
  // Created with new and not deleted, so the store is still there when a Fight is destroyed late
  // in the shutdown and its destructor calls FightAssets::cancel.
  static core::CustomAssetManager* store = [] {
    auto* s = new core::CustomAssetManager();
    s->waitMsgEvent = ModuleMsgEvent::FIGHT_RESLOAD_OK;
    return s;
  }();
  return *store;
}

std::shared_ptr<core::IView> Fight::screen() const { return fightUI; }

Fight::Fight() : core::Module(ModuleName::FIGHT) {
  FightData::fight = this;
  fightCtrl = std::make_shared<FightControl>();
  // The background table ships with the common group; it is read once per run.
  auto& shared = core::Global::assetManager();
  if (auto xml = shared.getXml("FightBgEffect")) {
    if (!data::BgEffectDB::isParse) data::BgEffectDB::getInstance().parse(xml->document_element());
    shared.removeXml("FightBgEffect");
  }
  for (const auto& row : startTable())
    MessageManager::addListener(row.id, core::MsgFunc::bound(this, row.id, [this, r = &row](const platform::Args& a) {
                                  onStart(a, *r);
                                }));
  for (const char* id : kScriptIds)
    MessageManager::addListener(id, core::MsgFunc::bound(this, id, [this, id](const platform::Args& a) {
                                  onScript(id, a);
                                }));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_OVER, core::MsgFunc(this, &Fight::onFightOver));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE, core::MsgFunc(this, &Fight::onNextBattle));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_REPLAY, core::MsgFunc(this, &Fight::onReplay));
  MessageManager::addListener(ModuleMsgEvent::FIGHT_EXIT, core::MsgFunc(this, &Fight::onExit));
  MessageManager::addListener(NetRecvEvent::GRID_LOG_NEW_MESSAGE, core::MsgFunc(this, &Fight::onNewLog));
  replayTimer_.addTickListener(platform::Callback<>(this, &Fight::replayStart));
}

// Cancelling first keeps a load that is still running from calling back. The global pointer is
// cleared only if it still names this object, as a newer Fight may have put itself there.
Fight::~Fight() {
  FightAssets::cancel();
  if (FightData::fight == this) FightData::fight = nullptr;
}

// Besides the factory this fills two hooks, through which the start and home modules reach the
// battle code. The preload hook looks the module up when it is called, not now.
void Fight::registerFactory() {
  ModuleManager::registerModuleFactory(ModuleName::FIGHT, [] { return core::Module::create<Fight>(); });
  start::Start::fightPreloadRes = [] {
    if (auto f = std::dynamic_pointer_cast<IFight>(ModuleManager::getModule(ModuleName::FIGHT))) f->preloadRes();
  };
  home::FeatureHooks::fightSwitchAccount = [] { Fight::switchAccount(); };
}

void Fight::switchAccount() { FightAssets::switchAccount(); }
void Fight::preloadRes() { FightAssets::preloadRes(); }
void Fight::preloadUpdateSkillEct() { FightAssets::preloadUpdateSkillEct(); }

// ---------------------------------------------------------------- start

void Fight::onStart(const platform::Args& a, const Start& row) {
  const Value reply = a.empty() ? Value() : a[0];
  if (!FightError::parseError(reply)) return;
  // The model is shared, so parsing a second start would overwrite the fighters of the battle on
  // screen.
  if (isShow()) {
    JH_TRACE(kTrace, "start reply ", row.id, " while a battle runs dropped");
    return;
  }
  if (row.membersFirst)
    openMembersFirst(reply, row);
  else
    openWhole(reply, row);
}

// Finds the normal battle's row by its origin and opens it directly, so the parseError and isShow
// checks of onStart do not run on this path.
void Fight::startFight(const Value& reply) {
  for (const auto& row : startTable())
    if (row.from == std::string_view(FightModel::FROM_NORMAL)) return openMembersFirst(reply, row);
}

// Rows 8, 9 and 10 of startTable are the dungeon's monster, hero and log battles, counted from 0.
void Fight::startFubenMonster(const Value& reply) { onStart({reply}, startTable()[8]); }
void Fight::startFubenHero(const Value& reply) { onStart({reply}, startTable()[9]); }
void Fight::startFubenLog(const Value& reply) { onStart({reply}, startTable()[10]); }

void Fight::openMembersFirst(const Value& reply, const Start& row) {
  if (!reply.isObject()) {
    JH_TRACE(kTrace, "start reply ", row.id, " without a member part dropped");
    common::loadingBar(false);
    return;
  }
  if (malformedStart(reply, row)) return;
  // Kept for the end of the battle, where onFightOver uses it to look up the cell fought on. It
  // counts from 1.
  if (row.id == std::string_view(NetRecvEvent::FIGHT_FUBEN_MONSTER)) model().fubenGridIndex = reply["index"].toInt();
  model().from = row.from;
  // Cleared so that the answer to an earlier battle's request cannot be taken for this one's
  // script. Only the move bar's own request makes onScript listen.
  model().scriptAsked = false;
  current_ = &row;
  common::loadingBar(true);
  // Must come before queueBattle, which reads the fighters and the map id from the model to know
  // which files to queue.
  model().parseMemberData(reply);
  FightAssets::queueBattle(model());
  model().isReplay = false;
  _showState = true;
  // The load may end after the module is gone. A weak pointer lets the callback notice that, and
  // does not keep the module alive meanwhile.
  std::weak_ptr<core::Module> self = weak_from_this();
  FightAssets::load([self] {
    if (auto f = std::static_pointer_cast<Fight>(self.lock())) f->loadEnd();
  });
  open(row);
}

// Opens a battle whose reply already holds the script, with the members under ui_data. It loads in
// two steps: the first brings the effect table along with the pictures, and only then can
// loadEffectRes look up the effects the script uses and queue them for the second. loadEnd runs
// after both.
void Fight::openWhole(const Value& reply, const Start& row) {
  if (!reply["ui_data"].isObject()) {
    JH_TRACE(kTrace, "start reply ", row.id, " without a member part dropped");
    common::loadingBar(false);
    return;
  }
  if (malformedStart(reply["ui_data"], row)) return;
  model().from = row.from;
  current_ = &row;
  common::loadingBar(true);
  model().parseBiwuchangData(reply);
  FightAssets::queueBattle(model());
  model().isReplay = false;
  _showState = true;
  std::weak_ptr<core::Module> self = weak_from_this();
  FightAssets::load([self] {
    auto f = std::static_pointer_cast<Fight>(self.lock());
    if (!f) return;
    // loadEffectRes asks this table about each effect, so it has to be parsed before the second
    // queue is filled.
    if (!data::EffectDB::isParse) data::EffectDB::getInstance().parseFrom(assetManager(), "fightEffectXml");
    FightAssets::loadEffectRes(model());
    FightAssets::load([self] {
      if (auto f = std::static_pointer_cast<Fight>(self.lock())) f->loadEnd();
    });
  });
  open(row);
}

// A side that does not fit the formation cannot be played: the battle does not open, and the
// feature's screen stays as it was.
bool Fight::malformedStart(const Value& members, const Start& row) {
  const std::string why = ScriptBounds::malformedMembers(members);
  if (why.empty()) return false;
  JH_TRACE(kTrace, "start reply ", row.id, " dropped: ", why);
  common::loadingBar(false);
  return true;
}

void Fight::open(const Start& row) {
  if (row.bySwitch)
    ModuleManager::switchModule(ModuleName::FIGHT);
  else
    ModuleManager::enterModule(ModuleName::FIGHT);
}

// Finishes what needs the loaded files: portraits are cut to size, the font is registered and the
// effect table is parsed if openWhole has not done so. If the store still waits for resources, the
// rest is put off until FIGHT_RESLOAD_OK.
void Fight::loadEnd() {
  FightAssets::lastMerger(model().heroList);
  FightAssets::registerFont();
  if (!data::EffectDB::isParse) data::EffectDB::getInstance().parseFrom(assetManager(), "fightEffectXml");
  if (assetManager().hasWaitRes()) {
    MessageManager::addListener(ModuleMsgEvent::FIGHT_RESLOAD_OK, core::MsgFunc(this, &Fight::onResLoadOk));
    return;
  }
  resLoadCallback(1);
}

void Fight::onResLoadOk(const platform::Args&) {
  // The listener serves one load. Left in place, it would report a later preload, which ends with
  // the same message, as this battle's load.
  MessageManager::removeListener(ModuleMsgEvent::FIGHT_RESLOAD_OK, core::MsgFunc(this, &Fight::onResLoadOk));
  if (!isShow()) return;
  resLoadCallback(1);
}

// ---------------------------------------------------------------- show

void Fight::buildLayers() {
  mapLayer = std::make_shared<FightMap>();
  ectInLayer = std::make_shared<platform::Sprite>();
  batchBottomLayer = std::make_shared<platform::Sprite>();
  heroLayer = std::make_shared<HeroLayer>();
  fightUI = std::make_shared<FightUI>();
  ectOutLayer = std::make_shared<platform::Sprite>();
  // These layers only show effects. ectOutLayer lies above the cards and the battle UI, so if it
  // took touches it would catch those meant for them.
  for (const auto& l : {ectInLayer, batchBottomLayer, ectOutLayer}) l->setTouchable(false);
  heroLayer->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Fight::onHeroTouch));
}

// A touch that begins on a card shows that fighter's info card; its end, wherever it ends, hides it.
void Fight::onHeroTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (const auto* t = te->getTouch(heroLayer.get(), platform::TouchPhase::Began)) {
    // The touched object may be a picture inside a card, so the search climbs the parents until it
    // meets the card or reaches the layer.
    for (auto* o = t->target; o && o != heroLayer.get(); o = o->parent())
      if (auto* card = dynamic_cast<HeroBase*>(o)) {
        if (card->heroVo) HeroTips::getInstance().show(card->heroVo);
        return;
      }
  }
  if (te->getTouch(heroLayer.get(), platform::TouchPhase::Ended)) HeroTips::getInstance().hide();
}

// Puts the battle on the scene. The layers are built at the first show and used again by later
// ones, so onExit empties them but keeps the objects. The control starts last, when the map and
// the layers are in place.
void Fight::show() {
  if (!fightUI) buildLayers();
  fightUI->init();
  if (auto& scene = core::Layer3DManager::getInstance().sceneLayer) {
    // The order of this array is the stacking order, bottom first.
    const platform::DisplayObjectPtr layers[] = {mapLayer, ectInLayer, batchBottomLayer, heroLayer, fightUI, ectOutLayer};
    for (const auto& l : layers) scene->addChild(l);
  }
  _showState = true;
  hideModule(ModuleName::BOTTOMMENU);
  mapLayer->initMap();
  const std::string& from = model().from;
  // False for the three origins that open members first and fetch their script later, true for the
  // rest: a FROM_GMD battle gets true, a FROM_NORMAL one false.
  model().isSelectSkill =
      !(from == FightModel::FROM_NORMAL || from == FightModel::FROM_FUBEN_MONSTER || from == FightModel::FROM_SHILIANTA);
  if (current_) hideModule(current_->hidden);
  fightCtrl->start();
  playMusic(core::SoundName::Battle);
}

void Fight::playMusic(std::string_view path) {
  // Asking for the track that already plays changes nothing, so it does not start over.
  if (core::Global::nowMusic == path) return;
  auto& sound = core::SoundManager::getInstance();
  if (!core::Global::nowMusic.empty()) sound.stop(core::Global::nowMusic, 1);
  core::Global::nowMusic = std::string(path);
  sound.playByPath(core::Global::nowMusic, -1, core::SoundName::MusicVolume, 3);
}

// ---------------------------------------------------------------- script

// Only a battle whose move bar has asked, and only under the reply id of its origin's request.
// The dungeon monster's request (act 38) may come back under either script id as well.
bool Fight::awaitsScript(std::string_view id) const {
  const auto& m = FightModel::getInstance();
  if (!isShow() || !m.scriptAsked) return false;
  if (m.from == FightModel::FROM_NORMAL) return id == NetRecvEvent::FIGHT_BATTLE_ROUND;
  if (m.from == FightModel::FROM_SHILIANTA) return id == NetRecvEvent::FIGHT_SHILIANTA_BATTLE;
  if (m.from == FightModel::FROM_FUBEN_MONSTER) return true;
  // The other origins got their script with the start reply and have none to wait for.
  return false;
}

// Takes the script of a battle that opened members first. A refused or misshapen reply leaves the
// battle through leaveRefused; a good one is parsed, its effects are loaded, and only then is the
// control told to go on.
void Fight::onScript(const char* id, const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  // A reply nobody here asked for must not end, or replace, the battle that plays.
  if (!awaitsScript(id)) {
    JH_TRACE(kTrace, "script reply ", id, " that this battle did not ask for dropped");
    return;
  }
  // Cleared before the reply is looked at, so one request accepts one reply: a repeat of it fails
  // awaitsScript and is dropped.
  model().scriptAsked = false;
  if (!FightError::parseError(reply)) {
    leaveRefused();
    return;
  }
  if (!reply["data"].isObject() || !reply["data"]["battle"].isArray()) {
    JH_TRACE(kTrace, "script of the wrong shape: the battle is left");
    common::loadingBar(false);
    leaveRefused();
    return;
  }
  model().isReplay = false;
  // The effects to load are worked out from the parsed battle, so parsing comes before
  // loadEffectRes.
  model().parseBattleData(reply);
  FightAssets::loadEffectRes(model());
  common::loadingBar(true);
  FightAssets::load([] {
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS, 6);
    common::loadingBar(false);
  });
}

// Brings back the screen the battle came from, then exits. The map and node ids have to be read
// before FIGHT_EXIT goes out, because onExit clears the model. The bottom menu, hidden by show,
// returns last.
void Fight::leaveRefused() {
  const std::string from = model().from;
  if (from == FightModel::FROM_NORMAL) {
    ModuleManager::switchModule(ModuleName::CHUANGDANG,
                                Value::object({{"mapId", model().mapId}, {"nodeId", model().nodeId}}));
    playMusic(core::SoundName::MainMusic);
  } else if (from == FightModel::FROM_SHILIANTA) {
    showModule(ModuleName::SHILIANTA);
    playMusic(core::SoundName::MainMusic);
  } else if (from == FightModel::FROM_FUBEN_MONSTER) {
    showModule(ModuleName::FUBEN);
  }
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  showModule(ModuleName::BOTTOMMENU);
}

// ---------------------------------------------------------------- waves and the end

void Fight::onFightOver(const platform::Args&) {
  if (!isShow() || !fightUI) return;
  auto& m = model();
  // Waves remain, so only the prompt is shown; the battle moves on when FIGHT_GOON_NEXTBATTLE
  // arrives.
  if (!m.battleIsOver()) {
    fightUI->showNextBattleTips();
    return;
  }
  if (m.from == FightModel::FROM_GMD) {
    auto panel = std::make_shared<activity::guangmingding::Failure>();
    core::Layer3DManager::getInstance().addToAlertLayer(panel);
    panel->setX(5);
    panel->setY(72);
    panel->setData();
    failure = panel;
    return;
  }
  // Decides whether an end plot plays before the result. A replay skips it, as does a victory
  // value of 4 or more. The node must also have a plot, and its stored record must still say
  // is_pass 0, so a node already passed does not tell its story again.
  if (!m.isReplay && m.battleResult["victory"].toInt() < 4) {
    if (m.from == FightModel::FROM_NORMAL) {
      const Value records = chuangdang::ChuangdangModel::getInstance().gatewayList[std::to_string(m.mapId)];
      Value record;
      if (records.isArray())
        for (const auto& r : records.items())
          if (r["node_id"].toInt() == m.nodeId) {
            record = r;
            break;
          }
      const auto row = data::GatewayDB::getInstance().get(m.nodeId);
      if (record.isObject() && row && row->endPlot > 0 && record["is_pass"].looseEquals(Value("0")))
        return playEndPlot(row->endPlot);
    } else if (m.from == FightModel::FROM_FUBEN_MONSTER) {
      auto& fb = fuben::FubenModel::getInstance();
      const Value record = fb.findNpcData(fb.npcId);
      const auto row = fb.npc(m.nodeId);
      // The stored index counts from 1 and the grid list from 0: index 5 reads cell 4. An index of
      // 0 gives -1, which the range test below rejects, as it does an index beyond the list.
      const int cell = m.fubenGridIndex - 1;
      const bool lastCell = fb.gridList.isArray() && cell >= 0 && cell < static_cast<int>(fb.gridList.size()) &&
                            fb.gridList[cell]["gridType"].toInt() == 3;
      if (record.isObject() && row && row->endPlot > 0 && record["is_pass"].looseEquals(Value("0")) && lastCell)
        return playEndPlot(row->endPlot);
    }
  }
  fightUI->showBattleOver();
}

// Plays the story and shows the result when it ends. Without a talk module the result is shown at
// once, so the player is not left on a finished battle.
void Fight::playEndPlot(int plotId) {
  auto talk = std::dynamic_pointer_cast<talk::ITalk>(ModuleManager::getModule(ModuleName::TALK));
  if (!talk) {
    fightUI->showBattleOver();
    return;
  }
  // Added before the story starts, so that even a plot that finishes immediately is heard.
  MessageManager::addListener(ModuleMsgEvent::PLOT_TALK_FINISH, core::MsgFunc(this, &Fight::onPlotFinish));
  talk->story(plotId);
}

void Fight::onPlotFinish(const platform::Args&) {
  MessageManager::removeListener(ModuleMsgEvent::PLOT_TALK_FINISH, core::MsgFunc(this, &Fight::onPlotFinish));
  if (isShow() && fightUI) fightUI->showBattleOver();
}

// Moves on to the next wave. The control is stopped and cleared before the model advances, so it
// does not play on with fighters of the old wave. It starts again only after the new fighters'
// pictures have loaded and been cut.
void Fight::onNextBattle(const platform::Args&) {
  if (!isShow() || !fightUI) return;
  fightUI->hideNextBattleTips();
  fightCtrl->stop();
  fightCtrl->clear();
  model().nextRoundData();
  FightAssets::queueFighters(model().heroList);
  FightAssets::loadEffectRes(model());
  common::loadingBar(true);
  FightAssets::load([] {
    FightAssets::lastMerger(model().heroList);
    fightCtrl->start();
    common::loadingBar(false);
  });
}

void Fight::onReplay(const platform::Args&) {
  if (!isShow() || !fightUI) return;
  fightUI->hideBattleOver();
  fightCtrl->stop();
  // Makes onFightOver go straight to the result when the replay ends, without the plot.
  model().isReplay = true;
  // The replay begins from the timer's tick, in replayStart. Resetting first lets the one-shot
  // timer run again for a second replay.
  replayTimer_.reset();
  replayTimer_.start();
}

void Fight::replayStart() {
  if (!isShow() || !fightUI) return;
  fightUI->init();
  fightCtrl->clear();
  // Back to zero so that nextRoundData begins with the first wave again. Nothing is loaded here:
  // the pictures stay in the store until the exit.
  model().nowBattleNums = 0;
  model().nextRoundData();
  FightAssets::lastMerger(model().heroList);
  fightCtrl->start();
}

// Ends each wait that could call back into a battle already left: the running load, the resource
// message, the end of the plot and the replay timer.
void Fight::stopWaits() {
  FightAssets::cancel();
  MessageManager::removeListener(ModuleMsgEvent::FIGHT_RESLOAD_OK, core::MsgFunc(this, &Fight::onResLoadOk));
  MessageManager::removeListener(ModuleMsgEvent::PLOT_TALK_FINISH, core::MsgFunc(this, &Fight::onPlotFinish));
  replayTimer_.stop();
}

// Takes the battle down in a fixed order. The waits stop first, so nothing restarts it halfway;
// the layers leave the scene and the control lets go of its fighters before the layers are
// emptied. A second exit message finds isShow false and does nothing.
void Fight::onExit(const platform::Args&) {
  if (!isShow()) return;
  stopWaits();
  if (fightUI) {
    fightUI->hideNextBattleTips();
    fightUI->hideBattleOver();
    HeroTips::getInstance().hide();
    const platform::DisplayObjectPtr layers[] = {mapLayer, ectInLayer, batchBottomLayer, heroLayer, fightUI, ectOutLayer};
    for (const auto& l : layers) l->removeFromParent();
  }
  fightCtrl->stop();
  fightCtrl->clear();
  if (fightUI) {
    mapLayer->destroy();
    ectInLayer->removeChildren(0, -1, true);
    ectOutLayer->removeChildren(0, -1, true);
    heroLayer->destroy();
  }
  // Needs the model's map id, enemies and effects to know what to free, so it must run before
  // clear.
  FightAssets::freeAtExit(model());
  Effects::clearAll();
  // The cut-ins that played let go of their splash and name pictures.
  DaZhaoEffect::destroyAll();
  model().clear();
  _showState = false;
}

// Has no isShow check, because a new log can arrive with no battle running and the flag must be
// set then as well.
void Fight::onNewLog(const platform::Args&) {
  fuben::FubenModel::getInstance().hasNewLog = true;
  MessageManager::dispatch(ModuleMsgEvent::FUBEN_NEW_LOG);
}

}  // namespace modules::fight
