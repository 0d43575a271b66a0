#pragma once
// The host of "heroMind.HeroMind". When the swap window it opened closes ("child_mod_close"), it
// destroys it and shows itself again: the comprehension window hid its own module meanwhile.
#include "core/ModuleName.h"
#include "modules/hero/ScreenHost.h"
#include "modules/heroMind/ui/HeroMindUI.h"
#include "platform/value/Value.h"

namespace modules::heroMind {

class HeroMind : public hero::ScreenHost<HeroMindUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::HERO_MIND;
  static platform::assets::AssetManager& assetManager();
  HeroMind() : ScreenHost(NAME, assetManager(), hero::ArgsUse::Keep) {}

 protected:
  void onViewBuilt() override;
  void beforeDestroy() override;

 private:
  void onChildClose(const platform::Args&);
};

}  // namespace modules::heroMind
