#pragma once
// What other features call on the boss event module ("activity.guangmingding.GuangMingDing").
namespace modules::activity::guangmingding {

class IGuangMingDing {
 public:
  virtual ~IGuangMingDing() = default;
  // Applies what the boss result panel deferred (next gate, all gates passed) and clears it.
  virtual void checkBossState() = 0;
};

}  // namespace modules::activity::guangmingding
