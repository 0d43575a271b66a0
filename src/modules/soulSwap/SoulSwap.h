#pragma once
// The soul exchange, entered by the recruitment page with {type: recruit group}.
#include "modules/heroTemple/TemplePage.h"
#include "modules/soulSwap/ui/SoulSwapUI.h"

namespace modules::soulSwap {

class SoulSwap : public heroTemple::TemplePage<SoulSwapUI> {
 public:
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  SoulSwap();

 protected:
  platform::assets::AssetManager& store() override { return assetManager(); }
  std::shared_ptr<SoulSwapUI> makeView(const platform::Value& args) override {
    return std::make_shared<SoulSwapUI>(args["type"].toInt());
  }
};

}  // namespace modules::soulSwap
