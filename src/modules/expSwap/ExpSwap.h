#pragma once
// The exp pill exchange, entered by the recruitment page without arguments.
#include "modules/expSwap/ui/ExpSwapUI.h"
#include "modules/heroTemple/TemplePage.h"

namespace modules::expSwap {

class ExpSwap : public heroTemple::TemplePage<ExpSwapUI> {
 public:
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  ExpSwap();

 protected:
  platform::assets::AssetManager& store() override { return assetManager(); }
  std::shared_ptr<ExpSwapUI> makeView(const platform::Value&) override { return std::make_shared<ExpSwapUI>(); }
};

}  // namespace modules::expSwap
