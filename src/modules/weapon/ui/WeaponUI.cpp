/*
 * Draws the weapon pages from the config table and the role's unsealed counts, and sends the
 * unseal requests. build() makes one page per weapon through buildPage() and drawNode(), which
 * also record each node image in nodes_ so that a touch can be traced back to its row. A press on
 * the unseal button leads to send(), directly or by way of the confirming alert. The reply only
 * lowers the wait bar or offers a recharge; the new state is drawn when the role data changes, by
 * disposing of the pages and building them again. destroyed_ silences the handlers once destroy()
 * has begun.
 */
#include "modules/weapon/ui/WeaponUI.h"

#include <cmath>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/common/KitSupport.h"
#include "modules/common/SectNet.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WaitBar.h"
#include "modules/common/WidgetTextures.h"
#include "modules/weapon/Weapon.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::weapon {

using events::ModuleMsgEvent;
using platform::Event;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {

constexpr double kFlameFps = 8;
constexpr double kGlowScale = 2, kItemGlowScale = 2.5;
const std::vector<common::Twinkle::Leg> kPulseIntro = {{0.25, 2}, {0.5, 2}};
const std::vector<common::Twinkle::Leg> kPulseLoop = {{0.5, 2.5}, {0.5, 2}};

platform::TexturePtr own(const std::string& name) { return common::textureFrom(&Weapon::assetManager(), name); }

// The pivot sits in the middle of the image, so (cx, cy) is its centre and a later change of scale
// grows it in place instead of pushing it off the node.
platform::ImagePtr centred(platform::TexturePtr t, const std::string& name, double cx, double cy) {
  auto img = std::make_shared<platform::Image>(std::move(t));
  img->setName(name);
  img->setPivotX(img->quadWidth() / 2);
  img->setPivotY(img->quadHeight() / 2);
  img->setPosition(cx, cy);
  return img;
}

// A bar never made is not showing: hiding makes none.
template <class T>
void centreOnAlertLayer(const std::shared_ptr<T>& alert) {
  // The stage is taken as 640 by 960: a panel of 400 by 300 lands at (120, 330).
  alert->setPosition((640 - alert->frame->panelWidth()) / 2, (960 - alert->frame->panelHeight()) / 2);
  core::Layer3DManager::getInstance().addToAlertLayer(alert);
}

bool began(Event& e, const platform::DisplayObject* on) {
  const auto* te = TouchEvent::cast(e);
  return te && te->getTouch(on, TouchPhase::Began);
}

}  // namespace

WeaponUI::WeaponUI(Value args) : args_(std::move(args)) {
  setName("weaponUI");
  pager_ = std::make_shared<common::NodePager>(&Weapon::assetManager(), 0, 960, true);
  addChild(pager_);
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(data::DataManager::getData("role_data"));
  addChild(topPro_);
  auto title = std::make_shared<common::TitleBox>("神兵利器");
  title->setName("title");
  title->setTouchable(false);
  title->setX((640 - title->bg->quadWidth()) / 2);
  title->setY(TITLE_Y);
  // An image of height 0 would make this a division by zero, so it keeps its scale. A height of 42
  // gives a scale of 2.
  if (title->bg->quadHeight() > 0) title->setScaleY(TITLE_H / title->bg->quadHeight());
  addChild(title);
  close_ = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, CLOSE_X, CLOSE_Y);
  close_->setName("closeBtn");
  close_->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &WeaponUI::onClose));
  addChild(close_);

  // The pages must exist before one is shown and before the arrows are set, which depend on their
  // number. The listeners come last, so a push finds a finished screen.
  build();
  pager_->showPage(0);
  pager_->setArrows(false, pages_.size() > 1);
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &WeaponUI::onRoleChange));
  core::MessageManager::addListener(ModuleMsgEvent::WEAPON_BACK, core::MsgFunc(this, &WeaponUI::onReply));
}

