#pragma once
// The card module ("card.Card"): its own asset manager with the group "Card", loaded without the
// loading bar and purged at destroy; the screen is built on the first show with the open
// argument.
#include <memory>
#include <string>

#include "modules/card/CardUI.h"
#include "modules/recharge/PaymentModule.h"

namespace modules::card {

class Card : public recharge::PaymentModule<CardUI> {
 public:
  static constexpr const char* NAME = "card.Card";
  static platform::assets::AssetManager& assetManager();

  Card() : Card(NAME) {}

 protected:
  explicit Card(std::string name) : PaymentModule(std::move(name), NAME, assetManager()) {}
  virtual CardUIPtr initUI(const platform::Value& args);

 private:
  CardUIPtr initView() override { return initUI(_moduleArgs); }
};

}  // namespace modules::card
