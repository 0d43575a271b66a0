/*
 * Builds the whole home screen in the constructor, then keeps it current from role_data and turns
 * taps into module switches. One touch listener serves the full view: a tap is resolved to a tag,
 * which goes to onBuilding or onControl. Role changes refresh texts and herald, and rebuild the
 * town only when its entry count differs. The veil doubles as state: while it has children, the
 * screen ignores taps. Since later children are drawn over earlier ones, the order of the build
 * calls decides what covers what. destroy() must undo the outside registrations, namely the
 * message listener and the juggler's clips.
 */
#include "modules/home/HomeUI.h"

#include <map>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/PublicTimes.h"
#include "modules/fuben/FubenFilter.h"
#include "modules/guide/GuideSteps.h"
#include "modules/home/Home.h"
#include "modules/home/HomeRules.h"
#include "modules/start/ui/StartUI.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Filters.h"
#include "platform/ui/Label.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::home {

using platform::Value;

namespace {

// Building centres by ui_scene id (0 and 9 hold none on screen). The tutorial's tours point at
// these very places, so the other controls are laid out around them.
constexpr double SCENE_POS[10][2] = {{0, 0},     {185, 620}, {65, 252},  {474, 416}, {380, 526},
                                     {315, 379}, {370, 265}, {165, 449}, {55, 480},  {-500, -500}};

// The row of feature buttons under the header; the task button stands where the tour points.
constexpr double ROW_Y = 172, MALL_X = 60, CARD_X = 150, TOWER_X = 240, WEAPON_X = 330, TASK_X = 450,
                 CHAT_X = 525;

// Header, VIP mark and waterfall positions.
constexpr double HEAD_X = 20, HEAD_Y = 10, VIP_X = 440, VIP_Y = 80, PUBU_X = 20, PUBU_Y = 500;

platform::TexturePtr tex(const std::string& name) { return core::Global::assetManager().getTexture(name); }

// Frame names of an animation: each run is prefix + from..to, every name repeated `times`.
struct Run {
  const char* prefix;
  int from, to, times;
};
// Repeating a name holds that picture longer without a separate duration: {"monCard", 6, 6, 6}
// followed by {"monCard", 1, 5, 1} gives 6 + 5 = 11 frames, with picture 6 held for the first six.
std::vector<std::string> frameNames(std::initializer_list<Run> runs) {
  std::vector<std::string> out;
  for (const auto& r : runs)
    for (int i = r.from; i <= r.to; ++i)
      for (int k = 0; k < r.times; ++k) out.push_back(r.prefix + std::to_string(i));
  return out;
}

// Lets the touch reach the screen's listener by the tag of the button it landed on.
std::string tagOf(const platform::DisplayObject* target) {
  // Climbs from the touched object to its ancestors, and the nearest match wins. A tap on a
  // building's button is found by its sname; a tap on the invisible hit quad has no button above
  // it and is found by the "inter_" name of the entry sprite. Null or an unmatched chain gives "".
  for (auto* o = target; o; o = o->parent()) {
    if (auto* b = dynamic_cast<const common::ButtomItem*>(o)) return b->sname;
    const std::string& n = o->name();
    if (n == "headBox") return "headBg";
    if (n == "headBg" || n == "cardBtn" || n.rfind("inter_", 0) == 0 || n == "prizeBox" || n == "heraldBox") return n;
  }
  return "";
}

}  // namespace

