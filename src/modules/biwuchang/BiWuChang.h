#pragma once
// The arena: ranking and drill matches, reward packs and battle reports on one screen.
#include <memory>

#include "core/Module.h"
#include "modules/biwuchang/IBiWuChang.h"
#include "platform/assets/AssetManager.h"
#include "platform/value/Value.h"

namespace modules::biwuchang {

class BiwuchangUI;

class BiWuChang : public core::Module, public IBiWuChang {
 public:
  // Shared by every arena view; purged when the module is destroyed.
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  BiWuChang();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void goback() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override;

  std::shared_ptr<BiwuchangUI> ui() const { return _ui; }

 private:
  std::shared_ptr<BiwuchangUI> _ui;
  platform::Value args_;
};

}  // namespace modules::biwuchang
