#pragma once
// Where the cards ask for effects: a kind and a request, played by the effect factory unless a test
// put its own player in place.
#include <functional>
#include <memory>
#include <string>

#include "modules/fight/effect/EffectRequest.h"

namespace modules::fight {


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
