#pragma once
// The hero page "hero.Hero": the frame, lowest on the scene layer, and whichever page it runs.
// Its destroy takes the open page (and that page's child) with it.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/hero/ui/HeroUI.h"

namespace modules::hero {

class Hero : public core::ScreenHost<HeroUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::HERO;
  static platform::assets::AssetManager& assetManager();
  Hero() : ScreenHost(NAME, assetManager(), core::ArgsUse::Keep) {}
  // The base step: arguments kept and the loading bar shown.
  void preResLoad(const platform::Value& args) override;

 protected:
  void onViewBuilt() override;
  void place() override;
  void beforeDestroy() override;

 private:
  void onChangePage(platform::Event&);
};

// The factories of the hero page, its pages and every screen hosted over them.
void registerHeroModules();

}  // namespace modules::hero
