#pragma once
// What other features call on the dungeon module ("fuben.Fuben").
namespace modules::fuben {

class IFuben {
 public:
  virtual ~IFuben() = default;
  // Shows the dungeon log page and asks the server for it.
  virtual void openGridLog() = 0;
};

}  // namespace modules::fuben
