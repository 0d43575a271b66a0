#pragma once
// Next screen: after a switch, a step acts on the first "mod_show" that comes, whichever module
// sent it, and stops listening at once. Destroying the wait (or its owner) drops it.
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::guide {

class GuideNextShow : public platform::HasLife {
 public:
  GuideNextShow() = default;
  GuideNextShow(const GuideNextShow&) = delete;
  GuideNextShow& operator=(const GuideNextShow&) = delete;
  ~GuideNextShow() { cancel(); }

  // Replaces a wait already set.
  void wait(const platform::Callback<>& then);
  void cancel();
  bool waiting() const { return waiting_; }

 private:
  void onShow(const platform::Args&);
  platform::Callback<> then_;
  bool waiting_ = false;
};

}  // namespace modules::guide