// onRole_ is kept as a member because the same callback object is needed again to remove the
// listener in destroy().
HomeUI::HomeUI() : onRole_(core::MsgFunc(this, &HomeUI::onRoleChange)) {
  setName("homeUI");
  const Value role = data::DataManager::getData("role_data");
  const Value hero = data::DataManager::getMainHeroData();
  if (auto t = Home::assetManager().getTexture("bg_main")) addChild(std::make_shared<platform::Image>(t));
  clouds_ = std::make_shared<common::CloudEffect>();
  addChild(clouds_);
  // Buildings lie under everything else; they are filled after the controls.
  buildingLayer_ = std::make_shared<platform::Sprite>();
  buildingLayer_->setName("buildings");
  addChild(buildingLayer_);
  buildHeader(role, hero);
  buildControls(role);
  buildTexts(role);
  arenaClip_ = addClip(frameNames({{"pk_role_", 1, 8, 1}}), ARENA_FPS, 0, 0);
  // The clip is null when none of its frames could be found, so it is placed only if it exists.
  // With a 100-wide ui1 and a 60-wide figure, the centre lands at 185 + 50 + 30 = 265.
  if (arenaClip_) {
    arenaClip_->setName("arenaFigure");
    arenaClip_->setTouchable(false);
    const auto a = sceneAnchor(1);
    const auto ui1 = tex("ui1");
    // Centred, just right of the arena building (whose hit area reaches over it).
    arenaClip_->setPosition(a.x + (ui1 ? ui1->width() / 2 : 0) + arenaClip_->width() / 2, a.y);
  }
  // This may run late because the buildings go into buildingLayer_, whose depth was fixed when it
  // was added.
  buildBuildings(role["ui_scene"]);
  herald_ = std::make_shared<HeraldBox>();
  herald_->setPosition(150, 290);
  addChild(herald_);
  refreshHerald(role);
  pubu_ = std::make_shared<PubuMv>();
  pubu_->setPosition(PUBU_X, PUBU_Y);
  addChild(pubu_);
  // Above the open chat panel, so a second tap can fold it.
  addButton("bubble", "chatBtn", CHAT_X, ROW_Y);
  buildBadges();
  buildBreakthrough(role);
  // Added last, so whatever is put on it covers every other part of the screen. It stays in place
  // empty and is filled only while a popup is open.
  veil_ = std::make_shared<platform::Sprite>();
  veil_->setName("veil");
  addChild(veil_);
  // Registered once everything is built, because onRoleChange uses the labels, the building layer
  // and the herald without null checks.
  core::MessageManager::addListener("role_data_change", onRole_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HomeUI::onTouch));
}

// Covers a view dropped without an explicit destroy(); after an explicit one, the destroyed_ flag
// makes this call return at once.
HomeUI::~HomeUI() { destroy(); }

platform::Point HomeUI::sceneAnchor(int id) {
  // Ids outside the table give the origin rather than an out-of-bounds read.
  if (id < 1 || id > 9) return {0, 0};
  return {SCENE_POS[id][0], SCENE_POS[id][1]};
}

void HomeUI::buildHeader(const Value& role, const Value& hero) {
  headBox_ = std::make_shared<HeadBox>(role["role"].toInt());
  headBox_->setPosition(HEAD_X, HEAD_Y);
  addChild(headBox_);
  if (auto t = tex("proBgHome")) {
    auto bg = std::make_shared<platform::Image>(t);
    bg->setName("headBg");
    // Centres the picture on the 640-wide screen: one 600 wide starts at x = 20.
    bg->setX((640 - t->width()) / 2);
    addChild(bg);
    controls_.emplace_back("headBg", bg);
  }
  if (auto t = tex("dragon")) {
    auto left = std::make_shared<platform::Image>(t);
    left->setName("dragon");
    left->setTouchable(false);
    addChild(left);
    // The second one mirrored: flipped about its left edge, which then stands at the screen's right edge.
    auto right = std::make_shared<platform::Image>(t);
    right->setName("dragonRight");
    right->setTouchable(false);
    right->setScaleX(-1);
    right->setX(640);
    addChild(right);
  }
  if (auto t = tex("expBar")) {
    auto bar = std::make_shared<platform::Image>(t);
    bar->setPosition(140, 110);
    bar->setName("expBar");
    addChild(bar);
    // The bar picture is drawn full and the missing part is blacked out from the right. With 30 of
    // 120 points and a bar 400 wide, the share is 0.75, so the cover is 300 wide and starts at 140
    // + 100 = 240. A full bar gets no cover at all.
    const double share = HomeRules::expCoverShare(hero["curr_exp"], hero["next_exp"]);
    if (share > 0) {
      auto cover = std::make_shared<platform::Quad>(t->width() * share, t->height(), 0x000000);
      cover->setName("expCover");
      cover->setPosition(140 + t->width() * (1 - share), 110);
      addChild(cover);
    }
  }
}

