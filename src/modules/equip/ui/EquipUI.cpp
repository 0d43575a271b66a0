/*
 * Sets up the tab row for the player's level and turns the opening arguments into a first page.
 * openFirstPage settles the item, the hero and the page number in that order, marks the tab and
 * enters it with a record that has all three keys.
 */
#include "modules/equip/ui/EquipUI.h"

#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/HostPage.h"
#include "modules/common/PublicTimes.h"
#include "platform/util/Trace.h"

namespace modules::equip {

using core::ModuleName;
using platform::Value;

namespace {

constexpr common::TabHost::Tab kTabs[] = {{{"强化", "equipStrongBtn"}, ModuleName::EQUIP_STRONG},
                                          {{"洗炼", "equitWashBtn"}, ModuleName::EQUIP_WASH},
                                          {{"打造", "equitMakeBtn"}, ModuleName::EQUIP_MAKE},
                                          {{"继承", "equipExtendBtn"}, ModuleName::EQUIP_EXTEND}};

// Level 9 gets one tab, level 10 all four; the single one is strengthening because it stands first
// in the table.
std::size_t shownTabs() {
  const Value role = data::DataManager::getData("role_data");
  return role.get("level").toInt() >= EquipUI::FULL_TABS_LEVEL ? std::size(kTabs) : 1;
}

}  // namespace

EquipUI::EquipUI(Value args) : TabHost("equipUI", "equipNav", kTabs, {.shown = shownTabs()}, std::move(args)) {
  // The badge belongs to crafting, the third tab, so it needs more than two buttons; NAV_Y is
  // taken off because the sign is placed within the tab row.
  if (nav_->buttons().size() > 2 && common::PublicTimes::flagSet(0))
    badge_ = common::PublicTimes::addSign(nav_, 0, BADGE_X, BADGE_Y - NAV_Y, true);
}

void EquipUI::openFirstPage() {
  const Value args = args_.isObject() ? args_ : Value::object();
  const Value itemId = args.get("itemId");
  Value heroId = args.has("heroId") ? args.get("heroId") : Value();
  // Without an item the main hero is shown, even if the arguments name another hero; with no main
  // hero the id is null.
  if (itemId.isNullish() || itemId.toInt() == 0) {
    const Value main = data::DataManager::getMainHeroData();
    heroId = main.isObject() ? main.get("id") : Value::null();
  }
  const auto read = common::hostPage(args.get("page"), "equip");
  if (!read) return;
  int page = *read;
  // Arguments can name pages 0 to 2; index 3, inheritance, is turned away here and no page opens.
  if (page < 0 || page > 2) {
    JH_TRACE("equip", "no page ", page);
    return;
  }
  // Below the full tab row only strengthening exists: it opens in place of the page asked for.
  if (static_cast<std::size_t>(page) >= nav_->buttons().size()) page = 0;
  // Marks the button first; the page itself is entered by enterTab below.
  nav_->changeClickBtnById(page, false);
  // The record keeps null apart from absent: a piece nobody wears comes with heroId null.
  if (heroId.isUndefined()) heroId = Value::null();
  const Value pageArgs = Value::object({{"page", page}, {"heroId", heroId}, {"itemId", itemId.isUndefined() ? Value::null() : itemId}});
  enterTab(page, pageArgs);
}

}  // namespace modules::equip
