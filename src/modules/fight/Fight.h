#pragma once
// The battle module as the connection-lost watcher sees it: shown or not, and closed by "30210".
#include "core/Module.h"

namespace modules::fight {

class Fight : public core::Module {
 public:
  static constexpr const char* FIGHT_EXIT = "30210";
  Fight();
  ~Fight() override;
  void preResLoad(const platform::Value& args) override;
  int exits() const { return exits_; }

 private:
  void onExit(const platform::Args&);
  int exits_ = 0;
};

}  // namespace modules::fight
