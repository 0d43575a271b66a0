#pragma once
// The recruitment page of the temple. Its class-wide store holds the group "HeroVisit" while
// the page is loaded (the hero card frame "border" + (rank - 1) + "_1".."_3", "goTeam" and the
// page's own pictures); the HUD's hero showcase draws from it too, and finds it empty otherwise.
#include "modules/heroTemple/TemplePage.h"
#include "modules/heroVisit/HeroVisitUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::heroVisit {

class HeroVisit : public heroTemple::TemplePage<HeroVisitUI> {
 public:
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  HeroVisit();

 protected:
  platform::assets::AssetManager& store() override { return assetManager(); }
  std::shared_ptr<HeroVisitUI> makeView(const platform::Value& args) override;
  // The visit tours take their next step on "83001".
  void afterDestroy() override;
};

}  // namespace modules::heroVisit
