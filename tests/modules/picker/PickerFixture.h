#pragma once
// The hero screens of the picker family on the stand-in in scenario "mind_arts": the hero modules
// registered with the real hosts, the loading bar, the toast box, and placeholder textures for
// every picture the screens name.
#include <memory>
#include <string>
#include <vector>

#include "core/ModuleManager.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/DisplayObject.h"
#include "platform/value/Value.h"
#include "support/hud/HudFixture.h"

namespace testsupport::picker {

class PickerTest : public testsupport::HudTest {
 protected:
  std::string scenario() const override { return "mind_arts"; }
  void SetUp() override;
  void TearDown() override;

  template <class T>
  static std::shared_ptr<T> host(const char* name) {
    return std::dynamic_pointer_cast<T>(core::ModuleManager::getModule(name, false));
  }
  // A touch that begins and ends at the object's centre.
  void press(const platform::DisplayObject& o);
  std::vector<std::string> toasts() const;
  std::vector<platform::Value> sent(const std::string& replyId);
  bool barShown() const;
  static void fillModuleTextures();

  std::shared_ptr<modules::common::PublicMsgBox> toastBox;
};

}  // namespace testsupport::picker