void WeaponUI::build() {
  const Value role = data::DataManager::getData("role_data");
  weapons_ = WeaponTable::weapons(data::DataManager::getConfigData(data::DataManager::T_WEAPON));
  // counts() returns exactly one entry per weapon, which is what makes counts[i] valid in the loop
  // below.
  const auto counts = WeaponTable::counts(common::kit::field(role, "shenqi"), weapons_.size());
  for (std::size_t i = 0; i < weapons_.size(); ++i) buildPage(weapons_[i], static_cast<int>(i), counts[i]);
  pager_->setPageCount(static_cast<int>(pages_.size()));
}

void WeaponUI::buildPage(const WeaponRows& w, int index, int n) {
  Page page;
  page.weapon = w.id;
  page.sprite = std::make_shared<platform::Sprite>();
  page.sprite->setName("weaponPage" + std::to_string(w.id));
  auto bg = common::sharedImage("bg_public");
  bg->setName("bg_public");
  bg->setScale(2);
  bg->setTouchable(false);
  page.sprite->addChild(bg);
  auto round = centred(own("bg_round"), "bg_round", ROUND_X, ROUND_Y);
  round->setTouchable(false);
  page.sprite->addChild(round);
  page.sprite->addChild(common::kit::text(400, 0, w.name(), 30, 215, platform::text::HAlign::Left, 40, 0xFFFFFF));
  const bool complete = n >= WeaponTable::NODES;
  // n nodes are unsealed, so rows[n] is the next one: with n = 3 it is the fourth row. A weapon
  // whose table has too few rows has no next node, and then shows an empty effect text and the
  // price "--".
  const Value* next = static_cast<std::size_t>(n) < w.rows.size() ? &w.rows[n] : nullptr;
  if (!complete) {
    auto label = std::make_shared<platform::Image>(own("jf1"));
    label->setName("jf1");
    label->setTouchable(false);
    label->setPosition(410, 700);
    page.sprite->addChild(label);
  }
  auto detail = common::kit::text(220, 0, next ? (*next)["detail"].toText() : std::string(), 410, 735,
                                  platform::text::HAlign::Left, 20, 0xFFFFFF);
  detail->setName("detail");
  page.sprite->addChild(detail);
  // A complete weapon gets no price and no button; page.unseal stays null, which onUnseal() tests
  // for.
  if (!complete) {
    page.price = next ? (*next)["yb_cost"].toText() : std::string("--");
    auto gold = common::sharedImage("gold");
    gold->setName("gold");
    gold->setTouchable(false);
    gold->setPosition(150, 755);
    page.sprite->addChild(gold);
    auto price = common::kit::text(80, 0, page.price, 185, 757, platform::text::HAlign::Left, 20, 0xFFFFFF);
    price->setName("price");
    page.sprite->addChild(price);
    page.unseal = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, BUTTON_X, BUTTON_Y, "解封");
    page.unseal->sname = "unsealBtn";
    page.unseal->setName("unsealBtn");
    page.unseal->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &WeaponUI::onUnseal));
    page.sprite->addChild(page.unseal);
  }
  // The lower layer is added first, so glows and lines lie beneath the node images, and it takes
  // no touches. Node touches are listened for on the upper layer alone.
  page.lower = std::make_shared<platform::Sprite>();
  page.lower->setTouchable(false);
  page.upper = std::make_shared<platform::Sprite>();
  page.sprite->addChild(page.lower);
  page.sprite->addChild(page.upper);
  page.upper->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &WeaponUI::onNodeTouch));
  // CENTRES has NODES places, so further rows must not be drawn; a shorter table simply leaves
  // places empty.
  for (std::size_t k = 0; k < w.rows.size() && k < static_cast<std::size_t>(WeaponTable::NODES); ++k)
    drawNode(page, w, k, n);
  pager_->addPage(page.sprite, index);
  pages_.push_back(std::move(page));
}

