#pragma once
// A recruitment card: the hero's body picture in the rank frame on a 308 x 452 plane shown at
// 0.8, pivoted at its horizontal centre, with the recruit level, name, main attribute, stars and
// the owned ("get") or recruitable (pulsing "can") mark. Until the picture has loaded the card is
// an empty area of its size; leaving the stage purges its store and stops the pulse.
#include <memory>

#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::heroVisit {

class HeroVisitBox : public platform::Sprite {
 public:
  static constexpr double PLANE_W = 308, PLANE_H = 452, PLANE_SCALE = 0.8;
  static constexpr double CARD_W = PLANE_W * PLANE_SCALE, CARD_H = PLANE_H * PLANE_SCALE;

  HeroVisitBox(const platform::Value& entry, const platform::Value& role);
  ~HeroVisitBox() override;

  // Recruit level colour of the outline font by rank.
  static std::uint32_t levelColour(int rank);
  bool drawn() const { return drawn_; }
  const platform::ImagePtr& mark() const { return mark_; }

  platform::Value _heroData, _recruitData;
  double _midPos = 0;
  int _getStatus = 0;

 private:
  void onLoaded(double ratio);
  void draw();
  void pulse(double scale, double seconds);
  void onPulseDone();
  void onRemoved(platform::Event& e);
  void stopPulse();

  platform::Value role_;
  std::unique_ptr<platform::assets::AssetManager> store_;
  std::shared_ptr<platform::Sprite> plane_;
  platform::ImagePtr mark_;
  bool drawn_ = false;
  bool pulseUp_ = false;
};

using HeroVisitBoxPtr = std::shared_ptr<HeroVisitBox>;

}  // namespace modules::heroVisit
