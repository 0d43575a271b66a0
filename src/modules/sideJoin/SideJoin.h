#pragma once
// The camp choice page of the sect screen. Its end (a join, or leaving the screen with the
// choice open) is the signal the sect tour waits for.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/sideJoin/ui/SideJoinUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::sideJoin {

class SideJoin : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::SIDE_JOIN;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  SideJoin();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<SideJoinUI>& view() const { return view_; }

 private:
  std::shared_ptr<SideJoinUI> view_;
};

}  // namespace modules::sideJoin
