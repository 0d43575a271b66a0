#include "modules/home/HomeUI.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fuben/FubenFilter.h"
#include "modules/guide/GuideSteps.h"
#include "modules/home/FeatureHooks.h"
#include "modules/home/HomeRules.h"
#include "modules/start/ui/StartUI.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Filters.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace modules::home {

using platform::Value;

namespace {

// Building anchors in the town picture, by ui_scene id (0 and 9 hold none on screen).
constexpr double SCENE_POS[10][2] = {{0, 0},     {150, 420}, {470, 360}, {320, 300}, {130, 620},
                                     {480, 560}, {300, 700}, {500, 760}, {150, 800}, {-500, -500}};

platform::TexturePtr tex(const std::string& name) { return core::Global::assetManager().getTexture(name); }

// Lets the touch reach the screen's listener by the tag of the button it landed on.
std::string tagOf(const platform::DisplayObject* target) {
  for (auto* o = target; o; o = o->parent()) {
    if (auto* b = dynamic_cast<const common::ButtomItem*>(o)) return b->sname;
    if (!o->name().empty() && (o->name() == "headBg" || o->name().rfind("inter_", 0) == 0 || o->name() == "prizeBox" ||
                               o->name() == "heraldBox"))
      return o->name();
  }
  return "";
}

}  // namespace

HomeUI::HomeUI() : onRole_(core::MsgFunc(this, &HomeUI::onRoleChange)) {
  setName("homeUI");
  const Value role = data::DataManager::getData("role_data");
  const Value hero = data::DataManager::getMainHeroData();
  if (auto t = tex("bg_main")) addChild(std::make_shared<platform::Image>(t));
  buildingLayer_ = std::make_shared<platform::Sprite>();
  buildingLayer_->setName("buildings");
  addChild(buildingLayer_);
  buildHeader(role, hero);
  buildControls(role);
  buildBuildings(role["ui_scene"]);
  herald_ = std::make_shared<HeraldBox>();
  herald_->setPosition(250, 190);
  addChild(herald_);
  refreshHerald(role);
  veil_ = std::make_shared<platform::Sprite>();
  veil_->setName("veil");
  addChild(veil_);
  core::MessageManager::addListener("role_data_change", onRole_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HomeUI::onTouch));
}

HomeUI::~HomeUI() { destroy(); }

void HomeUI::buildHeader(const Value& role, const Value& hero) {
  auto head = std::make_shared<platform::Sprite>();
  head->setName("headBg");
  if (auto t = tex("proBgHome")) {
    auto bg = std::make_shared<platform::Image>(t);
    bg->setX((640 - t->width()) / 2);
    head->addChild(bg);
  }
  if (role["role"].toInt() != 0)
    if (auto t = tex("head" + std::to_string(role["role"].toInt()))) head->addChild(std::make_shared<platform::Image>(t));
  addChild(head);
  if (auto t = tex("expBar")) {
    auto bar = std::make_shared<platform::Image>(t);
    bar->setPosition(140, 110);
    bar->setName("expBar");
    addChild(bar);
    const double share = HomeRules::expCoverShare(hero["curr_exp"], hero["next_exp"]);
    if (share > 0) {
      auto cover = std::make_shared<platform::Quad>(t->width() * share, t->height(), 0x000000);
      cover->setName("expCover");
      cover->setPosition(140 + t->width() * (1 - share), 110);
      addChild(cover);
    }
  }
  const std::pair<const char*, std::pair<double, double>> fields[] = {
      {"user_name", {150, 20}}, {"fighting", {150, 50}}, {"vouchers", {300, 20}}, {"money", {300, 50}},
      {"yb", {560, 20}},        {"level", {110, 80}},   {"vip_lv", {480, 80}}};
  for (const auto& [key, pos] : fields) {
    const std::string k = key;
    auto label = utils::Utils::createLabelBy3D(static_cast<int>(pos.first), static_cast<int>(pos.second), 20, 0xFFFFFF,
                                               false, k == "yb" ? "right" : (k == "level" ? "center" : "left"));
    label->setName(k);
    label->setTouchable(false);
    addChild(label);
    texts_.emplace_back(k, label);
  }
  setTexts(role);
  if (HomeRules::breakthrough(role)) {
    auto glow = std::make_shared<platform::Quad>(10, 10, 0xFFFF00);
    glow->setName("breakthrough");
    glow->setTouchable(false);
    addChild(glow);
  }
}

