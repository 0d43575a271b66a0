#pragma once
// The equipment host: the resource bar, the tabs and one page below them. Its group stays in
// the shared manager after it closes: the washing rows take their mode images from it.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/equip/ui/EquipUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::equip {

class Equip : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::EQUIP;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  Equip();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return _equipUI; }

  std::shared_ptr<EquipUI> _equipUI;

 protected:
  void resLoadCallback(double ratio) override;

 private:
  platform::Value args_;
};

}  // namespace modules::equip
