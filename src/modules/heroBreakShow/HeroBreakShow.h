#pragma once
// The breakthrough page of one hero, hosted by the breakthrough list and entered with
// {data: hero}. Its class-wide store holds the group "HeroBreakShow" (the panel "proBg").
#include "modules/heroBreakShow/ui/HeroBreakShowUI.h"
#include "modules/heroTemple/TemplePage.h"

namespace modules::heroBreakShow {

class HeroBreakShow : public heroTemple::TemplePage<HeroBreakShowUI> {
 public:
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  HeroBreakShow();

 protected:
  platform::assets::AssetManager& store() override { return assetManager(); }
  std::shared_ptr<HeroBreakShowUI> makeView(const platform::Value& args) override {
    return std::make_shared<HeroBreakShowUI>(args["data"]);
  }
};

}  // namespace modules::heroBreakShow
