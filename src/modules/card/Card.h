#pragma once
// The card module ("card.Card"): its own asset manager with the group "Card", loaded without the
// loading bar and purged at destroy; the screen is built on the first show with the open
// argument.
#include <memory>
#include <string>

#include "core/Module.h"
#include "modules/card/CardUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::card {

class Card : public core::Module {
 public:
  static constexpr const char* NAME = "card.Card";
  static platform::assets::AssetManager& assetManager();

  Card() : Card(NAME) {}
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  const CardUIPtr& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }

 protected:
  explicit Card(std::string name) : core::Module(std::move(name)) {}
  virtual CardUIPtr initUI(const platform::Value& args);
  void loadGroupOf(const std::string& moduleName);

 private:
  void onGroupProgress(double ratio) { resLoadCallback(ratio); }
  CardUIPtr view_;
};

}  // namespace modules::card
