#pragma once
// The equipment host and its strengthening and washing pages on the HUD fixture, against the
// stand-in in scenario "equip": the detail, chooser, crafting and inheritance pages and the home
// screen as recording stand-ins, and placeholder pictures of every name the pages draw.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ItemListBox.h"
#include "modules/equip/Equip.h"
#include "modules/equipStrong/EquipStrong.h"
#include "modules/equipWash/EquipWash.h"
#include "platform/value/Value.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

class EquipTest : public HudTest {
 protected:
  std::string scenario() const override { return "equip"; }
  void SetUp() override;
  void TearDown() override;

  static void fillArt();
  // Switches to the host with the arguments and lets its first page show.
  void openHost(const platform::Value& args = platform::Value());
  // Enters a page alone, as the host does.
  void openStrong(const platform::Value& args = platform::Value());
  void openWash(const platform::Value& args = platform::Value());

  std::shared_ptr<modules::equip::Equip> host() const;
  std::shared_ptr<modules::equipStrong::EquipStrongUI> strong() const;
  std::shared_ptr<modules::equipWash::EquipWashUI> wash() const;

  // Taps a row's body (away from its icon, button and tick box).
  void tapBody(const modules::common::ItemListBoxPtr& row);
  // Taps the row's direct child button of that tag.
  void tapButton(const modules::common::ItemListBoxPtr& row, const std::string& sname);
  // The bag ids of a page's rows, in order.
  static std::vector<int> ids(const std::vector<modules::common::ItemListBoxPtr>& rows);
  // The requests of that reply id that the stand-in received.
  std::vector<platform::Value> sent(const std::string& replyId);
  bool waitRequests(const std::string& replyId, std::size_t n);
  // Queues the scenario's canned reply "queued/<id>.<kase>.json".
  void queueCanned(const std::string& id, const std::string& kase);
  // Pumps until the bus has carried the id once more than it had.
  bool waitEvent(const std::string& id, const std::function<void()>& action);
  // The texts that text fields under the object show, in display order.
  static std::vector<std::string> texts(const platform::DisplayObject& o);
  static bool shows(const platform::DisplayObject& o, const std::string& text);
  // Steps a few frames for anything further.
  void settle();
};

}  // namespace testsupport
