/*
 * Turns a "scene_fun_open" message into a showcase and a remembered route, then follows that route
 * when the showcase is tapped. onSceneFunOpen() picks the route from the type, the scene number
 * and, for one scene, the player's faction. tap() reads it back and closes the showcase before
 * switching screens. Type 2 never writes pendingScene_, so that field may still hold the number of
 * an earlier showcase.
 */
#include "modules/home/ShowcaseRouter.h"

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "modules/guide/Guide07.h"
#include "modules/guide/Guide10.h"
#include "modules/guide/Guide16.h"
#include "modules/guide/Guide20Family.h"
#include "modules/guide/Guide28.h"
#include "modules/guide/Guide30.h"
#include "modules/guide/GuideSlots.h"
#include "modules/guide/GuideSteps.h"
#include "modules/home/FeatureHooks.h"
#include "platform/display/TouchEvent.h"

namespace modules::home {

using core::MessageManager;
using core::ModuleManager;
using platform::Value;

namespace {

constexpr const char* SCENE_FUN_OPEN = "scene_fun_open";
constexpr const char* MOD_SHOW = "mod_show";
constexpr const char* SHOW_COMPLEATE = "show_compleate";
constexpr const char* HOME = "home.Home";
constexpr const char* HERO = "hero.Hero";

// The data store lists worn equipment in equ_type order.
Value firstWornEquip(const Value& heroId) {
  // Gives the id of the first row, or null when the hero wears nothing, so the equipment screen
  // can be opened either way.
  const Value rows = data::DataManager::getEquipFromHeroId(heroId);
  if (!rows.isArray() || rows.empty()) return Value::null();
  return rows[0]["id"];
}

}  // namespace

ShowcaseRouter::ShowcaseRouter()
    : onOpen_(core::MsgFunc(this, &ShowcaseRouter::onSceneFunOpen)) {}

ShowcaseRouter::~ShowcaseRouter() { detach(); }

void ShowcaseRouter::attach() {
  // The flag keeps a repeated attach() from registering the listener twice, and lets the
  // destructor call detach() after an explicit one.
  if (attached_) return;
  attached_ = true;
  MessageManager::addListener(SCENE_FUN_OPEN, onOpen_);
}

void ShowcaseRouter::detach() {
  if (attached_) MessageManager::removeListener(SCENE_FUN_OPEN, onOpen_);
  attached_ = false;
  close();
}

void ShowcaseRouter::onSceneFunOpen(const platform::Args& args) {
  // Something that empties the whole alert layer (the connection-lost dialog) takes a showcase
  // with it; forget it, or every later request would be dropped.
  if (show_ && !show_->parent()) close();
  if (show_) return;  // one at a time: a second request is dropped
  const Value req = args.empty() ? Value() : args.front();
  const Value data = req["data"];
  const int scene = data["new_scene"].toInt();
  const int type = data["type"].isNullish() ? 0 : data["type"].toInt();
  const std::string text = data["text"].isNullish() ? "" : data["text"].toText();
  newScene_ = scene;
  show_ = std::make_shared<GlobalShow>(scene, text, type);

  // Type 1 goes to the hero route and type 2 only shows and closes. Any other type keeps the scene
  // for commonTap(), but only type 0 or a missing type gets the special routes below. With type 0,
  // scene 12 leads to SideLearn for a player with a faction, while faction 0 stays on Common;
  // scene 95 just closes.
  if (type == 1) {
    route_ = Route::Hero;
  } else if (type == 2) {
    route_ = Route::Common;
  } else {
    pendingScene_ = scene;
    route_ = Route::Common;
    if (scene > 90) {
      route_ = Route::Close;
    } else if (type == 0) {
      const int faction = data::DataManager::getData("role_data")["faction"].toInt();
      if (scene == 13) route_ = Route::Equip;
      else if (scene == 10) route_ = Route::Mental;
      else if (scene == 11) route_ = Route::Buddhist;
      else if (scene == 12 && faction != 0) route_ = Route::SideLearn;
      else if (scene == 9) guide::Guide05::create()->toNavLayer();
    }
  }
  show_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ShowcaseRouter::onShowTouch));
  core::Layer3DManager::getInstance().addToAlertLayer(show_);
  // This is written when the showcase opens, not when it is tapped, so closing it without a tap
  // keeps the slot set.
  if (scene == 1 && type != 2) core::Global::setGuideSlot(7, "1");
}

void ShowcaseRouter::onShowTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // Only a finished touch on the showcase counts; the start and movement of a touch are ignored.
  if (!te || !show_ || !te->getTouch(show_.get(), platform::TouchPhase::Ended)) return;
  tap();
}

