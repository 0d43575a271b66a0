/*
 * Shows a met player's card over a floor cell and turns a touch into either a duel request or
 * letting the player go. open rebuilds the parts from the cell's player record and starts
 * listening for touches; both buttons end in dispose, which leaves the object ready for the next
 * open. open_ separates a shown popup from an idle one, and the cell is held weakly, so it may be
 * gone by the time a button is pressed.
 */
#include "modules/fuben/view/grid/event/GridQiecuo.h"

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

namespace {

// The dungeon's store is asked first and the kit's shared pictures serve as the fallback, so a
// name held by both shows the dungeon's version.
platform::ImagePtr picture(const std::string& name) {
  if (Fuben::assetManager().getTexture(name)) return common::kit::imageFrom(&Fuben::assetManager(), name);
  return common::kit::image(name);
}

constexpr double HEAD_W = 92, HEAD_H = 115;

}  // namespace

GridQiecuo::GridQiecuo() { setName(NAME); }

GridQiecuo::~GridQiecuo() = default;

void GridQiecuo::open(const std::shared_ptr<GridItem>& cell) {
  // A null cell changes nothing: a popup already open keeps its parts and its cell.
  if (!cell) return;
  // Clears the parts and the touch listener of an earlier open, so opening for a second cell
  // without a dispose between does not stack two sets.
  release();
  cell_ = cell;
  open_ = true;
  build(cell->data["player"]);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridQiecuo::onTouch));
}

void GridQiecuo::build(const Value& p) {
  // Missing or null fields become empty text, so an incomplete player record still builds a popup.
  auto text = [](const Value& v) { return v.isNullish() ? std::string() : v.toText(); };
  frame = std::make_shared<common::Panel>(W, H);
  frame->setPosition(X0, Y0);
  frame->setTitle("遭遇玩家");
  frame->setContentBg(true);
  frame->setContentBgWH(408, 215);
  addChild(frame);
  closeBtn = std::make_shared<common::ButtomItem>(common::kit::texture("closeBtn"), true, X0 + W - 40, Y0 + 40);
  closeBtn->sname = "close";
  closeBtn->setName("qiecuoClose");
  addChild(closeBtn);
  // Centred on the design width: X0 is (640 - 514) / 2 = 63, and 63 + 257 gives 320.
  duelBtn = std::make_shared<common::ButtomItem>(common::kit::texture("globalBtn4"), true, X0 + W / 2.0, Y0 + H - 60,
                                                 "切磋");
  duelBtn->sname = "duel";
  duelBtn->setName("qiecuoDuel");
  addChild(duelBtn);
  // The portrait: a black box under the head with the frame over it.
  const double hx = X0 + 80, hy = Y0 + 110;
  auto box = std::make_shared<platform::Quad>(HEAD_W, HEAD_H, 0x000000);
  box->setPosition(hx, hy);
  box->setTouchable(false);
  addChild(box);
  const std::string role = text(p["role"]);
  portrait = std::make_shared<HeadLoader>(role);
  portrait->setName("qiecuoHead");
  portrait->setSize(HEAD_W, HEAD_H);
  portrait->setPosition(hx, hy);
  portrait->setTouchable(false);
  addChild(portrait);
  auto border = picture("heroBox0");
  border->setPosition(hx - 10, hy - 5);
  border->setTouchable(false);
  addChild(border);
  const std::string faction = text(p["faction"]);
  // Compared as text, so the number 1 and the string "1" both match; with another faction value
  // badge stays null.
  if (faction == "1" || faction == "2") {
    badge = picture("side" + faction);
    badge->setName("side" + faction);
    badge->setPosition(hx - 14, hy - 12);
    badge->setTouchable(false);
    addChild(badge);
  }
  const double tx = hx + 130;
  // The dungeon's own plate first: dark under the gold name (the shared one is for dark inks).
  auto plate = picture("nameBg1");
  plate->setPosition(tx - 10, hy + 2);
  plate->setTouchable(false);
  addChild(plate);
  nameText = common::kit::text(220, 30, text(p["user_name"]), tx, hy + 8, platform::text::HAlign::Left, 24, 0xFFE08A);
  nameText->setName("qiecuoName");
  addChild(nameText);
  levelText = common::kit::text(220, 30, text(p["level"]) + " 级", tx, hy + 50, platform::text::HAlign::Left, 22, 0x3A2A1A);
  addChild(levelText);
  hintText = common::kit::text(360, 30, "『战胜玩家有可能抢到声望』", X0 + (W - 360) / 2.0, hy + 140,
                               platform::text::HAlign::Center, 20, 0xA02020);
  addChild(hintText);
}

void GridQiecuo::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !open_) return;
  // Both actions dispose the popup and take it off its parent, which may drop the last outside
  // reference; this one keeps it alive until the handler returns.
  auto self = shared_from_this();
  if (duelBtn && te->getTouch(duelBtn.get(), platform::TouchPhase::Ended))
    duel();
  else if (closeBtn && te->getTouch(closeBtn.get(), platform::TouchPhase::Ended))
    letGo();
}

void GridQiecuo::duel() {
  auto cell = cell_.lock();
  // With the cell gone there is no opponent to name, so the popup just closes and sends nothing.
  if (!cell) return dispose();
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  GridItem::sendWithStatus(
      Value::object({{"mod", 4}, {"act", 39}, {"pk_user_id", cell->data["player"]["user_id"]}}));
  dispose();
}

// Nothing goes out now: the cell's new state rides on the next status report.
void GridQiecuo::letGo() {
  if (auto cell = cell_.lock()) cell->removeDropProps();
  dispose();
}

// Also runs on the first open, when there is nothing to remove, so each step here has to bear an
// empty popup.
void GridQiecuo::release() {
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridQiecuo::onTouch));
  removeChildren(0, -1, true);
  frame.reset();
  closeBtn.reset();
  duelBtn.reset();
  nameText.reset();
  levelText.reset();
  hintText.reset();
  portrait.reset();
  badge.reset();
}

void GridQiecuo::dispose() {
  if (!open_) return;
  // Cleared before the removal, so a dispose arriving while the popup is being taken down returns
  // at once. The base class's dispose is not called, which keeps the object usable for another
  // open.
  open_ = false;
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
  cell_.reset();
  release();
}

}  // namespace modules::fuben
