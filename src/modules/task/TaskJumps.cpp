/*
 * Turns a task row's jump_scene into a move to another screen. destination() maps the text to a
 * number, refusal() checks that number against the role's opened items, and go() joins the two: an
 * unknown value does nothing, a refused one shows a toast, and the rest leave for their target.
 * Pages inside the sect host go through sectPage(), which waits for a show message before it opens
 * the page.
 */
#include "modules/task/TaskJumps.h"

#include <memory>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/friend/ui/FriendUI.h"
#include "modules/home/FeatureHooks.h"
#include "modules/role/Role.h"
#include "modules/role/ui/TempleLinks.h"
#include "modules/side/Side.h"

namespace modules::task {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;
namespace kit = common::kit;

namespace {

constexpr const char* kClosed = "功能未开启";

// The text of a jump_scene that is text; a number (or anything else) names no destination.
int destination(const Value& jumpScene) {
  if (!jumpScene.isString()) return 0;
  const std::string s = jumpScene.toText();
  // Only the exact text matches: "7" gives 7, while "07", "18" and the number 7 give 0.
  for (int i = 1; i <= 17; ++i)
    if (s == std::to_string(i)) return i;
  return 0;
}

// The sect host's page, once its own "mod_show" came; nothing when the host or its view is gone.
void sectPage(void (side::SideUI::*page)()) {
  // The page may show inside the call and announce "mod_show" again: the step runs once.
  core::RouteWait::switchAndWait(ModuleName::SIDE, {events::ModuleMsgEvent::MOD_SHOW},
                                 [page, done = std::make_shared<bool>(false)] {
    if (*done) return true;
    *done = true;
    // The host is looked up when the message comes, not captured beforehand, since it may be gone
    // by then.
    auto host = std::dynamic_pointer_cast<side::Side>(ModuleManager::getModule(ModuleName::SIDE, false));
    if (host && host->_sideUI) ((*host->_sideUI).*page)();
    return true;
  });
}

}  // namespace

std::string TaskJumps::refusal(const Value& jumpScene, const Value& role) {
  const std::string ui = kit::field(role, "ui_scene"), open = kit::field(role, "open_scene");
  // Destinations without a case here have no gate.
  switch (destination(jumpScene)) {
    case 2: return kit::listHolds(ui, "3") ? "" : kClosed;
    case 3:
    case 5:
    case 12: return kit::listHolds(ui, "6") ? "" : kClosed;
    case 7:
    case 8: return kit::listHolds(ui, "5") ? "" : kClosed;
    // The one gate read from open_scene, with a toast text of its own.
    case 13: return kit::listHolds(open, "10") ? "" : "招式领悟功能未开放";
    case 14: return kit::listHolds(ui, "4") ? "" : kClosed;
    default: return "";
  }
}

void TaskJumps::go(const Value& jumpScene, const Value& role) {
  const int to = destination(jumpScene);
  // Checked apart from the refusal, because refusal() returns "" for an unknown value as well.
  if (to == 0) return;
  if (const std::string no = refusal(jumpScene, role); !no.empty()) return kit::toast(no);
  switch (to) {
    case 1:
    case 16: return ModuleManager::switchModule(ModuleName::FUBEN);
    case 2:
      // The page is set before the switch, so that code run by the switch already finds it;
      // destination 6 does the same.
      home::FeatureHooks::buddhistPage = 1;
      return ModuleManager::switchModule(ModuleName::BUDDHIST);
    case 3: return sectPage(&side::SideUI::gotoStudent);
    case 4: return ModuleManager::switchModule(ModuleName::BIWUCHANG);
    case 5: return sectPage(&side::SideUI::gotoSwap);
    case 6:
      friend_::FriendUI::PAGE = 1;
      return ModuleManager::switchModule(ModuleName::FRIEND);
    case 7: return ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
    case 8: return role::TempleLinks::heroBook();
    // Destinations 9 and 10 open the same module and differ only in the page passed, 0 or 1.
    case 9: return ModuleManager::switchModule(ModuleName::EQUIP, Value::object({{"page", 0}}));
    case 10: return ModuleManager::switchModule(ModuleName::EQUIP, Value::object({{"page", 1}}));
    case 11: return ModuleManager::switchModule(ModuleName::HERO);
    case 12: return sectPage(&side::SideUI::gotoLearn);
    case 13:
      // Opened through Role rather than by a module switch, with the main hero passed along as
      // choseHero.
      return role::Role::openChild(ModuleName::MENTAL,
                                   Value::object({{"choseHero", data::DataManager::getMainHeroData()}}));
    case 14: return ModuleManager::switchModule(ModuleName::HOCK);
    case 15: return ModuleManager::switchModule(ModuleName::ROLE_INFO);
    case 17: return ModuleManager::switchModule(ModuleName::LOTTERY);
    default: return;
  }
}

}  // namespace modules::task