common::ButtomItemPtr HomeUI::addButton(const std::string& texName, const std::string& tag, double x, double y,
                                        bool effect) {
  auto b = std::make_shared<common::ButtomItem>(tex(texName), effect, x, y);
  b->sname = tag;
  b->setName(tag);
  addChild(b);
  controls_.emplace_back(tag, b);
  return b;
}

void HomeUI::buildControls(const Value& role) {
  addButton("mall", "mallBtn", 60, 180);
  addButton("ybBtn", "ybBtn", 600, 30, false);
  if (start::StartUI::needCardBtn) addButton("monCard1", "cardBtn", 60, 270);
  if (HomeRules::taskShown(role)) addButton("taskBtn_0", "taskBtn", 60, 360);
  if (HomeRules::towerShown(role)) addButton("wulin", "wulinBtn", 60, 450);
  if (HomeRules::weaponShown(role)) addButton("shenbing", "_shenbingBtn", 60, 540);
  addButton("gameSetBtn", "gameSetBtn", 600, 120);
  addButton("bubble", "chatBtn", 60, 640);
  // The right column packs from the top: a hidden button leaves no gap.
  double y = COLUMN_Y;
  for (const auto& tag : HomeRules::rightColumn(role)) {
    if (tag == "activeBtn") addButton("activeBtn", tag, COLUMN_X, y);
    if (tag == "lotteryBtn") addButton("lotteryBtn", tag, COLUMN_X, y);
    if (tag == "fristPayBtn") addButton("fristPayBtn", tag, COLUMN_X, y, false);
    if (tag == "prizeBox") {
      prizeBox_ = std::make_shared<PrizeBox>();
      prizeBox_->setPosition(COLUMN_X - 40, y - 40);
      addChild(prizeBox_);
      controls_.emplace_back(tag, prizeBox_);
    }
    y += COLUMN_STEP;
  }
}

void HomeUI::buildBuildings(const Value& uiScene) {
  sceneCount_ = HomeRules::sceneCount(uiScene);
  for (const auto& b : HomeRules::buildings(uiScene)) {
    auto entry = std::make_shared<platform::Sprite>();
    entry->setName("inter_" + std::to_string(b.id));
    auto button = std::make_shared<common::ButtomItem>(tex("ui" + std::to_string(b.id)), true, SCENE_POS[b.id][0],
                                                       SCENE_POS[b.id][1]);
    button->sname = "inter_" + std::to_string(b.id);
    const double bw = button->_bg ? button->_bg->width() : 0, bh = button->_bg ? button->_bg->height() : 0;
    const double extra = (b.id == 1 && !b.grey) ? 200 : 10;
    auto hit = std::make_shared<platform::Quad>(bw + extra, std::max(0.0, bh - 10), 0x000000);
    hit->setAlpha(0);
    hit->setPosition(SCENE_POS[b.id][0] - bw / 2 - 5, SCENE_POS[b.id][1] - (bh - 10) / 2);
    entry->addChild(hit);
    if (b.grey) {
      auto grey = std::make_shared<platform::ui::FilteredSprite>();
      grey->setFilter(fuben::FubenFilter::getGrayFilter());
      grey->addChild(button);
      entry->addChild(grey);
    } else {
      entry->addChild(button);
    }
    buildingLayer_->addChild(entry);
    buildings_.push_back({b.id, b.grey, entry});
  }
}

void HomeUI::clearBuildings() {
  for (auto& e : buildings_) e.layer->removeFromParent(true);
  buildings_.clear();
}

void HomeUI::setTexts(const Value& role) {
  for (auto& [key, label] : texts_) label->setText(role[key].isNullish() ? "" : role[key].toText());
}

void HomeUI::refreshHerald(const Value& role) {
  const auto h = HomeRules::herald(role);
  herald_->setData(h.id, h.word, h.tips);
}

void HomeUI::onRoleChange(const platform::Args&) {
  if (destroyed_) return;
  const Value role = data::DataManager::getData("role_data");
  if (HomeRules::sceneCount(role["ui_scene"]) != sceneCount_) {
    clearBuildings();
    buildBuildings(role["ui_scene"]);
  }
  setTexts(role);
  refreshHerald(role);
}

