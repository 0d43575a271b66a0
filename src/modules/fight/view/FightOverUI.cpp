/*
 * Presents the outcome of a battle and leads the player out of it. show picks the victory or
 * defeat page from the model's result and, unless it is a replay, hands it the award. The victory
 * page calls showButtons when it has finished, while a defeat offers the buttons at once. Leaving
 * goes through onExitFight, which routes by where the battle was started, or through the VIP
 * square, which opens the recharge screen. clear must run between battles to stop the looping VIP
 * animation.
 */
#include "modules/fight/view/FightOverUI.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/net/GameNet.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/IGuangMingDing.h"
#include "modules/biwuchang/IBiWuChang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/common/CaptionButton.h"
#include "modules/common/WidgetTextures.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/victory/FightFailure.h"
#include "modules/fight/view/victory/FightVictory.h"
#include "modules/fuben/IFuben.h"
#include "platform/display/Quad.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

namespace {
constexpr const char* kTrace = "fight";
constexpr double kButtonY = 840;
constexpr double kVipHit = 130;

FightModel& model() { return FightModel::getInstance(); }

void showModule(const std::string& name) {
  if (auto m = ModuleManager::getModule(name, false)) m->show();
}

template <class I>
I* feature(const std::string& name) {
  // Null when the module is absent or does not offer the interface, so callers test it. The
  // pointer is borrowed from the module manager: use it at once and do not keep it.
  return dynamic_cast<I*>(ModuleManager::getModule(name, false).get());
}

platform::ui::ButtonPtr makeButton(const std::string& caption, double x) {
  auto b = common::captionButton(common::sharedImage("globalBtn4"), common::sharedImage("globalBtn5"),
                                 caption, 30);
  b->setPosition(x, kButtonY);
  return b;
}

// Grades below 4 are wins: 3 wins, 4 loses.
bool won() { return model().battleResult.get("victory").toInt() < 4; }
}  // namespace

FightOverUI::FightOverUI() {
  setName(NAME);
  bg_ = std::make_shared<platform::Image>(common::textureFrom(&Fight::assetManager(), "fightoverBg"));
  bg_->setScale(2);
  addChild(bg_);
  replay_ = makeButton("重 播", 110);
  close_ = makeButton("关 闭", 370);
  replay_->addEventListener(platform::Event::TRIGGERED,
                            platform::EventListener::bound(this, "replay", [this](platform::Event&) { onReplay(); }));
  close_->addEventListener(platform::Event::TRIGGERED,
                           platform::EventListener::bound(this, "close", [this](platform::Event&) { onExitFight(); }));
  // The replay button must be the lower of the two, since putOn inserts pages at its index to stay
  // beneath both.
  addChild(replay_);
  addChild(close_);
}

FightOverUI::~FightOverUI() = default;

void FightOverUI::setButtons(bool shown) {
  replay_->setVisible(shown);
  close_->setVisible(shown);
}

void FightOverUI::takeOff(const core::ViewPtr& page) {
  // The page is detached but kept in its member, so the next battle with the same outcome reuses
  // it.
  if (page && page->parent() == this) removeChild(page);
}

void FightOverUI::putOn(const core::ViewPtr& page) {
  // Above the background, below the buttons.
  if (page->parent() != this) addChildAt(page, getChildIndex(replay_.get()));
}

void FightOverUI::show() {
  auto& m = model();
  auto& sound = core::SoundManager::getInstance();
  // Remembered here and dropped in showButtons, so awards, progress and tips are handled once per
  // battle and not on replays.
  firstShowing_ = !m.isReplay;
  if (m.isTouchVip && !vipShown()) {
    if (!vipBtn_) {
      // The player ignores touches: a clear square over it takes them.
      vipBtn_ = std::make_shared<platform::Sprite>();
      auto hit = std::make_shared<platform::Quad>(kVipHit, kVipHit);
      hit->setAlpha(0);
      // Centred on the sprite's origin: 130 wide runs from -65 to 65, so with the sprite at 540,
      // 240 it covers 475 to 605 across and 175 to 305 down.
      hit->setPosition(-kVipHit / 2, -kVipHit / 2);
      vipBtn_->addChild(hit);
      vipBtn_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &FightOverUI::onVipTouch));
      vipBtn_->setPosition(540, 240);
    }
    vip_ = std::make_shared<JsonAnimEffect>();
    vipBtn_->addChild(vip_);
    addChild(vipBtn_);
    vip_->play({"UpgradeVipBtn", &Fight::assetManager(), true, {}});
  }
  const Value award = m.battleAward;
  if (won()) {
    // Hidden until the victory page reports its end through the callback given below.
    setButtons(false);
    sound.playByName(std::string(core::SoundName::Victory), 1, core::SoundName::SoundVolume, 1);
    takeOff(failure_);
    if (!victory_) victory_ = std::make_shared<FightVictory>([this] { showButtons(); });
    if (firstShowing_) {
      // The page is reused, so the previous battle's content is cleared before new data goes in.
      victory_->clear();
      victory_->setData(award);
      // Only stage battles carry progress, and merging on a replay would add to the lists a second
      // time.
      if (m.from == FightModel::FROM_NORMAL) mergeStageProgress(award);
    } else {
      victory_->play();
    }
    putOn(victory_);
    // Without a result there is no grade to play, and the page would never call back: the way
    // out is offered at once.
    if (!m.battleResult.isObject()) showButtons();
  } else {
    setButtons(true);
    // The defeat jingle follows the music switch.
    sound.playByName(std::string(core::SoundName::Failure), 1, core::SoundName::MusicVolume, 1);
    takeOff(victory_);
    if (!failure_) failure_ = std::make_shared<FightFailure>();
    if (firstShowing_) failure_->setData(award);
    failure_->setY(-kFailureRaise);
    putOn(failure_);
  }
}

