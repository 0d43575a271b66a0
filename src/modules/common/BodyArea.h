#pragma once
// The full-body hero card: the body picture with row and main-attribute icons and a title
// plate. Built each time it is put on the stage and cleared each time it leaves.
#include <memory>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::common {

class BodyArea : public platform::Sprite {
 public:
  static constexpr const char* SHOW_TITLE = "show_title";
  static constexpr double CARD_W = 337, CARD_H = 342;

  explicit BodyArea(platform::Value heroData, std::string titleName = std::string(), bool needListener = false,
                    int type = 0);
  ~BodyArea() override;
  void destroy();

  // The picture number: `hero_ico` when the record has a `hero_id`, else its `id`.
  std::string pictureId() const;
  platform::assets::AssetManager& assets() { return *assets_; }

  platform::Value myData;
  std::string _titleName;
  bool _needListener;
  int _type;
  std::shared_ptr<platform::Sprite> _picLayer, _topLayer;
  platform::QuadPtr _hitArea;
  platform::ImagePtr _picture, _titleBtn;

 private:
  void onAdded(platform::Event& e);
  void onRemoved(platform::Event& e);
  void onTitle(platform::Event& e);
  void pictureLoaded(unsigned generation, const std::string& n);
  void clearBuild();
  std::unique_ptr<platform::assets::AssetManager> assets_;
  unsigned generation_ = 0;
};

}  // namespace modules::common
