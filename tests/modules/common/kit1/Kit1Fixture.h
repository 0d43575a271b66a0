#pragma once
// The widgets' test bench: virtual time, the frame loop on the runtime's native stage, the game
// face and the two bitmap fonts, placeholder textures of known sizes in the shared asset manager,
// and a stage with the display layers for driving touches at design coordinates.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "support/runtime/VirtualTime.h"

namespace kit1 {

// Solid textures of fixed sizes for every name the widgets ask for.
struct TexSpec {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};
const std::vector<TexSpec>& textureSpecs();
// The size of a named placeholder.
int texW(const std::string& name);
int texH(const std::string& name);

// True when the test's first GameText, made with neither bitmap font registered, registered both.
bool fontsRegisteredByFirstText();

class Kit1Test : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::Stage& st() { return *stage; }
  void tap(double x, double y) { stage->touches().tap(x, y); }
  // Steps frames of exactly ms each.
  void wait(double ms) { frame(ms); }
  // Frames of at most 1/60 s until the clock reads ms.
  void runUntil(double ms) {
    while (now() < ms - 1e-9) frame(std::min(kFrameMs, ms - now()));
  }

  platform::StagePtr stage;
  std::shared_ptr<core::Main3D> root;
  core::Layer3DManager& layers = core::Layer3DManager::getInstance();
  std::unique_ptr<platform::assets::AssetManager> studentAssets;

 private:
  std::filesystem::path previousRoot_;
};

// Counts touch phases reaching an object (as a screen's listener would).
struct TouchLog : platform::HasLife {
  std::vector<std::string> phases;
  void listen(platform::DisplayObject& o);
  int count(const std::string& phase) const;
};

// Counts events of one type dispatched on an object.
struct EventLog : platform::HasLife {
  std::vector<std::string> types;
  void listen(platform::EventDispatcher& d, const std::string& type);
  int count(const std::string& type) const;
};

}  // namespace kit1