void HomeUI::buildTexts(const Value& role) {
  // Each key is both the label's name and the role field that setTexts reads into it, so a new
  // text needs only a new row here.
  const std::pair<const char*, std::pair<double, double>> fields[] = {
      {"user_name", {150, 20}}, {"fighting", {150, 50}}, {"vouchers", {300, 20}}, {"money", {300, 50}},
      {"yb", {560, 20}},        {"level", {110, 80}}};
  for (const auto& [key, pos] : fields) {
    const std::string k = key;
    auto label = utils::Utils::createLabelBy3D(static_cast<int>(pos.first), static_cast<int>(pos.second), 20, 0xFFFFFF,
                                               false, k == "yb" ? "right" : (k == "level" ? "center" : "left"));
    label->setName(k);
    label->setTouchable(false);
    addChild(label);
    // Kept with its key so that later role changes rewrite the label in place.
    texts_.emplace_back(k, label);
  }
  if (auto t = tex("vip_ico")) {
    auto ico = std::make_shared<platform::Image>(t);
    ico->setName("vip_ico");
    ico->setTouchable(false);
    ico->setPosition(VIP_X, VIP_Y);
    addChild(ico);
  }
  // The bitmap face "vip"; a run without it draws the number in the game face.
  auto vip = std::make_shared<common::GameText>(60, 34, "", VIP_X + 36, VIP_Y - 4, false, "left", 30, false, 0xFFFFFF,
                                                false, "vip");
  vip->setName("vip_lv");
  vip->setTouchable(false);
  addChild(vip);
  // Joins the same list, so the VIP number is refreshed with the other texts.
  texts_.emplace_back("vip_lv", vip);
  setTexts(role);
}

void HomeUI::buildBadges() {
  badges_ = std::make_shared<platform::Sprite>();
  badges_->setName("badges");
  badges_->setTouchable(false);
  addChild(badges_);
  // Placed once at the buildings' anchors, so a rebuild of the buildings keeps them.
  const std::pair<int, int> signs[] = {{1, 7}, {2, 3}};
  for (const auto& [pos, id] : signs) {
    const auto a = sceneAnchor(id);
    const auto t = tex("ui" + std::to_string(id));
    const double w = t ? t->width() : 0, h = t ? t->height() : 0;
    // Aims at the picture's upper right corner, 12 points in. For building 7 at (165, 449) with a
    // 100 by 80 picture, that is (203, 409). A missing texture counts as size 0, so the sign falls
    // near the anchor.
    common::PublicTimes::addSign(badges_, pos, a.x + w / 2 - 12, a.y - h / 2);
  }
}

void HomeUI::buildBreakthrough(const Value& role) {
  // Decided once, at construction: later role changes do not pass through here, so the hint
  // neither appears nor goes while this view lives.
  if (!HomeRules::breakthrough(role)) return;
  breakGlow_ = std::make_shared<common::RoundLight>();
  breakGlow_->setName("breakthrough");
  breakGlow_->setTouchable(false);
  // 183-point frames: the corner 27.5 further up and left keeps the ring's centre.
  breakGlow_->setPosition(HEAD_X - 47.5, HEAD_Y - 47.5);
  addChild(breakGlow_);
  // The HUD's own light is switched off when this one is shown. There may be no HUD yet, hence the
  // null check.
  if (auto hud = bottommenu::BottomMenu::current()) hud->removelight();
  // The arrow is left out while a Guide05 step is active; the glow is shown either way.
  if (guide::Guide05::step == 0) {
    breakArrow_ = std::make_shared<common::guide::GuideArrow>(BREAKTHROUGH_TIP, "top");
    breakArrow_->setName("breakthroughTip");
    breakArrow_->setPosition(180, 126);
    addChild(breakArrow_);
  }
}

std::shared_ptr<platform::MovieClip> HomeUI::addClip(const std::vector<std::string>& frames, double fps, double x,
                                                     double y) {
  std::vector<platform::TexturePtr> textures;
  // Missing frames are skipped, so the clip may run shorter than its list. Callers get null only
  // when no frame at all was found.
  for (const auto& f : frames)
    if (auto t = tex(f)) textures.push_back(std::move(t));
  if (textures.empty()) {
    JH_TRACE("home", "no frames for the animation of ", frames.empty() ? std::string() : frames.front());
    return nullptr;
  }
  auto clip = std::make_shared<platform::MovieClip>(textures, fps);
  // The pivot moves to the middle, so x and y name the clip's centre. The size must be read after
  // the textures are set, which the constructor has done.
  clip->setPivotX(clip->width() / 2);
  clip->setPivotY(clip->height() / 2);
  clip->setPosition(x, y);
  addChild(clip);
  // The juggler advances the clip's frames; without this it would stand still. clips_ records it
  // so that destroy() can take it out again.
  platform::Juggler::main().add(clip);
  clips_.push_back(clip);
  return clip;
}

