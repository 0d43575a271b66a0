#pragma once
// What the tower's screens ask of their module: move to the start screen, the card flip or the map.
namespace modules::activity::shilianta {

class IShiLianTa {
 public:
  virtual ~IShiLianTa() = default;
  virtual void enterGuwu() = 0;
  virtual void enterFlop() = 0;
  virtual void enterMap() = 0;
};

}  // namespace modules::activity::shilianta
