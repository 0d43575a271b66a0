/*
 * Builds the defeat page once in the constructor and refills it on each setData call from the
 * award record, the FightModel and FubenModel singletons and the role's level. setData decides
 * whether the skill block is shown, moves the improve block accordingly, and places the buttons
 * that shortcutsOf names. Taps go to runShortcut or runMoveShortcut, which send FIGHT_EXIT, switch
 * module and then hand any follow-up to RouteWait as a step. Captions tie the parts together: the
 * button lambdas, shortcutsOf and the branches of runShortcut compare the same strings.
 */
#include "modules/fight/view/victory/FightFailure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WidgetTextures.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/home/FeatureHooks.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;
using platform::text::HAlign;

namespace {
constexpr const char* kTrace = "fight";
constexpr std::uint32_t kCaptionColour = 0xF8E589;
constexpr std::uint32_t kValueColour = 0x33FF33;
constexpr double kRewardY = 250;
constexpr double kCaptionW = 180;
// Sent by the role page when it is put on the stage inside the hero page.
constexpr const char* kShowCompleate = "show_compleate";

// These captions are identifiers as well as visible text, so they must stay distinct: with two
// equal ones setData would place two buttons in one slot and runShortcut would reach only the
// first branch.
constexpr const char* EQUIP_UP = "装备强化";
constexpr const char* TEAM = "侠客上阵";
constexpr const char* HERO_BOOK = "英雄录升级";
constexpr const char* BUDDHIST = "属性领悟";
constexpr const char* GEM = "宝石镶嵌";

struct ShortcutSpec {
  const char* key;
  const char* caption;
};
// The order here is only the creation order. The place on screen comes from the position of the
// caption in the list shortcutsOf returns.
constexpr std::array<ShortcutSpec, 5> kShortcuts{
    {{"bz", TEAM}, {"qx", EQUIP_UP}, {"yxl", HERO_BOOK}, {"sx", BUDDHIST}, {"xq", GEM}}};

std::shared_ptr<platform::TextField> label(const std::string& s, double x, double y, std::uint32_t colour,
                                           double w = 200) {
  return common::kit::text(w, 36, s, x, y, HAlign::Left, 30, colour, "lishu_fonts");
}

// A missing figure shows as nothing.
std::string figure(const Value& v) { return v.isNullish() ? std::string() : v.toText(); }

void showHud() {
  if (auto hud = ModuleManager::getModule(ModuleName::BOTTOMMENU, false)) hud->show();
}
}  // namespace

FightFailure::FightFailure() {
  picture_ = std::make_shared<platform::Image>(nullptr);
  picture_->setY(60);
  addChild(picture_);

  expCaption_ = label("获得经验", 60, kRewardY, kCaptionColour);
  expValue_ = label("0", 200, kRewardY, kValueColour, 120);
  // Fame shares its coordinates with experience, so only one of the two pairs may be visible at a
  // time; setData switches between them.
  fameCaption_ = label("获得声望", 60, kRewardY, kCaptionColour);
  fameValue_ = label("0", 200, kRewardY, kValueColour, 120);
  silverCaption_ = label("获得银币", 340, kRewardY, kCaptionColour);
  silverValue_ = label("0", 480, kRewardY, kValueColour, 140);
  for (const auto& t : {expCaption_, expValue_, fameCaption_, fameValue_, silverCaption_, silverValue_}) addChild(t);

  moveBlock_ = std::make_shared<platform::Sprite>();
  moveBlock_->setY(kMoveTop);
  moveBlock_->addChild(label("点击图标使用技能", 60, 0, kCaptionColour, 400));
  moveIcon_ = std::make_shared<platform::ui::ImageLoader>();
  moveIcon_->setPosition(70, 50);
  moveIcon_->setSize(90, 90);
  moveIcon_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &FightFailure::onMoveTouch));
  moveBlock_->addChild(moveIcon_);
  moveName_ = label("", 180, 55, 0xFFFFFF, 380);
  moveDesc_ = common::kit::text(380, 60, "", 180, 95, HAlign::Left, 24, 0xFFFFFF, "lishu_fonts");
  moveBlock_->addChild(moveName_);
  moveBlock_->addChild(moveDesc_);
  addChild(moveBlock_);

  improveBlock_ = std::make_shared<platform::Sprite>();
  improveBlock_->addChild(label("点击图标提升功力", 60, 0, kCaptionColour, 400));
  for (const auto& spec : kShortcuts) {
    Shortcut s{spec.key, spec.caption, std::make_shared<platform::ui::Button>(), nullptr};
    s.button->setUpSkin(std::make_shared<platform::Image>(common::textureFrom(&Fight::assetManager(), spec.key)));
    s.button->setName(spec.key);
    // The lambda captures its own copy of the caption, because s is moved into shortcuts_ at the
    // end of this turn.
    const std::string caption = spec.caption;
    s.button->addEventListener(platform::Event::TRIGGERED,
                               platform::EventListener::bound(this, spec.key, [this, caption](platform::Event&) {
                                 runShortcut(caption);
                               }));
    s.text = common::kit::text(kCaptionW, 36, spec.caption, 0, 0, HAlign::Center, 30, 0xFFFFFF, "lishu_fonts");
    // All five buttons are made up front and stay hidden until setData picks the one or three that
    // suit the level.
    s.button->setVisible(false);
    s.text->setVisible(false);
    improveBlock_->addChild(s.button);
    improveBlock_->addChild(s.text);
    shortcuts_.push_back(std::move(s));
  }
  addChild(improveBlock_);
}

