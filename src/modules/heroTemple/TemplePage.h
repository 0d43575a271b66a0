#pragma once
// The shape every page of the temple shares: its group loaded into its own class-wide store,
// its view built at the first show from the opening's arguments and put on the scene layer,
// and a destroy that takes the view off, destroys it, leaves the registry and purges the store.
#include <memory>
#include <string>

#include "core/Layer3DManager.h"
#include "core/Module.h"
#include "platform/assets/AssetManager.h"

namespace modules::heroTemple {

template <class UI>
class TemplePage : public core::Module {
 public:
  explicit TemplePage(std::string name) : core::Module(std::move(name)) {}

  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    loadMoudleRes(store());
  }
  void show() override {
    if (_showState) return;
    if (!view_) view_ = makeView(_moduleArgs);
    if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
    core::Module::show();
  }
  void hide() override {
    core::Module::hide();
    if (view_) view_->removeFromParent();
  }
  void destroy() override {
    auto keep = weak_from_this().lock();
    hide();
    auto view = std::move(view_);
    view_.reset();
    if (view) view->destroy();
    core::Module::destroy();
    afterDestroy();
    store().purge();
  }
  const std::shared_ptr<UI>& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }

 protected:
  virtual platform::assets::AssetManager& store() = 0;
  virtual std::shared_ptr<UI> makeView(const platform::Value& args) = 0;
  // Between leaving the registry and the purge.
  virtual void afterDestroy() {}

 private:
  std::shared_ptr<UI> view_;
};

}  // namespace modules::heroTemple