// k counts from 0 and p from 1. With n = 3, nodes 1 to 3 are drawn unsealed, node 4 gets the
// pulsing glow that marks it as next, and nodes 5 to 7 stay plain.
void WeaponUI::drawNode(Page& page, const WeaponRows& w, std::size_t k, int n) {
  const Value& row = w.rows[k];
  const int p = static_cast<int>(k) + 1;
  const auto [cx, cy] = CENTRES[k];
  const int item = row["shenqi_ico"].toInt();
  const bool unsealed = p <= n;
  auto node = centred(own("pos1"), "pos1", cx, cy);
  // The key is a bare pointer that owns nothing, so the entry must go when the page does;
  // disposePages() clears both.
  nodes_[node.get()] = {w.id, k};
  page.upper->addChild(node);
  if (unsealed) {
    auto light = centred(own("light"), "light", cx, cy);
    light->setTouchable(false);
    page.upper->addChild(light);
    // The line joins this node to the one before it, so the first node has none. For k = 1 it runs
    // from (320, 680) to (150, 580): about 197 long, with its middle at (235, 630).
    if (p > 1) {
      const auto [px, py] = CENTRES[k - 1];
      page.lower->addChild(common::nodeLine(own("line"), std::hypot(cx - px, cy - py), common::lineTurn(px, py, cx, cy),
                                            (cx + px) / 2, (cy + py) / 2));
    }
  } else if (n < WeaponTable::NODES && p == n + 1) {
    auto glow = centred(own(item != 0 ? "flash1" : "flash"), "glow", cx, cy);
    glow->setTouchable(false);
    page.lower->addChild(glow);
    // The page keeps the pulse so that disposePages() can stop it before the glow is disposed of.
    page.pulses.push_back(common::Twinkle::start(glow, kGlowScale, kPulseIntro, kPulseLoop, lifeToken()));
  }
  if (item != 0) {
    const Value itemRow = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(item));
    // The node image is already in place here, so an unknown item costs only its box and glow, and
    // the node can still be touched.
    if (!itemRow.isObject()) {
      JH_TRACE("weapon", "node item without a row: ", item);
      return;
    }
    auto box = std::make_shared<fight::ItemBoxBgEffect>(itemRow, false, false, true);
    box->setName("itemBox");
    box->setTouchable(false);
    const auto b = box->getBounds(box.get());
    // Half the box's own size is taken off to bring its middle onto the node.
    box->setPosition(cx - b.width / 2, cy - b.height / 2);
    if (unsealed) {
      if (box->glow()) box->glow()->setPosition(5, 5);
      auto still = centred(own("flash1"), "flash1", cx, cy);
      still->setScale(kItemGlowScale);
      still->setTouchable(false);
      page.lower->addChild(still);
    } else {
      // The next node and those after it show their item without the effect that clear() ends.
      box->clear();
    }
    page.upper->addChild(box);
    page.boxes.push_back(box);
  } else if (unsealed) {
    auto still = centred(own("flash"), "flash", cx, cy);
    still->setScale(kGlowScale);
    still->setTouchable(false);
    page.lower->addChild(still);
    auto flame = common::FlameClip::make({own("1"), own("2"), own("3"), own("4"), own("5"), own("6")}, kFlameFps);
    // The clip may come back null, in which case the node keeps its still glow and nothing is
    // added to page.flames.
    if (flame) {
      flame->setPivotX(flame->quadWidth() / 2);
      flame->setPivotY(flame->quadHeight() / 2);
      flame->setPosition(cx - 5, cy - 25);
      page.upper->addChild(flame);
      page.flames.push_back(flame);
    }
  }
}

// Pulses and box effects are ended while their images still exist; only then are the sprites
// disposed of. nodes_ is emptied along with the pages because its keys point at their images.
void WeaponUI::disposePages() {
  for (auto& page : pages_) {
    for (auto& t : page.pulses) t->stop();
    for (auto& b : page.boxes) b->clear();
    page.sprite->removeFromParent(true);
  }
  pages_.clear();
  nodes_.clear();
  pager_->clearPages();
}

