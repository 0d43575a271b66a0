#pragma once
// The battle's control loop as the module drives it: started, stopped and cleared; it hears the
// state to jump to. Until the loop itself exists it keeps the calls it received.
#include <string>
#include <vector>

#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::fight {

class FightControl : public platform::HasLife {
 public:
  FightControl();
  ~FightControl();
  void start();
  void stop();
  void clear();
  int currState() const { return state_; }

  std::vector<std::string> calls;

 private:
  void onControlStatus(const platform::Args& a);
  int state_ = 0;
};

}  // namespace modules::fight
