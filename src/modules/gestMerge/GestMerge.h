#pragma once
// The manual recipes tab of the Buddhist page: one kind of manual at a time, a box per recipe.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/gestMerge/ui/GestMergeUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gestMerge {

class GestMerge : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::GEST_MERGE;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  GestMerge();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<GestMergeUI>& view() const { return view_; }

 private:
  std::shared_ptr<GestMergeUI> view_;
};

}  // namespace modules::gestMerge
