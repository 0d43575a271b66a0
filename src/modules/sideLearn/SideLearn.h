/*
 * Declares the module that owns the practice page; the page exists from the first show until
 * destroy, so view() and screen() return null outside that span.
 */
#pragma once
// The sect's practice page, the host's third tab.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/sideLearn/ui/SideLearnUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::sideLearn {

class SideLearn : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::SIDE_LEARN;
  // One store for the whole class, made on first use.
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  SideLearn();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<SideLearnUI>& view() const { return view_; }

 private:
  std::shared_ptr<SideLearnUI> view_;
};

}  // namespace modules::sideLearn
