#pragma once
// The unlock showcase: a dark veil, a slowly turning light and the feature's icon, the hero's
// card or the item's box, with a caption. Its pictures load into its own asset manager; a picture
// that fails leaves its place empty, the showcase still closes on a tap.
#include <memory>
#include <string>

#include "platform/anim/IAnimatable.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::home {

class GlobalShow : public platform::Sprite {
 public:
  static constexpr const char* NAME = "GlobalShow";
  static constexpr double LIGHT_RAD_PER_S = 1.0 / 5.0;
  static constexpr double CARD_WIDTH = 308;
  static constexpr double CARD_MARGIN = 10;
  static constexpr double GO_TEAM_BELOW = 350;
  static constexpr double CAPTION_Y = 720;

  GlobalShow(int iconId = 1, std::string text = std::string(), int type = 0);
  ~GlobalShow() override;
  // Stops the light and purges the pictures; the owner takes it off the alert layer.
  void destroy();

  int _type;
  int iconId() const { return iconId_; }
  bool built() const { return built_; }
  const std::string& text() const { return text_; }
  platform::DisplayObjectPtr light() const { return light_; }

 private:
  struct Spin;
  void onLoaded();
  void build();
  std::shared_ptr<platform::Sprite> buildHeroCard(const platform::TexturePtr& body);

  int iconId_;
  std::string text_;
  bool built_ = false;
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<platform::assets::AssetManager> assets_;
  std::shared_ptr<Spin> spin_;
  platform::DisplayObjectPtr light_;
};

using GlobalShowPtr = std::shared_ptr<GlobalShow>;

}  // namespace modules::home
