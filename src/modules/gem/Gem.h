#pragma once
// The gem workshop: the resource bar, the inlay and merge tabs and one page below them.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/gem/ui/GemUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gem {

class Gem : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::GEM;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  Gem();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<GemUI>& view() const { return view_; }

 private:
  std::shared_ptr<GemUI> view_;
  platform::Value args_;
};

}  // namespace modules::gem
