#pragma once
// What the three skeletal kinds share: a new player per request on the battle's store, played
// once at the row's time scale, and the end step that runs once.
#include <string>

#include "modules/fight/effect/Effects.h"
#include "modules/fight/effect/JsonAnimEffect.h"

namespace modules::fight {

class SkeletalKind : public Effects {
 public:
  const JsonAnimEffectPtr& player() const { return player_; }

 protected:
  // Makes the player and plays the row's resource with this kind's end as callback; false (after
  // calling back) when the request has no row.
  bool start(const EffectRequest& request, int flyLen = 0);
  // Puts the player on the request's layer: on top, or beneath everything else.
  void addToLayer(bool beneath);
  void end();

  EffectRequest request_;
  JsonAnimEffectPtr player_;
  bool over_ = true;
};

}  // namespace modules::fight
