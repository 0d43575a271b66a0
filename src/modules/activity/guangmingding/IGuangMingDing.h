#pragma once
// What other features call on the boss event module ("activity.guangmingding.GuangMingDing").
namespace modules::activity::guangmingding {

class IGuangMingDing {
 public:
  virtual ~IGuangMingDing() = default;
  // Loads the picture of the model's gate; the battle screen shows it once it has loaded.
  virtual void enterNextGate() = 0;
  // Applies what the boss result panel deferred (next gate, all gates passed) and clears it.
  virtual void checkBossState() = 0;
};

}  // namespace modules::activity::guangmingding
