#pragma once
// The host of "heroMind.HeroMind". When the swap window it opened closes ("child_mod_close"), it
// destroys it and shows itself again: the comprehension window hid its own module meanwhile.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/heroMind/ui/HeroMindUI.h"
#include "platform/value/Value.h"

namespace modules::heroMind {

class HeroMind : public core::ScreenHost<HeroMindUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::HERO_MIND;
  static platform::assets::AssetManager& assetManager();
  HeroMind() : ScreenHost(NAME, assetManager(), core::ArgsUse::Keep) {}

 protected:
  void onViewBuilt() override;
  void beforeDestroy() override;

 private:
  void onChildClose(const platform::Args&);
};

}  // namespace modules::heroMind
