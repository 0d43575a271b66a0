/*
 * Creates the module's single asset manager on first use, and its screen from the open argument.
 */
#include "modules/card/Card.h"

namespace modules::card {

platform::assets::AssetManager& Card::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

CardUIPtr Card::initUI(const platform::Value& args) { return std::make_shared<CardUI>(args); }

}  // namespace modules::card
