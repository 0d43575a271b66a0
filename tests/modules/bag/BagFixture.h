#pragma once
// The bag and the pawn exchange on the HUD fixture against the stand-in in scenario "bag" (a
// level-30 VIP-1 role with two pawns left after three, the main hero, two formation heroes and
// one on the bench, props of every use, thirty fillers, unworn equipment, materials and gems).
// The screens they lead to are recording stand-ins; the equipment detail is the real one.
#include <string>
#include <vector>

#include "modules/bag/Bag.h"
#include "modules/hock/Hock.h"
#include "support/equip/EquipFixture.h"

namespace testsupport {

class BagTest : public EquipTest {
 protected:
  std::string scenario() const override { return "bag"; }
  void SetUp() override;
  void TearDown() override;

  void openBag();
  void openHock();
  std::shared_ptr<modules::bag::BagUI> bag() const;
  std::shared_ptr<modules::hock::HockUI> hock() const;
  // Selects the tab 1-4 by touch.
  void chooseTab(int tab);
  modules::common::ItemListBoxPtr row(int bagId) const;
  // Scrolls the row into the window and taps its button.
  void tapRowButton(int bagId);
  void tapRowIcon(int bagId);
  // Stores the role with the fields changed (as a push would) and lets the screens hear it.
  void storeRole(const platform::Value& fields);

  std::vector<std::string> toasts;
};

}  // namespace testsupport