common::ButtomItemPtr HomeUI::addButton(const std::string& texName, const std::string& tag, double x, double y,
                                        bool effect) {
  auto b = std::make_shared<common::ButtomItem>(tex(texName), effect, x, y);
  // The tag serves three readers: sname is what tagOf returns for a touch, the name identifies the
  // object in the display tree, and controls_ lets control() find it.
  b->sname = tag;
  b->setName(tag);
  addChild(b);
  controls_.emplace_back(tag, b);
  return b;
}

void HomeUI::buildControls(const Value& role) {
  // The right column packs from the top: a hidden button leaves no gap.
  std::map<std::string, double> column;
  double y = COLUMN_Y;
  for (const auto& tag : HomeRules::rightColumn(role)) {
    column[tag] = y;
    y += COLUMN_STEP;
  }
  addButton("mall", "mallBtn", MALL_X, ROW_Y);
  addButton("ybBtn", "ybBtn", 600, 40, false);
  // The events button's glow goes under the column's buttons: it reaches into the lottery
  // button's place below, and the ring must never hide a button.
  if (NEED_ACTIVE_MV) {
    activeGlow_ = std::make_shared<common::RoundLight>();
    activeGlow_->setName("activeGlow");
    activeGlow_->setTouchable(false);
    activeGlow_->setPosition(COLUMN_X - 87.5, column["activeBtn"] - 87.5);
    addChild(activeGlow_);
  }
  // count() comes first because column[tag] on a missing key would insert a 0 and put the button
  // at the top of the screen.
  if (column.count("lotteryBtn")) addButton("lotteryBtn", "lotteryBtn", COLUMN_X, column["lotteryBtn"]);
  addButton("activeBtn", "activeBtn", COLUMN_X, column["activeBtn"]);
  if (start::StartUI::needCardBtn) {
    cardClip_ = addClip(frameNames({{"monCard", 6, 6, 6}, {"monCard", 1, 5, 1}}), CARD_FPS, CARD_X, ROW_Y);
    if (cardClip_) {
      // A clip has no sname, so tagOf recognises it by this name. Changing it would make the card
      // button deaf to taps.
      cardClip_->setName("cardBtn");
      controls_.emplace_back("cardBtn", cardClip_);
    }
  }
  if (column.count("fristPayBtn")) addButton("fristPayBtn", "fristPayBtn", COLUMN_X, column["fristPayBtn"], false);
  if (HomeRules::taskShown(role)) {
    // Picture 0 is held for 14 frames, which at 7 frames a second is a two-second rest before
    // pictures 1 to 3 play.
    taskClip_ = addClip(frameNames({{"taskBtn_", 0, 0, 14}, {"taskBtn_", 1, 3, 1}}), TASK_FPS, TASK_X, ROW_Y);
    if (taskClip_) controls_.emplace_back("taskBtn", taskClip_);
  }
  if (HomeRules::towerShown(role)) addButton("wulin", "wulinBtn", TOWER_X, ROW_Y);
  if (HomeRules::weaponShown(role)) addButton("shenbing", "_shenbingBtn", WEAPON_X, ROW_Y);
  prizeBox_ = std::make_shared<PrizeBox>();
  // The box is placed by its corner: its picture is centred in the column's place.
  const auto gift = tex("prizeBtn");
  // Without the texture, 80 by 80 is assumed, so the box's corner goes to x = 570 - 40 = 530.
  const double giftW = gift ? gift->width() : 80, giftH = gift ? gift->height() : 80;
  prizeBox_->setPosition(COLUMN_X - giftW / 2, column["prizeBox"] - giftH / 2);
  addChild(prizeBox_);
  controls_.emplace_back("prizeBox", prizeBox_);
  addButton("gameSetBtn", "gameSetBtn", 600, 120);
}

