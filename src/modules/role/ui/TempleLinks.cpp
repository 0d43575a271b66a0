/*
 * Opens hero temple pages by switching to the temple and counting the "mod_show" messages that
 * follow. Each wait has its own shared counter; its callback answers false to go on listening and
 * true to finish. If the temple is not on its visit page at the second message, the link ends
 * there and opens nothing more.
 */
#include "modules/role/ui/TempleLinks.h"

#include <memory>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "events/ModuleMsgEvent.h"
#include "modules/home/FeatureHooks.h"

namespace modules::role {

using core::ModuleName;
using platform::Value;

namespace {

bool onVisitPage() { return home::FeatureHooks::heroTempleChildPage() == TempleLinks::VISIT; }

void openOverVisit(const std::string& child) {
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE, Value(child));
  core::ModuleManager::enterModule(child);
}

// The temple's own "mod_show" passes; at its opening page's, the child opens over the visit page.
void linkTo(const std::string& child) {
  // The first message raises the count to 1 and is passed over; the second raises it to 2, opens
  // the child if the visit page is up, and ends the wait.
  core::RouteWait::switchAndWait(ModuleName::HERO_TEMPLE, {events::ModuleMsgEvent::MOD_SHOW},
                                 [child, seen = std::make_shared<int>(0)] {
                                   if ((*seen)++ == 0) return false;
                                   if (*seen == 2 && onVisitPage()) openOverVisit(child);
                                   return true;
                                 });
}

}  // namespace

void TempleLinks::heroBook() { linkTo(ModuleName::HERO_BOOK); }

void TempleLinks::heroBreakList() { linkTo(ModuleName::HERO_BREAK_LIST); }

void TempleLinks::heroBreakShow(const Value& hero) {
  core::RouteWait::switchAndWait(
      ModuleName::HERO_TEMPLE, {events::ModuleMsgEvent::MOD_SHOW}, [hero, seen = std::make_shared<int>(0)] {
        // The count goes up before anything is opened, because opening the list can call this same
        // callback again from inside. That nested call must already read 2.
        const int n = (*seen)++;
        if (n == 0) return false;
        if (n == 1) {
          if (!onVisitPage()) return true;
          // The list may show inside its entry; that "mod_show" comes back here as the third.
          openOverVisit(ModuleName::HERO_BREAK_LIST);
          return false;
        }
        if (n == 2) {
          setBreakListEnterModName(ModuleName::HERO_BREAK_SHOW);
          core::ModuleManager::enterModule(ModuleName::HERO_BREAK_SHOW, Value::object({{"data", hero}}));
        }
        return true;
      });
}

}  // namespace modules::role
