#pragma once
// The Buddhist page: a host of three tabs (comprehension, manual recipes, loss log) under the
// resource bar. Which tab opens is one run-wide value that openers write before switching here.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/buddhist/ui/BuddhistUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::buddhist {

class Buddhist : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::BUDDHIST;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  Buddhist();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<BuddhistUI>& view() const { return view_; }

 private:
  std::shared_ptr<BuddhistUI> view_;
};

}  // namespace modules::buddhist
