#pragma once
// Feature-closed signal: a tip left on a feature screen waits for the feature's "830xx" (no
// payload) and then ends. Heard once; destroying the wait drops it. A signal nobody waits for does
// nothing.
#include <string>

#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::guide {

class GuideSignal : public platform::HasLife {
 public:
  GuideSignal() = default;
  GuideSignal(const GuideSignal&) = delete;
  GuideSignal& operator=(const GuideSignal&) = delete;
  ~GuideSignal() { cancel(); }

  // Replaces a wait already set.
  void wait(const std::string& signal, const platform::Callback<>& then);
  void cancel();
  bool waiting() const { return !signal_.empty(); }
  const std::string& signal() const { return signal_; }

 private:
  void onSignal(const platform::Args&);
  std::string signal_;
  platform::Callback<> then_;
};

}  // namespace modules::guide
