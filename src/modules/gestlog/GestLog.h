#pragma once
// The loss log tab of the Buddhist page. Unlike the other pages it loads two image files of its
// own rather than a resource group, and asks for the log each time it is shown.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/gestlog/ui/GestLogUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gestlog {

class GestLog : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::GESTLOG;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  GestLog();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<GestLogUI>& view() const { return view_; }

 private:
  void onFilesProgress(double ratio) { resLoadCallback(ratio); }

  std::shared_ptr<GestLogUI> view_;
};

}  // namespace modules::gestlog
