#pragma once
// The tutorial kit on a bare stage, on virtual time, with the tutorial atlas in the shared asset
// manager (or not, for the late-picture cases).
#include <memory>
#include <string>

#include "platform/display/Stage.h"
#include "support/runtime/VirtualTime.h"

namespace guidetest {

class GuideKitTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The atlas "guide" with every tutorial name, each picture a solid colour of its own size.
  static void putAtlas();
  static void dropAtlas();

  platform::StagePtr stage;
};

}  // namespace guidetest