void FightOverUI::showButtons() {
  setButtons(true);
  if (!firstShowing_) return;
  // Dropped before the dispatch, so a second call, even one caused by the message, does not send
  // the tips again.
  firstShowing_ = false;
  const Value tips = model().battleAward.get("tipWords");
  if (tips.isArray()) MessageManager::dispatch(ModuleMsgEvent::PUBLIC_MSG, tips);
  else if (!tips.isUndefined()) JH_TRACE(kTrace, "result: tipWords is not a list");
}

void FightOverUI::clear() {
  // The touch square is detached but kept; only the animation inside it is made anew.
  if (vipBtn_) vipBtn_->removeFromParent();
  if (!vip_) return;
  // A looping player stops only by its own clear, which ends it: the next VIP battle makes another.
  vip_->clear();
  vip_.reset();
}

void FightOverUI::onReplay() { MessageManager::dispatch(ModuleMsgEvent::FIGHT_REPLAY); }

void FightOverUI::onExitFight() {
  if (victory_) victory_->clear();
  if (failure_) failure_->clear();
  // Copied before anything is dispatched, because it is compared again after the exit message,
  // whose handlers may change the model.
  const std::string from = model().from;
  const Value award = model().battleAward;
  // Routing comes before the exit message, so the target screen receives the result first.
  route(from, won(), award);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  showModule(ModuleName::BOTTOMMENU);
  // For these four origins the scene music is left to the screen returned to.
  if (from != FightModel::FROM_FUBEN_MONSTER && from != FightModel::FROM_FUBEN_HERO &&
      from != FightModel::FROM_FUBEN_LOG && from != FightModel::FROM_XIURU)
    sceneMusic();
}

void FightOverUI::route(const std::string& from, bool isWon, const Value& award) {
  using M = FightModel;
  if (from == M::FROM_NORMAL) {
    // newNodeId may have been moved by mergeStageProgress, so the stage screen receives the node
    // just opened.
    ModuleManager::switchModule(ModuleName::CHUANGDANG,
                                Value::object({{"mapId", model().mapId}, {"nodeId", model().newNodeId}}));
  } else if (from == M::FROM_BIWUCHANG_PAIMING || from == M::FROM_BIWUCHANG_CAOLIAN) {
    ModuleManager::switchModule(ModuleName::BIWUCHANG,
                                Value::object({{"from", from == M::FROM_BIWUCHANG_PAIMING ? "paiming" : "caolian"}}));
  } else if (from == M::FROM_QIANG_DIZI) {
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, isWon);
  } else if (from == M::FROM_WUGONG_ZHENGDUO) {
    showModule(ModuleName::GEST_PATCH_LOOT);
    MessageManager::dispatch(ModuleMsgEvent::FIGHT_RESULT, isWon);
  } else if (from == M::FROM_BIWU_ZHANKUANG) {
    if (auto* arena = feature<biwuchang::IBiWuChang>(ModuleName::BIWUCHANG)) arena->goback();
  } else if (from == M::FROM_FUBEN_MONSTER || from == M::FROM_FUBEN_HERO) {
    // The result goes out before the screen is shown, for defeats as well; the flag tells them
    // apart.
    MessageManager::dispatch(ModuleMsgEvent::FUBEN_FIGHT_RESULT, isWon, award.get("nodeAward"), award.get("money"),
                             award.get("exp"));
    showModule(ModuleName::FUBEN);
  } else if (from == M::FROM_FUBEN_LOG) {
    showModule(ModuleName::FUBEN);
    if (auto* fb = feature<fuben::IFuben>(ModuleName::FUBEN)) fb->openGridLog();
  } else if (from == M::FROM_GMD_PLAYER) {
    showModule(ModuleName::GMD);
    if (auto* gmd = feature<activity::guangmingding::IGuangMingDing>(ModuleName::GMD)) gmd->checkBossState();
    // onExitFight calls this again afterwards, which does nothing because the main track is then
    // already current.
    sceneMusic();
    core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 4}, {"act", 75}}));
  } else if (from == M::FROM_SHILIANTA) {
    showModule(ModuleName::SHILIANTA);
    // A defeat returns to the screen without touching the node's state.
    if (isWon)
      MessageManager::dispatch(ModuleMsgEvent::SHILIANTA_UPDATE_NODE_STATE, award.get("star"), award.get("lottery"),
                               award.get("node_id"));
  }
  // "fromXiuru": the friends screen stayed where it was.
}

