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

  static AndroidLib* push() { return push_.get(); }
  static const std::vector<std::unique_ptr<AdUtils>>& attributions() { return ads_; }
  // A fresh run (tests).
  static void reset();

 private:
  static inline std::unique_ptr<AndroidLib> push_;
  static inline std::vector<std::unique_ptr<AdUtils>> ads_;
};

}  // namespace com