// The upper bounds are inclusive except the first: 9 gives one entry, 10 and 15 share a set, 16 to
// 20 the next, 21 to 39 the next, and 40 upwards the last. Each caption must also exist in
// kShortcuts, or its slot stays empty.
std::vector<std::string> FightFailure::shortcutsOf(int level) {
  if (level < 10) return {EQUIP_UP};
  if (level <= 15) return {TEAM, EQUIP_UP, BUDDHIST};
  if (level <= 20) return {TEAM, EQUIP_UP, HERO_BOOK};
  if (level <= 39) return {TEAM, EQUIP_UP, GEM};
  return {EQUIP_UP, BUDDHIST, HERO_BOOK};
}

bool FightFailure::moveShown() const {
  const auto& m = FightModel::getInstance();
  if (m.from != FightModel::FROM_FUBEN_MONSTER || m.nodeId <= 0) return false;
  const auto& fb = fuben::FubenModel::getInstance();
  const auto npc = fb.npc(m.nodeId);
  if (!npc || npc->tjSkillId <= 0) return false;
  // fubenGridIndex counts from 1, so index 1 reads cell 0. An index of 0 becomes -1 and is turned
  // away by the range check before gridList is read.
  const int cell = m.fubenGridIndex - 1;
  return fb.gridList.isArray() && cell >= 0 && cell < static_cast<int>(fb.gridList.size()) &&
         fb.gridList[cell].get("gridType").toInt() == 3;
}

void FightFailure::setData(const Value& award) {
  // An award that is not an object becomes an empty one, so the lookups below find missing fields
  // and the figures come out blank.
  const Value a = award.isObject() ? award : Value::object();
  const auto& m = FightModel::getInstance();
  const Value victory = m.battleResult.get("victory");
  const auto texture = common::textureFrom(&Fight::assetManager(), "fightoverRs" + std::to_string(victory.toInt()));
  // A result value without its picture shows none.
  picture_->setTexture(texture, true);
  picture_->setVisible(texture != nullptr);
  // Centres the picture on a width of 640: one 401 wide gets floor(239 / 2) = 119, which keeps x a
  // whole number.
  if (texture) picture_->setX(std::floor((640 - picture_->width()) / 2));

  bool move = moveShown();
  if (move) {
    // moveShown has just found this npc non-null with a positive tjSkillId, which is why the
    // result is dereferenced without a test. Keep that check if moveShown changes.
    const auto skill = data::SkillDB::getInstance().get(fuben::FubenModel::getInstance().npc(m.nodeId)->tjSkillId);
    if (skill) {
      if (auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "fightSkill/", Value(skill->ico), ".png"))
        moveIcon_->setSource(*path);
      else
        moveIcon_->clearSource();
      moveName_->setText(skill->name);
      moveDesc_->setText(skill->desc1);
    } else {
      JH_TRACE(kTrace, "defeat: no move row for the recommended move");
      // Without a skill row the block has nothing to show, so the flag is withdrawn before it sets
      // the visibility and the layout below.
      move = false;
    }
  }
  moveBlock_->setVisible(move);
  // The improve block moves up into the place of a hidden move block: y is 560 with the move and
  // 330 without it.
  improveBlock_->setY(move ? kImproveBelowMove : kMoveTop);

  silverValue_->setText(figure(a.get("money")));
  expValue_->setText(figure(a.get("exp")));
  const Value fame = a.get("popularity");
  // Fame takes precedence when it is present and its text is not "0"; otherwise the experience
  // pair is shown in its place.
  const bool showFame = !fame.isNullish() && fame.toText() != "0";
  fameValue_->setText(showFame ? fame.toText() : "0");
  fameCaption_->setVisible(showFame);
  fameValue_->setVisible(showFame);
  expCaption_->setVisible(!showFame);
  expValue_->setVisible(!showFame);

  // An earlier call may have shown a different set, so everything is hidden before the current set
  // is placed.
  for (auto& s : shortcuts_) {
    s.button->setVisible(false);
    s.text->setVisible(false);
  }
  const auto shown = shortcutsOf(data::DataManager::getData("role_data").get("level").toInt());
  for (std::size_t slot = 0; slot < shown.size(); ++slot)
    for (auto& s : shortcuts_) {
      if (s.caption != shown[slot]) continue;
      // Slot 2 gives x = 70 + 2 * 180 = 430. With a button 90 wide the caption starts at 430 + (90
      // - 180) / 2 = 385, so the wider centred text shares the button's middle. Its y is 146 for
      // any button up to 90 high.
      const double x = kSlotX + static_cast<double>(slot) * kSlotStep;
      s.button->setPosition(x, 50);
      s.text->setPosition(x + (s.button->width() - kCaptionW) / 2, 50 + std::max(90.0, s.button->height()) + 6);
      s.button->setVisible(true);
      s.text->setVisible(true);
    }
}

