/*
 * Runs seven feature tours from one table: a row supplies the coordinates, texts, target module
 * and closing signal, and its kind picks the branch. create puts the tour on the alert layer and
 * into held; stepOne draws the home picture, a tap on its quad opens the feature, and the next
 * mod_show leads to stepTwo. state_ names the picture that may answer a tap, "one" or "two", and
 * is empty while a switch is under way. Depending on the kind, a tour ends on a second tap, on the
 * row's endsOn signal, or on whichever of the two comes first.
 */
#include "modules/guide/Guide20Family.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideNames.h"
#include "modules/home/FeatureHooks.h"

namespace modules::guide {

using core::MessageManager;
using events::ModuleMsgEvent;
using L = Guide20Family::Layer;
using K = Guide20Family::Kind;

namespace {

// The null text marks an unused tip; stepTwo tests for it before it adds secondToo.
constexpr Guide20Family::Tip kNone{nullptr, "down", 0, 0};

// The blanks inside the texts are part of them: they push the centred words to one side.
// The left camp's tip box stands inside the screen's left edge; its arrow still points at (90, 440).
const Guide20Family::Member kMembers[] = {
    {20, 3, names::GUIDE20, 80, 90, 380, 323, {"点此进入藏经阁", "down", 467, 363}, 434, 371, "buddhist.Buddhist",
     {"领悟可以增加侠士属性", "down", 450, 725}, kNone, kNone, L::Alert, nullptr, K::Comprehension},
    {21, 2, names::GUIDE21, 80, 80, -25, 160, {"    点此进入排行榜", "down", 70, 204}, 25, 212, "top.Top",
     {"可查看玩家信息    ", "down", 500, 270}, kNone, kNone, L::GlobalEffect, ModuleMsgEvent::MODULE_TOP_TIPS_DESTROY,
     K::Plain},
    {22, 4, names::GUIDE22, 80, 80, 290, 431, {"点此进入典当", "down", 372, 481}, 340, 486, "hock.Hock",
     {"点击典当可获得银币         ", "up", 460, 740, 52, 0}, kNone, kNone, L::GlobalEffect,
     ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY, K::Plain},
    {23, 6, names::GUIDE23, 80, 80, 282, 175, {"点此进入阵营", "up", 367, 330}, 330, 225, "side.Side",
     {"点击可加入邪派", "down", 156, 440, -68, -25}, {"点击可加入正派       ", "up", 490, 370, 43, 0}, kNone,
     L::Window,
     ModuleMsgEvent::MODULE_SIDE_TIPS_DESTROY, K::Plain},
    {24, 7, names::GUIDE24, 80, 80, 72, 349, {"点此进入玉石坊", "down", 162, 409}, 125, 409, "gem.Gem",
     {"点击可镶嵌宝石", "down", 480, 340}, kNone, kNone, L::GlobalEffect, ModuleMsgEvent::MODULE_GEMINLAY_TIPS_DESTROY,
     K::Gem},
    {25, 8, names::GUIDE25, 80, 80, -35, 390, {"       点此进入聚义塔", "down", 57, 447}, 15, 440, "friend.Friend",
     {"点此撞缘分", "down", 435, 730}, kNone, kNone, L::Scene, ModuleMsgEvent::MODULE_FRIEND_TIPS_DESTROY, K::Plain},
    {26, 14, names::GUIDE26, 100, 100, 355, 75, {"点此进入每日任务", "up", 440, 220}, 400, 122, "task.Task",
     {"完成任务可获得活跃点        ", "up", 445, 380, 120, 0}, kNone, {"活跃点数可领取对应的礼包", "up", 300, 310},
     L::Alert, ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY, K::Tasks},
};

// Alert gives null because tours reach that layer through toAlert, not through standOn.
platform::SpritePtr layerOf(L l) {
  auto& layers = core::Layer3DManager::getInstance();
  switch (l) {
    case L::GlobalEffect: return layers.globalEffectLayer;
    case L::Window: return layers.windowLayer;
    case L::Scene: return layers.sceneLayer;
    case L::Alert: break;
  }
  return nullptr;
}

}  // namespace

const Guide20Family::Member* Guide20Family::member(int guide) {
  for (const auto& m : kMembers)
    if (m.guide == guide) return &m;
  return nullptr;
}

// The showcase number is not the guide number: showcase 14 finds the row of guide 26.
const Guide20Family::Member* Guide20Family::byShowcase(int showcase) {
  for (const auto& m : kMembers)
    if (m.showcase == showcase) return &m;
  return nullptr;
}

// Keeps a pointer to the row, so the row must outlive the tour; those that create passes come from
// the static table.
Guide20Family::Guide20Family(const Member& m) : row_(&m) {
  setName(m.name);
  buildRing();
  buildQuad(m.quadW, m.quadH);
  hidePieces();
}

// Null for an unknown number as well as for a refused layer. held gains its entry only after
// toAlert succeeds, so a refused tour leaves nothing registered. The caller still has to call
// stepOne.
std::shared_ptr<Guide20Family> Guide20Family::create(int guide) {
  const Member* m = member(guide);
  if (!m) return nullptr;
  auto tour = std::shared_ptr<Guide20Family>(new Guide20Family(*m));
  if (!tour->toAlert()) return nullptr;
  held[m->name] = tour;
  return tour;
}

void Guide20Family::stepOne() {
  if (ended()) return;
  const Member& m = *row_;
  placeRing(m.ringX, m.ringY);
  setTip(m.homeTip.text, m.homeTip.direction, m.homeTip.x, m.homeTip.y);
  placeQuad(m.quadX, m.quadY, m.quadW, m.quadH);
  state_ = "one";
}

void Guide20Family::onQuadTap() {
  const Member& m = *row_;
  if (state_ == "one") {
    // The gem tour keeps its quad: the home screen stays untouchable under it until the gem screen shows.
    hidePieces(m.kind != Kind::Gem);
    // With state_ empty, a second tap during the switch matches neither picture and does nothing.
    // The wait is set before switchModule, so a mod_show sent from within that call is not missed.
    state_.clear();
    waitShow([this] { stepTwo(); });
    if (m.kind == Kind::Comprehension) home::FeatureHooks::buddhistPage = 0;
    core::ModuleManager::switchModule(m.opens);
    return;
  }
  if (state_ != "two") return;
  state_.clear();
  switch (m.kind) {
    case Kind::Comprehension:
      // The quad takes the tap itself, so the request goes out as a message in place of a touch on
      // the target beneath.
      MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_CANGJINGGE_LINWU);
      end();
      return;
    case Kind::Gem: end(); return;
    case Kind::Tasks: stepThree(); return;
    // Plain tours do not get this far: stepTwo hides their quad and leaves state_ empty.
    case Kind::Plain: return;
  }
}

