#pragma once
// The equipment chooser, detail and crafting page on the store and stand-in of scenario
// "equip_panels" (a level-30 role without the gem workshop; the main hero in row 3 wearing a
// suit piece with wash lines and gems, a piece without a suit and one whose suit has no row;
// candidates of every kind; recipes for the six kind boxes and their materials), opened from the
// real role page and equipment pages. Gem workshop and home are recording stand-ins.
#include <string>
#include <vector>

#include "modules/equipInfo/EquipInfo.h"
#include "modules/equipList/EquipList.h"
#include "modules/equipMake/EquipMake.h"
#include "modules/role/ui/RoleUI.h"
#include "support/equip/EquipFixture.h"

namespace testsupport {

class EquipPanelsTest : public EquipTest {
 protected:
  std::string scenario() const override { return "equip_panels"; }
  void SetUp() override;
  void TearDown() override;

  // The role page as the hero button leaves it (the main hero chosen).
  void openRolePage();
  std::shared_ptr<modules::role::RoleUI> rolePage() const;
  // Touches the role page's equipment slot 1-4 as a finger would.
  void touchSlot(int slot);

  static void fillPanelArt();
  void openChooser(const platform::Value& args);
  void openDetail(const platform::Value& args);
  std::shared_ptr<modules::equipList::EquipListUI> chooser() const;
  std::shared_ptr<modules::equipInfo::EquipInfoUI> detail() const;
  std::shared_ptr<modules::equipMake::EquipMakeUI> craft() const;
  static bool registered(const char* name);

  // Arguments of the panels as their openers build them.
  static platform::Value wearArgs(int heroId, const platform::Value& piece, int slot = 0);
  static platform::Value detailArgs(const platform::Value& piece, const platform::Value& hero, int mode = -1);
  static platform::Value bagRow(int id);
  static platform::Value heroRow(int id);

  // Begins and ends a touch on the object without moving (buttons that act when touched).
  void press(const platform::DisplayObjectPtr& o);
  // A touch that starts on the object and ends after a long drag upwards.
  void throwFrom(const platform::DisplayObjectPtr& o);

  std::vector<std::string> toasts;
};

}  // namespace testsupport
