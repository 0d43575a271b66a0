#pragma once
// The gem workshop on the store and stand-in of scenario "gems": the main hero 9001 wears a
// three-slot sword 8101 (gems of kinds 91 and 5), an empty two-slot armour 8102 and slotless
// shoes 8103; 9002 (row 1) wears a charm 8106 and a ten-slot bag 8107 full of gems; 9003 (row 2)
// wears nothing; 9005 sits on the bench. Unworn: an empty three-slot sword 8104 and an armour
// 8105 with one gem. Three gems of every kind (8201-8210, item ids 4001-4206) and two more
// grades of kind 91 (8211: 4011, 8212: 4012). The real detail and chooser sit on top.
#include <memory>
#include <string>

#include "modules/equip/EquipPanelsFixture.h"
#include "modules/gem/Gem.h"
#include "modules/gemInlay/GemInlay.h"
#include "modules/gemList/GemList.h"

namespace testsupport {

class GemWorkshopTest : public EquipPanelsTest {
 protected:
  std::string scenario() const override { return "gems"; }
  void SetUp() override;
  void TearDown() override;

  void openGem(const platform::Value& args = platform::Value());
  void openInlay(const platform::Value& args);
  void openChoice(int bagId, const std::string& pos);
  std::shared_ptr<modules::gem::GemUI> gemHost() const;
  std::shared_ptr<modules::gemInlay::GemInLayUI> inlay() const;
  std::shared_ptr<modules::gemList::GemListUI> choice() const;

  // The inlay row of that bag id (fails when there is none).
  modules::common::ItemListBoxPtr row(int bagId) const;
  // The row's direct child of that name, or null.
  static platform::DisplayObjectPtr part(const modules::common::ItemListBoxPtr& row, const std::string& name);
  void tapSlot(int bagId, int slot);
  // Ticks the chooser row at that index as a finger would.
  void tick(std::size_t index);
  void pressOk();
  std::vector<int> choiceItems() const;
  void queueRefusal(const std::string& id) { (*server)->queueRefusal(id, "失败"); }
};

}  // namespace testsupport
