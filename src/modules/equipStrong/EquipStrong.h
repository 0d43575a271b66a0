#pragma once
// The strengthening page of the equipment host: its own images, purged when it closes.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/equipStrong/ui/EquipStrongUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::equipStrong {

class EquipStrong : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_STRONG;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  EquipStrong();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<EquipStrongUI>& view() const { return view_; }

 private:
  std::shared_ptr<EquipStrongUI> view_;
  platform::Value args_;
};

}  // namespace modules::equipStrong