void FightOverUI::onVipTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // Reacts only when a touch on the square is lifted, and only while the VIP offer is up.
  if (!te || !vipShown() || !te->getTouch(vipBtn_.get(), platform::TouchPhase::Ended)) return;
  onVip();
}

void FightOverUI::onVip() {
  const Value award = model().battleAward;
  // Sent while the award is at hand and before the exit message, whatever the battle's origin.
  MessageManager::dispatch(ModuleMsgEvent::FUBEN_FIGHT_RESULT, won(), award.get("nodeAward"), award.get("money"),
                           award.get("exp"));
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  ModuleManager::switchModule(ModuleName::RECHARGE);
  showModule(ModuleName::BOTTOMMENU);
  sceneMusic();
}

void FightOverUI::sceneMusic() {
  const auto path = core::SoundName::MainMusic;
  // An empty name means no music was recorded as playing, and then none is started. If the main
  // track is already current it is not restarted.
  if (core::Global::nowMusic.empty() || core::Global::nowMusic == path) return;
  auto& sound = core::SoundManager::getInstance();
  sound.stop(core::Global::nowMusic, 1);
  core::Global::nowMusic = std::string(path);
  sound.playByPath(core::Global::nowMusic, -1, core::SoundName::MusicVolume, 3);
}

// Merges the award into the stage lists: maps first, then nodes grouped by map. Records that exist
// are replaced in place and unknown ones are appended, so the existing order stays.
void FightOverUI::mergeStageProgress(const Value& award) {
  auto& stages = chuangdang::ChuangdangModel::getInstance();
  const Value maps = award.get("mapInfo");
  if (maps.isArray() && !maps.empty()) {
    // An object keeps the first position of a key and the last value: the order of the keys.
    Value index = Value::object();
    for (const auto& rec : maps.items()) index.set(rec.get("map_id").toText(), rec);
    if (!stages.openMapList.isArray()) stages.openMapList = Value::array();
    for (std::size_t i = 0; i < stages.openMapList.size(); ++i) {
      const std::string id = stages.openMapList[i].get("map_id").toText();
      if (!index.has(id)) continue;
      stages.openMapList.setAt(i, index.get(id));
      // What remains in the index after this loop is new. With maps 1 and 2 open and 2 and 3
      // awarded, 2 is replaced where it stands and 3 is appended.
      index.remove(id);
    }
    for (const auto& [id, rec] : index.members()) stages.openMapList.push(rec);
  } else if (!maps.isUndefined() && !maps.isArray()) {
    JH_TRACE(kTrace, "result: mapInfo is not a list");
  }
  const Value nodes = award.get("nodeInfo");
  if (nodes.isArray() && !nodes.empty()) {
    Value index = Value::object();
    for (const auto& rec : nodes.items()) index.set(rec.get("node_id").toText(), rec);
    if (!stages.gatewayList.isObject()) stages.gatewayList = Value::object();
    for (const auto& [id, rec] : index.members()) {
      const std::string mapId = rec.get("map_id").toText();
      const Value list = stages.gatewayList.get(mapId);
      if (!list.isArray()) {
        // The first node of a map starts that map's list, and newNodeId keeps its value.
        stages.gatewayList.set(mapId, Value::array({rec}));
        continue;
      }
      bool replaced = false;
      for (std::size_t i = 0; i < list.size() && !replaced; ++i)
        if (list[i].get("node_id").looseEquals(rec.get("node_id"))) {
          list.setAt(i, rec);
          replaced = true;
        }
      if (replaced) continue;
      list.push(rec);
      // Only a node appended to an existing list becomes the newest one; with several, the last
      // wins. A replaced node was known before and leaves the value alone.
      model().newNodeId = rec.get("node_id").toInt();
    }
  } else if (!nodes.isUndefined() && !nodes.isArray()) {
    JH_TRACE(kTrace, "result: nodeInfo is not a list");
  }
}

}  // namespace modules::fight