// Fame, the picture, the move and the shortcuts keep what the last setData gave them.
void FightFailure::clear() {
  expValue_->setText("0");
  silverValue_->setText("0");
}

void FightFailure::onMoveTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !moveBlock_->visible() || !te->getTouch(moveIcon_.get(), platform::TouchPhase::Ended)) return;
  runMoveShortcut();
}

// Every shortcut leaves the battle first, opens its screen, then brings the HUD back.
void FightFailure::runShortcut(const std::string& caption) {
  using core::RouteWait;
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  if (caption == EQUIP_UP) {
    ModuleManager::switchModule(ModuleName::EQUIP, Value::object({{"page", 0}}));
  } else if (caption == BUDDHIST) {
    ModuleManager::switchModule(ModuleName::BUDDHIST);
  } else if (caption == GEM) {
    ModuleManager::switchModule(ModuleName::GEM, Value::object({{"page", 0}, {"heroId", nullptr}, {"itemId", 0}}));
  } else if (caption == TEAM) {
    // The change to team.Team is sent from the step, once kShowCompleate has arrived, and not
    // straight after the switch.
    RouteWait::switchAndWait(ModuleName::HERO, {kShowCompleate}, [] {
      MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                               Value::object({{"page", "team.Team"}, {"id", 1}}));
      return true;
    });
  } else if (caption == HERO_BOOK) {
    // The temple's own "mod_show" comes first; its child page's decides. The page entered here
    // sends one more from inside the step, which only ends the wait.
    auto seen = std::make_shared<int>(0);
    RouteWait::switchAndWait(ModuleName::HERO_TEMPLE, {ModuleMsgEvent::MOD_SHOW}, [seen] {
      // The count rises before enterModule runs, so a "mod_show" sent from inside the second step
      // sees n = 3 and cannot enter the page again. It lives in a shared_ptr because it must
      // outlast this function.
      const int n = ++*seen;
      if (n < 2) return false;
      if (n > 2) return true;
      if (home::FeatureHooks::heroTempleChildPage() == "heroVisit.HeroVisit") {
        MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, std::string("heroBook.HeroBook"));
        ModuleManager::enterModule("heroBook.HeroBook");
      }
      return true;
    });
  } else {
    // The battle has already been left at this point, so an unknown caption still goes on to
    // showHud.
    JH_TRACE(kTrace, "defeat: no shortcut ", caption);
  }
  showHud();
}

void FightFailure::runMoveShortcut() {
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  auto fired = std::make_shared<bool>(false);
  core::RouteWait::switchAndWait(ModuleName::HERO, {ModuleMsgEvent::MOD_SHOW}, [fired] {
    if (*fired) return true;  // the move page's own "mod_show", from inside this step
    // Returning false keeps the wait going, so a later "mod_show" tries again once the role view
    // is ready.
    if (!home::FeatureHooks::roleViewReady()) return false;
    *fired = true;
    home::FeatureHooks::setRoleEnterModName("actionSkill.ActionSkill");
    ModuleManager::enterModule("actionSkill.ActionSkill");
    return true;
  });
  showHud();
}

}  // namespace modules::fight
