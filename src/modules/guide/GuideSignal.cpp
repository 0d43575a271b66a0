/*
 * Holds at most one bus listener, registered exactly while signal_ is non-empty; onSignal copies
 * the callback before cancel() empties it, so the callback may set a new wait.
 */
#include "modules/guide/GuideSignal.h"

#include "core/MessageManager.h"

namespace modules::guide {

void GuideSignal::wait(const std::string& signal, const platform::Callback<>& then) {
  cancel();
  if (signal.empty()) return;
  signal_ = signal;
  then_ = then;
  core::MessageManager::addListener(signal_, core::MsgFunc(this, &GuideSignal::onSignal));
}

void GuideSignal::cancel() {
  if (signal_.empty()) return;
  core::MessageManager::removeListener(signal_, core::MsgFunc(this, &GuideSignal::onSignal));
  signal_.clear();
  then_ = platform::Callback<>();
}

void GuideSignal::onSignal(const platform::Args&) {
  auto then = then_;
  cancel();
  then();
}

}  // namespace modules::guide
