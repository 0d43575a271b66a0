#pragma once
// A layer of battle objects in a member list of its own; a removal may leave an empty slot.
#include <vector>

#include "modules/fight/objects/FlxObject.h"

namespace modules::fight {

class FlxLayer : public platform::Sprite {
 public:
  std::vector<FlxObjectPtr> members;

  virtual FlxObjectPtr add(const FlxObjectPtr& o);
  // With splice the last member fills the slot (order is not kept); without, the slot stays empty.
  virtual FlxObjectPtr remove(const FlxObjectPtr& o, bool Splice = true);
  // Changes the member list only, not the display children.
  virtual FlxObjectPtr replace(const FlxObjectPtr& oldObj, const FlxObjectPtr& newObj);
  FlxObjectPtr findById(int id) const;
  void update();
  virtual void destroy();
};

}  // namespace modules::fight
