#pragma once
// The battlefield background: the picture "fightMap" of the battle store and, when the background
// has a row in the background table, its looping animation above the whole battle scene. Set up at
// each show, released at each exit.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/fight/effect/JsonAnimEffect.h"
#include "platform/display/Image.h"

namespace modules::fight {

class FightMap : public core::View {
 public:
  void initMap();
  // Releases the picture, its texture and the animation; the layer itself stays for the next battle.
  void destroy() override;
  const platform::ImagePtr& mapImg() const { return _mapImg; }
  const std::shared_ptr<JsonAnimEffect>& jsonEct() const { return _jsonEct; }

 private:
  void clearEffect();
  platform::ImagePtr _mapImg;
  std::shared_ptr<JsonAnimEffect> _jsonEct;
};

}  // namespace modules::fight
