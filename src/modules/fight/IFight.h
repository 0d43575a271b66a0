#pragma once
// What features call on the battle module.
#include "platform/value/Value.h"

namespace modules::fight {

class IFight {
 public:
  virtual ~IFight() = default;
  virtual void startFight(const platform::Value& reply) = 0;
  virtual platform::Value getModuleArgs() const = 0;
  virtual void preloadUpdateSkillEct() = 0;
  virtual void preloadRes() = 0;
};

}  // namespace modules::fight