void Guide20Family::stepTwo() {
  const Member& m = *row_;
  switch (m.kind) {
    case Kind::Comprehension:
      toAlert();
      placeRing(378, 658);
      setTip(m.second.text, m.second.direction, m.second.x, m.second.y);
      placeQuad(398, 728, 150, 60);
      state_ = "two";
      return;
    case Kind::Tasks:
      toAlert();
      if (ring_) ring_->setVisible(false);
      clearTips();
      // addTip after clearTips, not setTip, because this tip carries its own arrow offset.
      addTip(m.second.text, m.second.direction, m.second.x, m.second.y, m.second.arrowX, m.second.arrowY);
      // The quad covers 640 by 960 points, so a tap anywhere in that area leads on to stepThree.
      placeQuad(0, 0, 640, 960);
      state_ = "two";
      return;
    case Kind::Gem: {
      offLayer();
      if (ring_) ring_->setVisible(false);
      setTip(m.second.text, m.second.direction, m.second.x, m.second.y);
      auto layer = layerOf(m.layer);
      // The quad can only be tapped if its layer takes touches; onEnd closes the layer to them
      // again.
      if (layer) layer->setTouchable(true);
      standOn(layer);
      placeQuad(0, 0, 640, 960);
      state_ = "two";
      if (m.endsOn) hear(m.endsOn, [this](const platform::Value&) { end(); });
      return;
    }
    case Kind::Plain:
      offLayer();
      if (ring_) ring_->setVisible(false);
      if (quad_) quad_->setVisible(false);
      clearTips();
      // Added one by one because guide 23 shows two tips at once, each with its own arrow offset.
      addTip(m.second.text, m.second.direction, m.second.x, m.second.y, m.second.arrowX, m.second.arrowY);
      if (m.secondToo.text)
        addTip(m.secondToo.text, m.secondToo.direction, m.secondToo.x, m.secondToo.y, m.secondToo.arrowX,
               m.secondToo.arrowY);
      standOn(layerOf(m.layer));
      if (m.endsOn) hear(m.endsOn, [this](const platform::Value&) { end(); });
      return;
  }
}

void Guide20Family::stepThree() {
  const Member& m = *row_;
  // With the quad hidden, the tour has no tap of its own left and waits for endsOn.
  if (quad_) quad_->setVisible(false);
  offLayer();
  setTip(m.third.text, m.third.direction, m.third.x, m.third.y);
  standOn(layerOf(L::GlobalEffect));
  if (m.endsOn) hear(m.endsOn, [this](const platform::Value&) { end(); });
}

void Guide20Family::onEnd() {
  if (row_->kind == Kind::Gem)
    if (auto layer = layerOf(L::GlobalEffect)) layer->setTouchable(false);
  // A newer tour may hold the same name by now, so the entry is erased only if it is still this
  // one.
  auto it = held.find(row_->name);
  if (it != held.end() && it->second.get() == this) held.erase(it);
}

}  // namespace modules::guide
