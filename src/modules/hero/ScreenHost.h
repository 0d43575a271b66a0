#pragma once
// What the hosts of the hero screens share: the module lifecycle around one view. Arguments are
// dropped, kept (readable through args() after the load has cleared the module's own record), or
// kept and handed to the view's constructor. The view is built on the first show and goes on top
// of the scene layer unless the host places it otherwise.
#include <memory>
#include <type_traits>

#include "core/Layer3DManager.h"
#include "core/Module.h"
#include "platform/assets/AssetManager.h"
#include "platform/value/Value.h"

namespace modules::hero {

enum class ArgsUse { Drop, Keep, KeepAndHand };

template <class ViewT>
class ScreenHost : public core::Module {
 public:
  ScreenHost(std::string name, platform::assets::AssetManager& assets, ArgsUse use, bool purge = true)
      : core::Module(std::move(name)), assets_(assets), use_(use), purge_(purge) {}

  // Hero screens other than the frame load silently: no loading bar.
  void preResLoad(const platform::Value& args) override {
    _moduleArgs = args;
    args_ = use_ == ArgsUse::Drop ? platform::Value() : args;
    loadMoudleRes(assets_);
  }
  void show() override {
    if (_showState) return;
    if (!view_) {
      view_ = makeView();
      onViewBuilt();
    }
    place();
    core::Module::show();
  }
  void hide() override {
    core::Module::hide();
    if (view_) view_->removeFromParent();
  }
  void destroy() override {
    beforeDestroy();
    hide();
    if (view_) view_->destroy();
    view_.reset();
    args_ = platform::Value();
    core::Module::destroy();
    if (purge_) assets_.purge();
  }
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<ViewT>& view() const { return view_; }
  const platform::Value& args() const { return args_; }

 protected:
  virtual std::shared_ptr<ViewT> makeView() {
    if constexpr (std::is_constructible_v<ViewT, platform::Value>) {
      return std::make_shared<ViewT>(use_ == ArgsUse::KeepAndHand ? args_ : platform::Value());
    } else {
      return std::make_shared<ViewT>();
    }
  }
  // Once, after the view is built (listeners that must follow the view's own).
  virtual void onViewBuilt() {}
  virtual void place() {
    if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  }
  // First step of destroy, while the view still exists.
  virtual void beforeDestroy() {}

  std::shared_ptr<ViewT> view_;
  platform::assets::AssetManager& assets_;
  ArgsUse use_;
  bool purge_;
  platform::Value args_;
};

}  // namespace modules::hero
