#pragma once
// The manual screens over the real role page, on the HUD fixture against the stand-in in scenario
// "manuals" (heroes 9001 main, 9002, 9003; seventeen manuals, bag ids 1 to 17): the hero modules
// and the three manual modules registered, the loading bar, toasts collected, and placeholder
// pictures of every name the screens draw.
#include <memory>
#include <string>
#include <vector>

#include "modules/gestInfo/ui/GestInfoUI.h"
#include "modules/gestLearn/ui/GestLearnUI.h"
#include "modules/gestList/ui/GestListUI.h"
#include "modules/role/ui/RoleUI.h"
#include "platform/display/DisplayObject.h"
#include "platform/value/Value.h"
#include "support/hud/HudFixture.h"

namespace testsupport::manual {

class ManualTest : public HudTest {
 protected:
  std::string scenario() const override { return "manuals"; }
  void SetUp() override;
  void TearDown() override;

  // The module managers are purged when a screen closes: filled again before each opening.
  static void fillModuleArt();
  // The hero page with the role page on the chosen hero.
  void openRolePage();
  std::shared_ptr<modules::role::RoleUI> role() const;
  std::shared_ptr<modules::gestList::GestListUI> chooser() const;
  std::shared_ptr<modules::gestInfo::GestInfoUI> detail() const;
  std::shared_ptr<modules::gestLearn::GestLearnUI> training() const;
  static bool registered(const char* name);

  // Opens a screen by name as its openers do (through the role page, which records the child).
  void openChild(const char* name, const platform::Value& args);
  void openTraining(int bagId, int heroId = 9001);

  void press(const platform::DisplayObject& o);
  void release(const platform::DisplayObject& o);
  void tapAt(const platform::DisplayObject& o);
  // The bag ids of the chooser's rows, in order.
  std::vector<int> rowIds() const;
  modules::common::ItemListBoxPtr rowOf(int bagId) const;
  // Ticks the row's box, scrolling it into view first.
  void tick(int bagId);
  bool ticked(int bagId) const;

  static std::vector<std::string> texts(const platform::DisplayObject& o);
  static int count(const platform::DisplayObject& o, const std::string& text);
  std::vector<platform::Value> sent(const std::string& replyId);
  bool waitRequests(const std::string& replyId, std::size_t n);
  void queueCanned(const std::string& id, const std::string& kase);
  bool barShown() const;
  static platform::Value bagRow(int id);
  static platform::Value hero(int id);

  std::vector<std::string> toasts;
};

}  // namespace testsupport::manual
