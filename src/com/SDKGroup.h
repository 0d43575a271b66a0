#pragma once
// The device SDKs started after every login that reaches the game: the push wrapper registers
// under the role id, and a new advertising attribution starts. Earlier attributions keep
// running (each login reports once); the previous push wrapper stops hearing the extension.
#include <memory>
#include <vector>

#include "com/AdUtils.h"
#include "com/AndroidLib.h"
#include "platform/value/Value.h"

namespace com {

class SDKGroup {
 public:
  SDKGroup() = delete;

  static inline int initCalls = 0;

  static void Init();
  static void outLogin() {}
  static void LoginInit(const platform::Value&) {}
  static void Exit() {}

  static AndroidLib* push() { return state().push.get(); }
  static const std::vector<std::unique_ptr<AdUtils>>& attributions() { return state().ads; }
  // A fresh run (tests).
  static void reset();

 private:
  struct State {
    std::unique_ptr<AndroidLib> push;
    std::vector<std::unique_ptr<AdUtils>> ads;
  };
  // Never destroyed: running timers must not outlive the timer scheduler at exit.
  static State& state() {
    static auto* s = new State();
    return *s;
  }
};

}  // namespace com
