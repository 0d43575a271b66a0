#pragma once
// The hero book page of the temple. Its class-wide store holds the group "HeroBook" and the
// recruitment page's card atlas "UIHeroVisit" (frames "border" + k + "_1".."_3", badges "d" + k).
#include "modules/heroBook/ui/HeroBookUI.h"
#include "modules/heroTemple/TemplePage.h"

namespace modules::heroBook {

class HeroBook : public heroTemple::TemplePage<HeroBookUI> {
 public:
  static constexpr const char* ATLAS = "./Resource/UIHeroVisit/UIHeroVisit";
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  HeroBook();
  void preResLoad(const platform::Value& args) override;

 protected:
  platform::assets::AssetManager& store() override { return assetManager(); }
  std::shared_ptr<HeroBookUI> makeView(const platform::Value&) override { return std::make_shared<HeroBookUI>(); }

 private:
  void onLoad(double ratio) { resLoadCallback(ratio); }
};

}  // namespace modules::heroBook
