/*
 * Carries an accepted login forward in callback stages. onLogin either hands a refusal back to the
 * screen or shows the progress bar and starts the archive, whose hooks move that bar. The
 * loading-complete message then runs the data chain, and its success leads to branch, which picks
 * the first module. Hooks and listeners hold this, so the object must live until the stages end or
 * be destroyed to stop them.
 */
#include "modules/start/logic/StartChain.h"

#include "com/SDKGroup.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/ClientDataManager.h"
#include "modules/drop/Drop.h"
#include "modules/start/logic/LoginLogic.h"
#include "modules/start/logic/SoundAtLogin.h"
#include "platform/util/Trace.h"

namespace modules::start::logic {

using core::MessageManager;
using core::MsgFunc;
using core::ModuleManager;
using core::ModuleName;
using platform::Value;

StartChain::StartChain(Screen screen, Value server, std::string passport)
    : screen_(std::move(screen)), server_(std::move(server)), passport_(std::move(passport)) {}

// The listener and the chain's callback both hold a bare this, so both are undone before the
// members go. bar_ is still null when no login was accepted.
StartChain::~StartChain() {
  MessageManager::removeListener(DataLoadingBar::LOADING_COMPLATE, MsgFunc(this, &StartChain::onLoadingComplate));
  chain_.cancel();
  if (bar_) bar_->removeFromParent();
}

// The watcher is armed before the frame goes out, so a connection lost while the reply is awaited
// is noticed.
void StartChain::sendLoginFrame(const std::string& passport, const std::string& authKey) {
  drop::Drop::addListenerDrop();
  LoginLogic::sendLoginFrame(passport, authKey);
}

void StartChain::onLogin(const Value& reply) {
  const std::string why = LoginLogic::refusal(reply);
  if (!why.empty()) {
    JH_TRACE("login", "socket login refused: ", why);
    // The watcher goes before the socket is closed on purpose, so that this close is not taken for
    // a lost connection.
    drop::Drop::removeListenerDrop();
    if (auto* link = core::net::GameNet::myLink()) link->close();
    if (screen_.refused) screen_.refused(why);
    return;
  }
  reply_ = reply;
  bar_ = std::make_shared<DataLoadingBar>(BAR_MAX, screen_.barBg, screen_.barVal);
  if (screen_.view) {
    bar_->setPosition(static_cast<int>((core::Global::GameWidth - bar_->width()) / 2),
                      core::Global::GameHeight - BAR_BOTTOM);
    screen_.view->addChild(bar_);
  }
  MessageManager::addListener(DataLoadingBar::LOADING_COMPLATE, MsgFunc(this, &StartChain::onLoadingComplate));
  core::Global::serverName = server_["server_name"].toText();
  core::Global::serverId = server_["unique_id"].toText();
  const Value showCard = reply["data"]["show_card"];
  if (screen_.needCardBtn) screen_.needCardBtn(!showCard.looseEquals(Value("0")));
  data::ClientDataManager::setServerName(core::Global::serverName);
  SoundAtLogin::apply();

  ConfigArchive::Hooks hooks;
  hooks.label = screen_.label;
  hooks.step = [this] { bar_->setProgress(); };
  hooks.restart = [this] { bar_->restart(); };
  hooks.allHandled = [this] { bar_->complete(); };
  hooks.failed = [this] {
    if (screen_.showRetry) screen_.showRetry(CONFIG_FAILED, [this] { archive_->retry(); });
  };
  // archive_ is assigned before start(), because the failed hook calls archive_->retry() and may
  // run as soon as loading begins.
  archive_ = std::make_unique<ConfigArchive>(server_, std::move(hooks));
  archive_->start();
}

void StartChain::onLoadingComplate(const platform::Args&) {
  // Unhooking first keeps a second completion message from running the chain again.
  MessageManager::removeListener(DataLoadingBar::LOADING_COMPLATE, MsgFunc(this, &StartChain::onLoadingComplate));
  if (archive_) archive_->setCommitted();
  chain_.run(true, [this] { branch(); }, [] { fallIntoDropDialog(); });
}

void StartChain::branch() {
  branched_ = true;
  // A reg of 1 leads to role creation and returns early, so applyGuide() and SDKGroup::Init() run
  // only on the way home.
  if (reply_["data"]["reg"].looseEquals(Value(1))) {
    ModuleManager::switchModule(ModuleName::ROLE_REG, Value::object({{"passport", passport_}}));
    return;
  }
  applyGuide();
  com::SDKGroup::Init();
  ModuleManager::switchModule(ModuleName::HOME);
  ModuleManager::enterModule(ModuleName::BOTTOMMENU);
}

}  // namespace modules::start::logic