void HomeUI::buildBuildings(const Value& uiScene) {
  // Remembers the count this build was made from; onRoleChange compares against it.
  sceneCount_ = HomeRules::sceneCount(uiScene);
  for (const auto& b : HomeRules::buildings(uiScene)) {
    auto entry = std::make_shared<platform::Sprite>();
    entry->setName("inter_" + std::to_string(b.id));
    // The id is used as an index here without a check, relying on HomeRules::buildings to return
    // only ids from 1 to 9.
    auto button = std::make_shared<common::ButtomItem>(tex("ui" + std::to_string(b.id)), true, SCENE_POS[b.id][0],
                                                       SCENE_POS[b.id][1]);
    button->sname = "inter_" + std::to_string(b.id);
    const double bw = button->_bg ? button->_bg->width() : 0, bh = button->_bg ? button->_bg->height() : 0;
    // The unlocked arena's hit area is stretched to the right to take in the figure standing
    // beside it; a grey arena and the other buildings get just 5 points on each side.
    const double extra = (b.id == 1 && !b.grey) ? 200 : 10;
    auto hit = std::make_shared<platform::Quad>(bw + extra, std::max(0.0, bh - 10), 0x000000);
    hit->setAlpha(0);
    // For an arena picture 100 wide centred at 185, the area is 300 wide and starts at 185 - 50 -
    // 5 = 130, so it ends at 430. Vertically it is 5 points shorter than the picture at both top
    // and bottom.
    hit->setPosition(SCENE_POS[b.id][0] - bw / 2 - 5, SCENE_POS[b.id][1] - (bh - 10) / 2);
    entry->addChild(hit);
    if (b.grey) {
      // The filter needs a wrapper of its own, so only the button is greyed and the hit quad stays
      // outside it.
      auto grey = std::make_shared<platform::ui::FilteredSprite>();
      grey->setFilter(fuben::FubenFilter::getGrayFilter());
      grey->addChild(button);
      entry->addChild(grey);
    } else {
      entry->addChild(button);
    }
    buildingLayer_->addChild(entry);
    // The grey flag is stored because onTouch decides between toast and module from this list, not
    // from what is drawn.
    buildings_.push_back({b.id, b.grey, entry});
  }
}

void HomeUI::clearBuildings() {
  // The layers must leave the display tree before the list is cleared, since buildingLayer_ holds
  // them too and would go on showing them beside the rebuilt ones.
  for (auto& e : buildings_) e.layer->removeFromParent(true);
  buildings_.clear();
}

void HomeUI::setTexts(const Value& role) {
  // A null field shows as empty text, so a value that disappears does not leave the old one
  // standing.
  for (auto& [key, label] : texts_) label->setText(role[key].isNullish() ? "" : role[key].toText());
}

void HomeUI::refreshHerald(const Value& role) {
  const auto h = HomeRules::herald(role);
  herald_->setData(h.id, h.word, h.tips);
}

void HomeUI::onRoleChange(const platform::Args&) {
  if (destroyed_) return;
  const Value role = data::DataManager::getData("role_data");
  // Compares lengths, not contents: going from "1,6" to "1,6,5" changes 2 to 3 and rebuilds the
  // town, while other role changes avoid that cost.
  if (HomeRules::sceneCount(role["ui_scene"]) != sceneCount_) {
    clearBuildings();
    buildBuildings(role["ui_scene"]);
  }
  setTexts(role);
  refreshHerald(role);
}

platform::DisplayObjectPtr HomeUI::control(const std::string& tag) const {
  // Null is the normal answer for a button this role or build did not get, such as the task button
  // before it is opened.
  for (const auto& [t, o] : controls_)
    if (t == tag) return o;
  return nullptr;
}

void HomeUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // Acts on release only, so one tap gives one action.
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return;
  // The popup on the veil routes its own buttons.
  if (veil_->numChildren() > 0) return;
  // The task button has no tag: it is known as the other animation.
  for (const auto* o = t->target; o; o = o->parent())
    if (taskClip_ && o == taskClip_.get()) return onControl("taskBtn");
  const std::string tag = tagOf(t->target);
  if (tag.rfind("inter_", 0) == 0) {
    // "inter_" is six characters long, so "inter_5" yields 5. An id with no entry in buildings_ is
    // dropped without falling through to onControl.
    const int id = Value(tag.substr(6)).toInt();
    for (const auto& b : buildings_)
      if (b.id == id) return onBuilding(id, b.grey);
    return;
  }
  if (!tag.empty()) onControl(tag);
}

void HomeUI::onBuilding(int id, bool grey) {
  // Only ids 1, 3, 5 and 6 are ever built grey, and greyToast has a text for each of them.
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
    // At step 1 of the meridian lesson, opening the role screen is also reported by message. It is
    // sent after the switch has been requested.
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
    // The gift box handles its own tap; no module is opened from here.
    prizeBox_->tap();
  } else if (tag == "gameSetBtn") {
    ModuleManager::switchModule("gameSet.GameSet");
  } else if (tag == "chatBtn") {
    onChat();
  }
}

