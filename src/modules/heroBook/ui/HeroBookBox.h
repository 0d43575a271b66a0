#pragma once
// The hero card the book shows while a portrait is pressed: the body picture in its rank frame,
// badge, position and main-attribute icons, name plate and recruit level. Invisible until its
// body picture has arrived in its own store; leaving the stage purges the store.
#include <memory>
#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::heroBook {

class HeroBookBox : public platform::Sprite {
 public:
  static constexpr double CARD_W = 308, CARD_H = 452;
  // heroRow: the configuration "hero" row; pictureId names the body picture (the row is not written).
  HeroBookBox(const platform::Value& heroRow, const std::string& pictureId);
  ~HeroBookBox() override;
  // Recruit level colour by rank.
  static std::uint32_t levelColour(int rank);
  bool drawn() const { return drawn_; }
  std::string levelText() const { return levelText_; }

  platform::Value _heroData, _recruitData;

 private:
  void onLoaded(double ratio);
  void draw();
  void onRemoved(platform::Event& e);

  std::string pictureId_;
  std::string levelText_;
  std::unique_ptr<platform::assets::AssetManager> store_;
  bool drawn_ = false;
};

using HeroBookBoxPtr = std::shared_ptr<HeroBookBox>;

}  // namespace modules::heroBook
