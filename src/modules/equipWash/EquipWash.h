#pragma once
// The washing page of the equipment host: its own images, purged when it closes.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/equipWash/ui/EquipWashUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::equipWash {

class EquipWash : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP_WASH;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  EquipWash();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<EquipWashUI>& view() const { return view_; }

 private:
  std::shared_ptr<EquipWashUI> view_;
  platform::Value args_;
};

}  // namespace modules::equipWash
