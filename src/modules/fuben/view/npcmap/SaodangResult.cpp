/*
 * Shows what a sweep won, after making sure that the title picture is in the dungeon's asset
 * store. setData() checks the reply, clears the old content and either calls fill() at once or
 * starts a load whose end calls it. The reply is kept in reply_ because fill() may therefore run
 * later than setData(). Total lines move between lines_ and cache_, so a refill reuses them, while
 * the title and the item list are built anew.
 */
#include "modules/fuben/view/npcmap/SaodangResult.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WaitBar.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/GridBoxRenderer.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

using platform::Value;

SaodangResult::SaodangResult() {
  setName(NAME);
  background = runEndBackdrop();
  addChild(background);
  okBtn = std::make_shared<common::ButtomItem>(common::kit::texture("globalBtn1"), true, 320, 800, "确定");
  okBtn->sname = "ok";
  addChild(okBtn);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SaodangResult::onTouch));
}

SaodangResult::~SaodangResult() = default;

// Lines are taken off the display but kept in cache_ for the next fill(). The list and title are
// dropped for good, which lets fill() create them without a check for old ones.
void SaodangResult::clear() {
  for (auto& l : lines_) {
    removeQuickChild(l);
    cache_.push_back(l);
  }
  lines_.clear();
  if (list_) {
    list_->removeFromParent();
    list_->dispose();
    list_.reset();
  }
  if (title_) {
    title_->removeFromParent();
    title_.reset();
  }
}

void SaodangResult::setData(const Value& reply) {
  // An error reply or one without a data record returns before clear(), so earlier content stays
  // as it was.
  if (!reply.isObject() || reply.has("err")) return;
  if (!reply["data"].isObject()) {
    JH_TRACE("fuben", "sweep result without a data record ignored");
    return;
  }
  clear();
  reply_ = reply;
  auto& am = Fuben::assetManager();
  // The load is needed only while the store lacks the title; once onTitleLoaded() has put it
  // there, later windows fill at once.
  if (!am.getTexture("saodangWord")) {
    common::loadingBar(true);
    loader_ = std::make_unique<platform::assets::AssetManager>();
    loader_->enqueue(core::Config::RES_PATH + "fuben/saodangWord.png");
    loader_->loadQueue([cb = platform::Callback<double>(this, &SaodangResult::onTitleLoaded)](double r) { cb(r); });
    return;
  }
  fill();
}

void SaodangResult::onTitleLoaded(double ratio) {
  // The callback also reports progress; values under 1 are partial and must not start the fill.
  if (ratio < 1) return;
  common::loadingBar(false);
  if (loader_) {
    if (auto t = loader_->getTexture("saodangWord")) {
      // Kept in the dungeon's store, which outlives this small loader.
      loader_->removeTexture("saodangWord", false);
      Fuben::assetManager().addTexture("saodangWord", t);
    }
  }
  if (!Fuben::assetManager().getTexture("saodangWord")) JH_TRACE("fuben", "the sweep title could not be loaded");
  // Runs even when the title is missing: fill() then leaves the picture out, but the winnings are
  // still shown.
  fill();
}

void SaodangResult::fill() {
  const Value data = reply_["data"];
  core::SoundManager::getInstance().playByPath(std::string(core::SoundName::GridVictory), 1,
                                               core::SoundName::SoundVolume, 1);
  if (auto t = Fuben::assetManager().getTexture("saodangWord")) {
    title_ = std::make_shared<platform::Image>(t);
    title_->setName("saodangWord");
    title_->setPivotX(t->width() / 2);
    title_->setPivotY(t->height() / 2);
    title_->setPosition(320, 260);
    title_->setTouchable(false);
    addChild(title_);
  }
  FubenModel::getInstance().mergeNodeList(data["nodeList"]);
  struct Total {
    const char* field;
    const char* kind;
  };
  double y = LINE_Y;
  for (const Total& t : {Total{"sum_money", "money"}, Total{"sumExp", "exp"}, Total{"addVit", "vit"}}) {
    const Value v = data[t.field];
    // Missing and zero totals take no line and leave no gap, since y moves only after a line is
    // placed. With money and vit but no exp, the lines are at 360 and 412 and the list starts at
    // 464.
    if (v.isNullish() || v.toNumber() == 0) continue;
    std::shared_ptr<PassAllFloorItem> line;
    if (!cache_.empty()) {
      line = cache_.front();
      cache_.erase(cache_.begin());
    } else {
      line = std::make_shared<PassAllFloorItem>();
    }
    line->setData(t.kind, v.toText());
    line->setPosition(LINE_X, y);
    addQuiackChild(line);
    lines_.push_back(line);
    y += LINE_STEP;
  }
  std::vector<Value> rows;
  Value row = Value::array();
  const Value drops = data["dropItem"];
  for (const Value items = drops.isArray() ? drops : Value::array(); const auto& e : items.items()) {
    if (!e.isObject()) continue;
    row.push(e);
    // Full rows are moved out at four items and the rest follows after the loop: 9 drops give rows
    // of 4, 4 and 1. Entries that are not objects are skipped and take no place.
    if (row.size() == 4) {
      rows.push_back(row);
      row = Value::array();
    }
  }
  if (!row.empty()) rows.push_back(row);
  list_ = std::make_shared<platform::ui::List>(500, 250);
  list_->setName("saodangItems");
  list_->setSelectable(false);
  list_->setElasticEdges(true);
  list_->setItemRendererFactory([] { return std::make_shared<GridBoxRenderer>(); });
  list_->setPosition(70, y);
  list_->setDataProvider(std::move(rows));
  addChild(list_);
}

void SaodangResult::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !okBtn) return;
  if (!te->getTouch(okBtn.get(), platform::TouchPhase::Ended)) return;
  // Removing the window from its layer and parent may release the other references, so this one
  // keeps it alive through dispose().
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
  dispose();
}

void SaodangResult::dispose() {
  // clear() moves the shown lines into cache_, so the loop after it disposes both shown and spare
  // lines.
  clear();
  for (auto& l : cache_) l->dispose();
  cache_.clear();
  loader_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
