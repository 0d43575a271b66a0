// Detail and chooser replace each other on every opener that hears their hand-offs (the role
// page, strengthening and washing), and many hand-offs leave no module or listener behind.
#include <gtest/gtest.h>

#include "EquipPanelsFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

class EquipHandOff : public testsupport::EquipPanelsTest {
 protected:
  // Being true after a hand-off would mean the new panel opened without closing the old one, so
  // roundTrip checks it after each of its two steps.
  bool both() const { return registered(ModuleName::EQUIP_INFO) && registered(ModuleName::EQUIP_LIST); }
  // Detail -> "更换" -> chooser -> a row's icon -> detail.
  void roundTrip(int iconRow) {
    fillPanelArt();
    ASSERT_TRUE(detail());
    tapOn(detail()->button("changeBtn"));
    frame(400);
    ASSERT_FALSE(both());
    ASSERT_TRUE(chooser());
    // Rows are matched by item id, and target stays null when the chooser does not list it, which
    // the assertion after the loop catches before the tap.
    modules::common::ItemListBoxPtr target;
    for (const auto& r : chooser()->_listArr)
      if (r->_itemData.get("id").toInt() == iconRow) target = r;
    ASSERT_TRUE(target);
    // The detail closed when the chooser took its place, so its pictures have to be back before
    // the icon tap builds it again.
    fillPanelArt();
    tapOn(target->_itemBox);
    frame(400);
    ASSERT_FALSE(both());
    ASSERT_TRUE(detail());
    EXPECT_EQ(detail()->_itemData.get("id").toInt(), iconRow);
  }
};

TEST_F(EquipHandOff, TwoHundredRoundTripsOnTheRolePageLeaveNothingBehind) {
  openRolePage();
  ASSERT_TRUE(rolePage());
  // Both totals are taken with the role page open but before the slot is touched, so the page's
  // own module and listeners cancel out and only leftovers of the panels can make a difference.
  const auto modulesBefore = ModuleManager::modules().size();
  const auto listenersBefore = core::MessageManager::cmdTotal();
  touchSlot(1);
  frame(400);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    roundTrip(8023);  // worn by another hero: its detail can be changed again
    // A fatal assertion in roundTrip returns from the helper alone; without this check the loop
    // would go on and dereference a null panel.
    if (HasFatalFailure()) return;
  }
  press(detail()->_closeBtn);
  frame();
  EXPECT_FALSE(registered(ModuleName::EQUIP_INFO));
  EXPECT_FALSE(registered(ModuleName::EQUIP_LIST));
  EXPECT_EQ(ModuleManager::modules().size(), modulesBefore);
  EXPECT_EQ(core::MessageManager::cmdTotal(), listenersBefore);
  EXPECT_FALSE(core::MessageManager::hasListener(events::ModuleMsgEvent::CHANGE_EQUIP));
  EXPECT_TRUE(rolePage()->touchable());
}

TEST_F(EquipHandOff, StrengtheningAndWashingPagesHandOverAsWell) {
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    openHost(Value::object({{"page", page}, {"heroId", 9001}, {"itemId", 8001}}));
    modules::common::EquipWorkPage* work = page == 0 ? static_cast<modules::common::EquipWorkPage*>(strong().get())
                                                     : static_cast<modules::common::EquipWorkPage*>(wash().get());
    ASSERT_TRUE(work);
    auto r = work->rowOf(8001);
    ASSERT_TRUE(r);
    fillPanelArt();
    tapOn(r->_itemBox);
    frame(400);
    for (int i = 0; i < 3; ++i) {
      roundTrip(8023);
      if (HasFatalFailure()) return;
    }
    press(detail()->_closeBtn);
    EXPECT_FALSE(registered(ModuleName::EQUIP_INFO));
    EXPECT_TRUE(work->touchable());
    // Going home closes the host, so the second pass opens washing on a fresh one.
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
}

}  // namespace