void WeaponUI::onUnseal(Event& e) {
  if (destroyed_) return;
  // One handler serves the buttons of all pages, so the loop looks for the button on which this
  // touch began.
  for (const auto& page : pages_) {
    if (!page.unseal || !began(e, page.unseal.get())) continue;
    const Value role = data::DataManager::getData("role_data");
    if (WeaponTable::confirmDue(common::kit::field(role, "cost_tips"))) {
      // The weapon is remembered because the alert's callback receives only an event; onPayOk()
      // reads it back from here.
      asking_ = page.weapon;
      // "--" reads 0.
      const double price = Value(page.price).toNumber();
      // NaN is replaced by 0 before the cast, since converting NaN to an integer is undefined in
      // C++.
      auto alert = std::make_shared<common::FristPayAlert>(std::isnan(price) ? 0 : static_cast<std::int64_t>(price),
                                                           platform::Callback<Event&>(this, &WeaponUI::onPayOk));
      centreOnAlertLayer(alert);
      return;
    }
    send(page.weapon);
    return;
  }
}

void WeaponUI::onPayOk(Event&) {
  // The alert sits on the alert layer, outside this screen, so its answer can arrive after
  // destroy().
  if (!destroyed_ && asking_ != 0) send(asking_);
}

void WeaponUI::send(int weapon) {
  // The bar goes up before the request leaves; onReply() and onRoleChange() each take it down.
  common::loadingBar(true);
  common::sendRequest(Value::object({{"mod", 3}, {"act", 22}, {"id", std::to_string(weapon)}}));
}

void WeaponUI::onNodeTouch(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_) return;
  for (const auto& page : pages_) {
    if (const auto* t = te->getTouch(page.upper.get(), TouchPhase::Began)) {
      // A touch on something other than a recorded node image finds no entry and opens no tip.
      auto it = nodes_.find(t->target);
      if (it == nodes_.end()) continue;
      const auto [weaponId, k] = it->second;
      for (const auto& w : weapons_) {
        if (w.id != weaponId || k >= w.rows.size()) continue;
        // The old tip is removed first, so at most one is on screen.
        if (tip_) tip_->removeFromParent(true);
        tip_ = std::make_shared<WeaponProBox>(w.rows[k]["detail"].toText());
        // The node's pivot is its centre. Going through global coordinates turns it into a point
        // of this screen, wherever the pager has moved the page. A node centre at (320, 680) puts
        // the tip's y at 510.
        const auto centre = globalToLocal(t->target->localToGlobal({t->target->pivotX(), t->target->pivotY()}));
        tip_->setPosition(centre.x - WeaponProBox::W / 2, centre.y - TIP_ABOVE);
        addChild(tip_);
      }
      return;
    }
    if (te->getTouch(page.upper.get(), TouchPhase::Ended) && tip_) {
      tip_->removeFromParent(true);
      tip_.reset();
      return;
    }
  }
}

void WeaponUI::onClose(Event& e) {
  if (!destroyed_ && began(e, close_.get())) core::ModuleManager::switchModule(core::ModuleName::HOME);
}

void WeaponUI::onReply(const platform::Args& a) {
  if (destroyed_) return;
  common::loadingBar(false);
  const Value reply = a.empty() ? Value() : a[0];
  if (reply["err"].toText() == "need_yb") centreOnAlertLayer(std::make_shared<common::GotoRechargeAlert>());
}

void WeaponUI::onRoleChange(const platform::Args&) {
  if (destroyed_) return;
  topPro_->setPro(data::DataManager::getData("role_data"));
  common::loadingBar(false);
  // The page in view must be read before disposePages() clears the pager, or there would be
  // nothing left to return to.
  const int inView = pager_->pageInView();
  disposePages();
  build();
  pager_->showPage(inView);
}

void WeaponUI::destroy() {
  if (destroyed_) return;
  // Set before anything is torn down, so a second call does nothing and handlers reached meanwhile
  // return at once.
  destroyed_ = true;
  // The listeners are named again by object and method, so these two lines must match the pair
  // added in the constructor.
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &WeaponUI::onRoleChange));
  core::MessageManager::removeListener(ModuleMsgEvent::WEAPON_BACK, core::MsgFunc(this, &WeaponUI::onReply));
  disposePages();
  if (tip_) tip_->removeFromParent(true);
  tip_.reset();
  View::destroy();
}

}  // namespace modules::weapon