void HomeUI::onChat() {
  auto hud = bottommenu::BottomMenu::current();
  // Without a HUD, or before it has a chat area, the tap does nothing.
  if (!hud || !hud->_chatArea) return;
  if (hud->_chatArea->style == 1) hud->displayChatBox();
  else hud->showChatBox();
}

void HomeUI::lock() {
  // The dark quad covers the full 640 by 960 screen at 70 percent. It has to be the veil's first
  // child: the popup is added after it and so lies above, and unlock() takes child 0 to be this
  // quad.
  veil_->addChild(std::make_shared<platform::Quad>(640, 960, 0x000000))->setAlpha(0.7);
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
}

void HomeUI::unlock() {
  // The meridian lesson holds the HUD lock while it runs.
  if (guide::Guide05::step != 0) return;
  if (veil_->numChildren() > 0) {
    // The quad is removed with the dispose flag, as lock() makes a new one each time. Other
    // children are removed without it, because the popup is kept in fristPay_ for the next
    // showing.
    veil_->getChildAt(0)->removeFromParent(true);
    veil_->removeChildren();
  }
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

void HomeUI::showFristPay() {
  // Must come before the popup is added, so that the dark quad lies under it.
  lock();
  // The popup is created once and reused, so its listeners are attached only here; attaching them
  // on each showing would answer one close several times.
  if (!fristPay_) {
    fristPay_ = std::make_shared<FristPayAlert>();
    fristPay_->addEventListener(FristPayAlert::CLOSE, platform::EventListener(this, &HomeUI::onFristPayClose));
    fristPay_->addEventListener(FristPayAlert::GOTO_RECHANGE,
                                platform::EventListener(this, &HomeUI::onFristPayRecharge));
    fristPay_->addEventListener(FristPayAlert::FAILED, platform::EventListener(this, &HomeUI::onFristPayFailed));
  }
  // Failure may already be known at this point. The member is cleared first, so the handler below
  // skips the popup and only empties the veil and frees the HUD. It ignores the event, which is
  // made just to satisfy its signature.
  if (fristPay_->failed()) {
    // Its failure has already been answered; a new popup loads afresh on the next tap.
    fristPay_.reset();
    platform::Event e(FristPayAlert::FAILED);
    onFristPayFailed(e);
    return;
  }
  veil_->addChild(fristPay_);
}

void HomeUI::onFristPayClose(platform::Event&) {
  // Detached before unlock(), so the cleanup of the veil never touches the popup.
  if (fristPay_) fristPay_->removeFromParent();
  unlock();
}

void HomeUI::onFristPayRecharge(platform::Event&) {
  if (fristPay_) fristPay_->removeFromParent();
  // The lock is lifted before the switch, so the recharge screen does not open with the HUD still
  // locked by this popup.
  unlock();
  core::ModuleManager::switchModule(core::ModuleName::RECHARGE);
}

// A picture that cannot load: the popup would never get its close button, so it is dropped and
// the veil goes even while the meridian lesson runs (the lesson keeps its own HUD lock).
void HomeUI::onFristPayFailed(platform::Event&) {
  if (fristPay_) {
    auto keep = fristPay_;  // the popup may be dispatching this event
    fristPay_->removeFromParent();
    fristPay_.reset();
  }
  // Index 0 to -1 means all children, which removes the dark quad along with anything left.
  // unlock() is not used because it returns early while the lesson runs.
  veil_->removeChildren(0, -1, true);
  if (guide::Guide05::step == 0)
    if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

void HomeUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so a repeated destroy() or a late role message finds the flag and
  // returns.
  destroyed_ = true;
  core::MessageManager::removeListener("role_data_change", onRole_);
  for (auto& c : clips_) {
    // The juggler holds the clips from outside this view, so removing the view alone would not
    // stop them being advanced.
    platform::Juggler::main().remove(c.get());
    c->pause();
  }
  if (prizeBox_) prizeBox_->destory();
  // Needs veil_ intact, so it runs before View::destroy(). It frees a HUD that a popup still open
  // at this moment had locked.
  unlock();
  if (fristPay_) {
    // A closed popup is no longer a child of the veil, so disposing the view's tree would not
    // reach it.
    fristPay_->dispose();
    fristPay_.reset();
  }
  // Disposing stops the clouds, the waterfall and the glows with their own loads.
  View::destroy();
}

}  // namespace modules::home
