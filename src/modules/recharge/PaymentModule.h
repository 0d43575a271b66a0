#pragma once
// The life of a payment screen's module: the resource group of its base name loaded into an asset
// manager of its own, without the loading bar, and purged at destroy; the screen made and built
// on the first show and put on the scene layer.
#include <memory>
#include <string>
#include <utility>

#include "core/Layer3DManager.h"
#include "core/Module.h"
#include "platform/assets/AssetManager.h"

namespace modules::recharge {

template <class UI>
class PaymentModule : public core::Module {
 public:
  // No loading bar: the base opening is not run. The store editions load the group of `group_`.
  void preResLoad(const platform::Value& args) override {
    _moduleArgs = args;
    loadMoudleRes(assets_, group_);
  }
  void show() override {
    if (_showState) return;
    if (!view_) {
      view_ = initView();
      view_->build();
    }
    if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
    core::Module::show();
  }
  void hide() override {
    core::Module::hide();
    if (view_) view_->removeFromParent();
  }
  void destroy() override {
    hide();
    if (view_) view_->destroy();
    view_.reset();
    core::Module::destroy();
    assets_.purge();
  }
  const std::shared_ptr<UI>& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }

 protected:
  PaymentModule(std::string name, std::string group, platform::assets::AssetManager& assets)
      : core::Module(std::move(name)), group_(std::move(group)), assets_(assets) {}
  // The screen of the first show, not yet built.
  virtual std::shared_ptr<UI> initView() = 0;

 private:
  std::string group_;
  platform::assets::AssetManager& assets_;
  std::shared_ptr<UI> view_;
};

}  // namespace modules::recharge
