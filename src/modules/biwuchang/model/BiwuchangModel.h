#pragma once
// The drill gift pack the server has just awarded and the drill page has not shown yet. Lives
// from its first use to the end of the run.
#include "core/MessageManager.h"
#include "platform/signal/Callback.h"

namespace modules::biwuchang {

class BiwuchangModel : public platform::HasLife {
 public:
  static BiwuchangModel& getInstance();
  // Direct construction is refused: the instance is the run's one.
  BiwuchangModel();
  BiwuchangModel(const BiwuchangModel&) = delete;
  BiwuchangModel& operator=(const BiwuchangModel&) = delete;

  // Item id of the pending pack; 0 = none.
  int caolianJiangli = 0;

 private:
  struct Token {};
  explicit BiwuchangModel(Token);
  void listen();
  void onJiangli(const platform::Args& a);
};

}  // namespace modules::biwuchang
