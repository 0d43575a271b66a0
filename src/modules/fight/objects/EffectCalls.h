#pragma once
// Where the cards ask for effects: a kind and a request. Until the effect factory is wired here the
// default player shows nothing and calls back at once, so no motion waits on a missing effect.
#include <functional>
#include <memory>
#include <string>

#include "data/EffectDB.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::fight {

struct EffectRequest {
  std::shared_ptr<const data::EffectVo> ect;
  double targetX = 0, targetY = 0, startX = 0, startY = 0;
  unsigned camp = 0;
  bool isFlip = false;
  std::function<void(const platform::Args&)> callback;
  platform::Args callbackArgs;
  platform::SpritePtr parent;
  int zorder = -1;  // -1: not given
  std::string heroId, skillId, skillName;
  double x = 0, y = 0;
  int type = 0;
  double hurt = 0;
  int word = 0;
};

class EffectCalls {
 public:
  static constexpr int DROP_BLOOD = 500;
  static constexpr int GENERAL_EFFECT = 501;
  static constexpr int EVENT_WORD = 504;
  static constexpr int DA_ZHAO = 506;
  static constexpr int XIAO_ZHAO = 507;

  using Player = std::function<void(int kind, const EffectRequest&)>;
  // Replaced by tests that record or delay the requests; an empty player restores the default.
  static void setPlayer(Player p);
  static void play(int kind, const EffectRequest& req);
};

}  // namespace modules::fight
