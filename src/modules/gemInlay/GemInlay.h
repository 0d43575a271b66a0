#pragma once
// The inlay page of the gem workshop. Closing it tells the tutorial, whose inlay tip goes with it.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/gemInlay/ui/GemInLayUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gemInlay {

class GemInlay : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::GEM_INLAY;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  GemInlay();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<GemInLayUI>& view() const { return view_; }

 private:
  std::shared_ptr<GemInLayUI> view_;
  platform::Value args_;
  bool destroyed_ = false;
};

}  // namespace modules::gemInlay
