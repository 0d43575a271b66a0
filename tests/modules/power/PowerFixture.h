#pragma once
// The transfer, the other player's view and the information sheet through their real hosts on the
// stand-in in scenario "hero_views": the picker family's bench (hero modules, loading bar, toast
// box, placeholder textures) with that scenario's role and heroes.
#include <string>

#include "modules/picker/PickerFixture.h"

namespace testsupport::power {

class PowerTest : public testsupport::picker::PickerTest {
 protected:
  std::string scenario() const override { return "hero_views"; }
  bool hudLocked() { return menu && menu->_bottomUI && menu->_bottomUI->locked(); }
};

}  // namespace testsupport::power
