#pragma once
// The module lifecycle around one view, shared by the hosts of most screens. Arguments are
// dropped, kept (readable through args() after the load has cleared the module's own record), or
// kept and handed to the view's constructor. The view is built on the first show and goes on top
// of the scene layer unless the host places it otherwise; the module's assets are purged when it
// goes, unless they are the shared ones.
#include <memory>
#include <type_traits>

#include "core/Layer3DManager.h"
#include "core/Module.h"
#include "platform/assets/AssetManager.h"
#include "platform/value/Value.h"

namespace core {

enum class ArgsUse { Drop, Keep, KeepAndHand };

template <class ViewT>
class ScreenHost : public Module {
 public:
  ScreenHost(std::string name, platform::assets::AssetManager& assets, ArgsUse use, bool purge = true)
      : Module(std::move(name)), assets_(assets), use_(use), purge_(purge) {}

  // Silently: no loading bar.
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
    Module::show();
  }
  void hide() override {
    Module::hide();
    if (view_) view_->removeFromParent();
  }
  void destroy() override {
    // Held to the end: leaving the registry may drop the last owner before the purge.
    auto self = weak_from_this().lock();
    beforeDestroy();
    hide();
    if (view_) view_->destroy();
    view_.reset();
    args_ = platform::Value();
    Module::destroy();
    if (purge_) assets_.purge();
  }
  std::shared_ptr<IView> screen() const override { return view_; }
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
    if (auto layer = Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  }
  // First step of destroy, while the view still exists.
  virtual void beforeDestroy() {}

  std::shared_ptr<ViewT> view_;
  platform::assets::AssetManager& assets_;
  ArgsUse use_;
  bool purge_;
  platform::Value args_;
};

}  // namespace core
