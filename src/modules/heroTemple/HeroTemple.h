#pragma once
// The hero temple: the frame that holds one page of recruitment, visits, the hero book or the
// breakthrough list at a time, and the deep link into those pages.
#include <memory>
#include <string>

#include "core/Module.h"
#include "modules/heroTemple/ui/HeroTempleUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::heroTemple {

class HeroTemple : public core::Module {
 public:
  static platform::assets::AssetManager& assetManager();
  // The factory, and the lobby's hook that reads the current page's name.
  static void registerFactory();
  // Switches to the temple and, once its first page has shown, opens pageName with args when
  // that first page is the recruitment page; otherwise (an unfinished visit) does nothing.
  static void openPage(const std::string& pageName, platform::Value args = platform::Value());
  // The registered temple, if any.
  static std::shared_ptr<HeroTemple> current();

  HeroTemple();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return _heroTempleUI; }

  std::shared_ptr<HeroTempleUI> _heroTempleUI;
};

}  // namespace modules::heroTemple
