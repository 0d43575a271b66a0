/*
 * Draws one node of the path from its server record and turns a tap into the next step for that
 * node. setData rebuilds the whole marker, since markers are pooled and come back with another
 * node's pictures. A passed node gets a framed head and star flags, any other an arrow moved by an
 * endless tween. A tap opens the mode window for a passed node with a twin and otherwise asks for
 * the node directly.
 */
#include "modules/fuben/view/smallmap/MonsterItem.h"

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/HeadLoader.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

namespace {
FubenModel& model() { return FubenModel::getInstance(); }
// The marker's pictures take the touches of the marker.
platform::ImagePtr img(const std::string& n) { return common::kit::imageFrom(&Fuben::assetManager(), n); }
double w(const platform::ImagePtr& i) { return i->texture() ? i->texture()->width() * i->scaleX() : 0; }
double h(const platform::ImagePtr& i) { return i->texture() ? i->texture()->height() * i->scaleY() : 0; }
}  // namespace

MonsterItem::MonsterItem() {
  setName("monsterItem");
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &MonsterItem::onTouch));
}

MonsterItem::~MonsterItem() = default;

void MonsterItem::clear() {
  if (arrow_) platform::Juggler::main().removeTweens(arrow_.get());
}

void MonsterItem::setData(const Value& record) {
  // Must come before arrow_ is reset, because the running tween is found through that pointer.
  clear();
  record_ = record;
  removeChildren(0, -1, true);
  flags_.clear();
  head_.reset();
  frame_.reset();
  red_.reset();
  word_.reset();
  arrow_.reset();
  // Stays -1 unless a passed twin node sets it below.
  modeShown_ = -1;
  const int nodeId = record["node_id"].toInt();
  const bool twin = NpcItem::hasTwin(nodeId);
  auto vo = model().npc(nodeId);
  shadow_ = img("shadow");
  shadow_->setPosition(-w(shadow_) / 2, -h(shadow_) / 2);
  addChild(shadow_);
  if (record["is_pass"].toInt() == 1) {
    const std::string ico = vo ? vo->npcIco : std::string();
    frame_ = img(twin ? "blackbox" : "heroBox0");
    if (!twin) frame_->setScale(0.75);
    const double fw = w(frame_), fh = h(frame_);
    // Anchored at the middle of the frame's width, 5 points above its lower edge.
    const double left = -fw / 2, top = -fh + 5;
    if (twin) {
      red_ = img("bossBox");
      red_->setPosition(left, top);
      addChild(red_);
    }
    if (auto t = Fuben::assetManager().getTexture("heroImg" + ico)) {
      head_ = std::make_shared<platform::Image>(t);
    } else {
      head_ = std::make_shared<HeadLoader>(ico);
    }
    // Child order is drawing order: the red box lies under the head, the frame and then the mode
    // word over it. The 6-point inset shrinks with the frame, to 4.5 at scale 0.75.
    head_->setScale(twin ? 1 : 0.75);
    head_->setTouchable(false);
    head_->setPosition(left + 6 * (twin ? 1 : 0.75), top + 6 * (twin ? 1 : 0.75));
    addChild(head_);
    frame_->setPosition(left, top);
    addChild(frame_);
    if (twin) {
      // Modes are looked up by the model's current map and then by node id; any nonzero value
      // shows word1, zero shows word0.
      const Value modes = model().npcUserMode[std::to_string(model().mapId)];
      modeShown_ = modes[record["node_id"].toText()].toInt() != 0 ? 1 : 0;
      word_ = img("word" + std::to_string(modeShown_));
      word_->setPosition(left + fw - w(word_), top);
      addChild(word_);
    }
    const double flagY = top - (twin ? 15 : 28);
    const int stars = record["pass_star"].toInt();
    // At most three flags, 20 points apart and centred on the anchor: two stars stand at -10 and
    // 10, three at -20, 0 and 20.
    for (int k = 0; k < stars && k < 3; ++k) {
      auto f = img("redFlag");
      f->setScale(0.5);
      f->setPosition(-20 * (stars - 1) / 2.0 + 20 * k - w(f) / 2, flagY);
      addChild(f);
      flags_.push_back(f);
    }
  } else {
    arrow_ = img(twin ? "arrow1" : "arrow");
    const double y0 = -h(arrow_) + 10;
    arrow_->setPosition(-w(arrow_) / 2, y0);
    addChild(arrow_);
    // The tween holds the arrow only weakly, so it can't keep a removed picture alive.
    std::weak_ptr<platform::Image> weak = arrow_;
    auto up = platform::Tween::create(1.2);
    auto phase = std::make_shared<double>(0);
    up->animate([phase] { return *phase; },
                [phase, weak, y0](double t) {
                  *phase = t;
                  // Up 20 points in the first 0.6 seconds and back in the second: at 0.3 and at
                  // 0.9 the arrow is 10 points above y0, so each repeat starts where the last
                  // ended.
                  if (auto a = weak.lock()) a->setY(t <= 0.6 ? y0 - 20 * t / 0.6 : y0 - 20 * (1.2 - t) / 0.6);
                },
                1.2);
    // The target is what lets clear() find and remove this tween.
    up->setTarget(arrow_.get());
    up->bindLife(std::weak_ptr<const void>(arrow_));
    up->setRepeatCount(0);
    platform::Juggler::main().add(up);
  }
}

void MonsterItem::showModeSelect() {
  if (!select_) select_ = std::make_shared<NodeModeSelect>();
  select_->open(record_);
  core::Layer3DManager::getInstance().addToAlertLayer(select_, true);
}

void MonsterItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(this, platform::TouchPhase::Ended)) return;
  // Holds the marker through onTap, whose calls may lead to its removal from the path.
  auto self = shared_from_this();
  onTap();
}

void MonsterItem::onTap() {
  // Before the first setData there is no record and a tap does nothing.
  if (!record_.isObject()) return;
  const int nodeId = record_["node_id"].toInt();
  if (record_["is_pass"].toInt() == 1 && NpcItem::hasTwin(nodeId)) {
    showModeSelect();
    return;
  }
  NpcItem::askNode(nodeId);
}

void MonsterItem::dispose() {
  // The tween runs on the main juggler, outside the display tree, so it is stopped by hand before
  // the children go.
  clear();
  if (select_) select_->dispose();
  select_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
