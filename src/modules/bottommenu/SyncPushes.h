#pragma once
// The HUD's handlers of the server's data-sync pushes and notices: the role record, the hero,
// bag and hero-book deltas go to the data store; notices go to the toast box; the yes/no prompt
// leads to a web page or a screen; the unlock trigger is raised again as "scene_fun_open".
// Registered for as long as the HUD's view lives.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "modules/common/PublicAlert.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::bottommenu {

class SyncPushes : public platform::HasLife {
 public:
  // paymentMark: while it answers true, notice lists are dropped.
  explicit SyncPushes(std::function<bool()> paymentMark);
  ~SyncPushes();
  SyncPushes(const SyncPushes&) = delete;
  SyncPushes& operator=(const SyncPushes&) = delete;

  void attach();
  // Removes the listeners and takes an open prompt away; queued prompts are forgotten.
  void detach();

  // The prompt on screen (null when none) and the ones waiting behind it.
  const common::PublicAlertPtr& prompt() const { return prompt_; }
  std::size_t waitingPrompts() const { return waiting_.size(); }
  // True for a name the module manager can open: registered, or with a factory.
  static bool knownModule(const std::string& name);

 private:
  void onUser(const platform::Args& a);
  void onHero(const platform::Args& a);
  void onBag(const platform::Args& a);
  void onBook(const platform::Args& a);
  void onNotice(const platform::Args& a);
  void onPrompt(const platform::Args& a);
  void onShowMid(const platform::Args& a);
  void showNextPrompt();
  void closePrompt(bool yes);
  void onPromptOk(platform::Event& e);
  void onPromptClose(platform::Event& e);

  std::function<bool()> paymentMark_;
  bool attached_ = false;
  common::PublicAlertPtr prompt_;
  platform::Value promptBody_;
  std::deque<platform::Value> waiting_;
};

}  // namespace modules::bottommenu
