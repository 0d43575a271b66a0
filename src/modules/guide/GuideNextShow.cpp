/*
 * Turns a mod_show listener into a one-shot wait, armed by wait and disarmed by cancel or the
 * first message.
 */
#include "modules/guide/GuideNextShow.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::guide {

using events::ModuleMsgEvent;

void GuideNextShow::wait(const platform::Callback<>& then) {
  cancel();
  then_ = then;
  waiting_ = true;
  core::MessageManager::addListener(ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &GuideNextShow::onShow));
}

void GuideNextShow::cancel() {
  if (!waiting_) return;
  waiting_ = false;
  core::MessageManager::removeListener(ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &GuideNextShow::onShow));
  then_ = platform::Callback<>();
}

void GuideNextShow::onShow(const platform::Args&) {
  // Copied because cancel clears then_; cancelling before the call lets the callback set a new
  // wait.
  auto then = then_;
  cancel();
  then();
}

}  // namespace modules::guide
