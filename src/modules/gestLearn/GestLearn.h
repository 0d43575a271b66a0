#pragma once
// Manual training "gestLearn.GestLearn": the common lifecycle around its view, with the textures
// of the group "GestLearn" in the class-wide manager. It owns the fodder chooser the view opens:
// "gest_list_close" destroys it and gives the view its touches back, and closing the training
// closes the chooser first.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/gestLearn/ui/GestLearnUI.h"

namespace modules::gestLearn {

class GestLearn : public core::ScreenHost<GestLearnUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_LEARN;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  GestLearn() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}

 protected:
  void onViewBuilt() override;
  void beforeDestroy() override;

 private:
  void onListClose(const platform::Args&);
  bool hearing_ = false;
};

}  // namespace modules::gestLearn