void ShowcaseRouter::close() {
  if (!show_) return;
  // The local copy keeps the showcase alive through its removal. Clearing show_ first makes a
  // nested close() return at once.
  auto s = show_;
  show_.reset();
  s->destroy();
  core::Layer3DManager::getInstance().removeToAlertLayer(s);
}

// The routes that need the scene read it from newScene_ or pendingScene_, which close() leaves
// alone, so closing first loses nothing.
void ShowcaseRouter::tap() {
  if (!show_) return;
  const Value mainHero = data::DataManager::getMainHeroData();
  switch (route_) {
    case Route::Hero: heroRoute(); return;
    case Route::Common: commonTap(); return;
    case Route::Close: close(); return;
    case Route::Equip: {
      close();
      const Value heroId = mainHero["id"];
      ModuleManager::switchModule("equip.Equip", Value::object({{"page", 0}, {"heroId", heroId},
                                                               {"itemId", firstWornEquip(heroId)}}));
      guide::Guide06::create()->toNavLayer();
      return;
    }
    case Route::Mental: {
      close();
      // The hero is read again inside the callback, because the screen shows some time after the
      // tap and the data may have changed by then.
      core::RouteWait::switchAndWait(HERO, {SHOW_COMPLEATE}, [] {
        FeatureHooks::setRoleEnterModName("mental.Mental");
        ModuleManager::enterModule("mental.Mental",
                                   Value::object({{"choseHero", data::DataManager::getMainHeroData()}}));
        return true;
      });
      return;
    }
    case Route::Buddhist:
      close();
      // The page is set before the switch so that it is already in place when the screen opens.
      FeatureHooks::buddhistPage = 1;
      ModuleManager::switchModule("buddhist.Buddhist");
      return;
    case Route::SideLearn:
      close();
      core::RouteWait::switchAndWait("side.Side", {MOD_SHOW}, [] {
        FeatureHooks::sideGotoLearn();
        return true;
      });
      return;
  }
}

void ShowcaseRouter::heroRoute() {
  const int scene = newScene_;
  close();
  // Scenes 97 and 98 wait for "show_compleate" and all others for "mod_show". The callback returns
  // false while the role view is not ready, so the page change is never sent to a view that cannot
  // take it.
  const std::string event = (scene == 97 || scene == 98) ? SHOW_COMPLEATE : MOD_SHOW;
  core::RouteWait::switchAndWait(HERO, {event}, [] {
    if (!FeatureHooks::roleViewReady()) return false;
    MessageManager::dispatch("child_mod_change_page", Value::object({{"page", "team.Team"}, {"id", 1}}));
    return true;
  });
}

void ShowcaseRouter::commonTap() {
  // A pending arena guide takes its first step only while the home screen is showing. That step
  // runs other code, so show_ is checked again before it is used.
  if (guide::GuideSlots::pending(guide::GuideSlots::ARENA)) {
    auto home = ModuleManager::getModule(HOME, false);
    if (home && home->isShow()) guide::Guide07::create()->stepOne();
  }
  if (!show_) return;
  // Returning here also keeps a stale pendingScene_ from choosing a destination for a type 2
  // showcase.
  if (show_->_type == 2) {
    close();
    return;
  }
  close();
  // Tours found by showcase number take precedence, so the switch below sees only the scenes
  // without one. The tour starts before the change to the home screen.
  if (const auto* member = guide::Guide20Family::byShowcase(pendingScene_)) {
    if (auto tour = guide::Guide20Family::create(member->guide)) tour->stepOne();
    ModuleManager::switchModule(HOME);
    return;
  }
  switch (pendingScene_) {
    case 5:
      guide::Guide10::create()->stepOneOne();
      ModuleManager::switchModule(HOME);
      break;
    case 16:
      data::DataManager::setData("VisitPos", Value::object({{"page", 0}, {"index", 1}}));
      guide::Guide16::create();
      ModuleManager::switchModule("heroTemple.HeroTemple");
      break;
    case 17: ModuleManager::switchModule("heroTemple.HeroTemple"); break;
    case 18:
      guide::Guide28::create()->stepOne();
      ModuleManager::switchModule("fuben.Fuben");
      break;
    // Here the guide is created after the switch, unlike scenes 5, 16 and 18, where the guide
    // comes first.
    case 21:
      ModuleManager::switchModule(HOME);
      guide::Guide30::create();
      break;
    default: ModuleManager::switchModule(HOME); break;
  }
}

}  // namespace modules::home