platform::DisplayObjectPtr HomeUI::control(const std::string& tag) const {
  for (const auto& [t, o] : controls_)
    if (t == tag) return o;
  return nullptr;
}

void HomeUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return;
  // The popup on the veil routes its own buttons.
  if (veil_->numChildren() > 0) return;
  const std::string tag = tagOf(t->target);
  if (tag.rfind("inter_", 0) == 0) {
    const int id = Value(tag.substr(6)).toInt();
    for (const auto& b : buildings_)
      if (b.id == id) return onBuilding(id, b.grey);
    return;
  }
  if (!tag.empty()) onControl(tag);
}

void HomeUI::onBuilding(int id, bool grey) {
  if (grey) {
    common::PublicMsgBox::send(HomeRules::greyToast(id));
    return;
  }
  const std::string mod = HomeRules::buildingModule(id);
  if (!mod.empty()) core::ModuleManager::switchModule(mod);
}

void HomeUI::onControl(const std::string& tag) {
  using core::ModuleManager;
  if (tag == "headBg") {
    ModuleManager::switchModule("roleInfo.RoleInfo");
    if (guide::Guide05::step == 1) core::MessageManager::dispatch("guide_bodiy");
  } else if (tag == "mallBtn") {
    ModuleManager::switchModule("mall.Mall");
  } else if (tag == "ybBtn") {
    ModuleManager::switchModule(core::ModuleName::RECHARGE);
  } else if (tag == "lotteryBtn") {
    ModuleManager::switchModule("lottery.Lottery");
  } else if (tag == "activeBtn") {
    ModuleManager::switchModule("active.Active");
  } else if (tag == "cardBtn") {
    ModuleManager::switchModule(core::ModuleName::CARD);
  } else if (tag == "fristPayBtn") {
    showFristPay();
  } else if (tag == "taskBtn") {
    ModuleManager::switchModule("task.Task");
  } else if (tag == "wulinBtn") {
    ModuleManager::switchModule("activity.shilianta.ShiLianTa");
  } else if (tag == "_shenbingBtn") {
    ModuleManager::switchModule("weapon.Weapon");
  } else if (tag == "prizeBox") {
    prizeBox_->tap();
  } else if (tag == "gameSetBtn") {
    ModuleManager::switchModule("gameSet.GameSet");
  }
}

void HomeUI::lock() {
  veil_->addChild(std::make_shared<platform::Quad>(640, 960, 0x000000))->setAlpha(0.7);
  FeatureHooks::hudLock(true);
}

void HomeUI::unlock() {
  if (guide::Guide05::step != 0) return;
  if (veil_->numChildren() > 0) {
    veil_->getChildAt(0)->removeFromParent(true);
    veil_->removeChildren();
  }
  FeatureHooks::hudLock(false);
}

void HomeUI::showFristPay() {
  lock();
  if (!fristPay_) {
    fristPay_ = std::make_shared<FristPayAlert>();
    fristPay_->addEventListener(FristPayAlert::CLOSE, platform::EventListener(this, &HomeUI::onFristPayClose));
    fristPay_->addEventListener(FristPayAlert::GOTO_RECHANGE,
                                platform::EventListener(this, &HomeUI::onFristPayRecharge));
    fristPay_->addEventListener(FristPayAlert::FAILED, platform::EventListener(this, &HomeUI::onFristPayClose));
  }
  if (fristPay_->failed()) {
    // A popup that cannot load is dropped; the next tap tries again.
    fristPay_.reset();
    unlock();
    return;
  }
  veil_->addChild(fristPay_);
}

void HomeUI::onFristPayClose(platform::Event& e) {
  if (fristPay_) fristPay_->removeFromParent();
  if (e.type() == FristPayAlert::FAILED) fristPay_.reset();
  unlock();
}

void HomeUI::onFristPayRecharge(platform::Event&) {
  if (fristPay_) fristPay_->removeFromParent();
  unlock();
  core::ModuleManager::switchModule(core::ModuleName::RECHARGE);
}

void HomeUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener("role_data_change", onRole_);
  if (prizeBox_) prizeBox_->destory();
  unlock();
  removeChildren(0, -1, true);
}

}  // namespace modules::home
