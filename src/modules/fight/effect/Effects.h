#pragma once
// The base of every battle effect and its factory. An effect plays one request, calls back when it
// is over and goes back to the pool of its own class; frame clips and digit displays wait between
// plays in one cache shared by all kinds.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/fight/effect/EffectRequest.h"
#include "platform/display/DisplayObject.h"

namespace modules::fight {

class Effects : public std::enable_shared_from_this<Effects> {
 public:
  static constexpr int DROP_BLOOD = 500;
  static constexpr int GENERAL_EFFECT = 501;
  static constexpr int THROWFLY_EFFECT = 502;
  static constexpr int ROTATION_GENERAL = 503;
  static constexpr int EVENT_WORD = 504;
  static constexpr int FULL_SCREEN = 505;
  static constexpr int DA_ZHAO = 506;
  static constexpr int XIAO_ZHAO = 507;
  static constexpr int FULL_SCREEN_NEW = 508;
  static constexpr int GENERAL_EFFECT_NEW = 509;
  static constexpr int LongLineNew = 510;
  static constexpr const char* OBJECTPOOL_GROUP = "fightEffect";

  using CacheItem = std::shared_ptr<platform::DisplayObject>;
  using Cache = std::map<std::string, std::vector<CacheItem>, std::less<>>;

  virtual ~Effects() = default;

  // An idle instance of the kind's class from its pool, else a new one; null outside 500-510.
  static std::shared_ptr<Effects> createEffect(int kind);
  // Disposes every idle frame clip, drops every other idle item, and empties the cache.
  static void clearAll();

  // Starts the effect; it ends by itself. The base shows nothing.
  virtual void play(const EffectRequest& request) { (void)request; }

  // Idle items by key (resource name, or a digit display's key), last in, first out.
  static Cache& cache();
  // The last idle item of key, taken out; null when there is none.
  static CacheItem takeCached(const std::string& key);
  static void putCached(const std::string& key, CacheItem item);
};

using EffectPtr = std::shared_ptr<Effects>;

}  // namespace modules::fight
