#pragma once
// The fighters' layer: the cards of the wave on the field, indexed by fighter id.
#include <map>
#include <string>
#include <vector>

#include "modules/fight/objects/FlxLayer.h"

namespace modules::fight {

class HeroBase;

class HeroLayer : public FlxLayer {
 public:
  FlxObjectPtr add(const FlxObjectPtr& o) override;
  FlxObjectPtr remove(const FlxObjectPtr& o, bool Splice = true) override;
  FlxObjectPtr replace(const FlxObjectPtr& oldObj, const FlxObjectPtr& newObj) override;
  void destroy() override;
  std::shared_ptr<HeroBase> getHeroById(int id) const;

  std::map<int, FlxObjectPtr> _heroDict;
};

}  // namespace modules::fight
