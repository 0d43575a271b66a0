/*
 * Routes server pushes from MessageManager to the data store, the toast box, a yes/no prompt or a
 * further message. Between attach() and detach() each push reaches its own handler, which takes
 * the first argument as the body. Prompts alone keep state: bodies queue in waiting_,
 * showNextPrompt() turns the front one into an alert, and closePrompt() acts on the answer and
 * moves to the next.
 */
#include "modules/bottommenu/SyncPushes.h"

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/device/Opener.h"
#include "platform/util/Trace.h"

namespace modules::bottommenu {

using core::MessageManager;
using core::MsgFunc;
using events::ModuleMsgEvent;
using platform::Value;

namespace {
// A push without arguments yields a default Value, so no handler reads a[0] from an empty list.
Value first(const platform::Args& a) { return a.empty() ? Value() : a[0]; }
}  // namespace

SyncPushes::SyncPushes(std::function<bool()> paymentMark) : paymentMark_(std::move(paymentMark)) {}

SyncPushes::~SyncPushes() { detach(); }

void SyncPushes::attach() {
  // The flag makes a repeated attach() or detach() do nothing, which also lets the destructor call
  // detach() after an explicit one.
  if (attached_) return;
  attached_ = true;
  MessageManager::addListener(ModuleMsgEvent::USER_SYN, MsgFunc(this, &SyncPushes::onUser));
  MessageManager::addListener(ModuleMsgEvent::HERO_SYN, MsgFunc(this, &SyncPushes::onHero));
  MessageManager::addListener(ModuleMsgEvent::BAG_SYN, MsgFunc(this, &SyncPushes::onBag));
  MessageManager::addListener(ModuleMsgEvent::BOOK_SYN, MsgFunc(this, &SyncPushes::onBook));
  MessageManager::addListener(ModuleMsgEvent::PUBLIC_MSG, MsgFunc(this, &SyncPushes::onNotice));
  MessageManager::addListener(ModuleMsgEvent::NEED_PL, MsgFunc(this, &SyncPushes::onPrompt));
  MessageManager::addListener(ModuleMsgEvent::GLOBAL_SHOW_MID, MsgFunc(this, &SyncPushes::onShowMid));
}

void SyncPushes::detach() {
  if (!attached_) return;
  attached_ = false;
  // This list mirrors attach(): a listener added there needs its removal here.
  MessageManager::removeListener(ModuleMsgEvent::USER_SYN, MsgFunc(this, &SyncPushes::onUser));
  MessageManager::removeListener(ModuleMsgEvent::HERO_SYN, MsgFunc(this, &SyncPushes::onHero));
  MessageManager::removeListener(ModuleMsgEvent::BAG_SYN, MsgFunc(this, &SyncPushes::onBag));
  MessageManager::removeListener(ModuleMsgEvent::BOOK_SYN, MsgFunc(this, &SyncPushes::onBook));
  MessageManager::removeListener(ModuleMsgEvent::PUBLIC_MSG, MsgFunc(this, &SyncPushes::onNotice));
  MessageManager::removeListener(ModuleMsgEvent::NEED_PL, MsgFunc(this, &SyncPushes::onPrompt));
  MessageManager::removeListener(ModuleMsgEvent::GLOBAL_SHOW_MID, MsgFunc(this, &SyncPushes::onShowMid));
  waiting_.clear();
  // The open prompt goes without closePrompt(), so its target is not opened and no further prompt
  // appears.
  if (prompt_) {
    core::Layer3DManager::getInstance().reomveNavWithUnlock(prompt_);
    prompt_->dispose();
    prompt_.reset();
  }
}

// A record of another shape would replace the role record with something no screen can read.
void SyncPushes::onUser(const platform::Args& a) {
  Value record = first(a);
  if (!record.isObject()) {
    JH_TRACE("hud", "role push that is not a record dropped");
    return;
  }
  data::DataManager::setData(events::DataEvent::ROLE_DATA, std::move(record));
}

void SyncPushes::onHero(const platform::Args& a) { data::DataManager::setHeroData(first(a)); }

void SyncPushes::onBag(const platform::Args& a) { data::DataManager::setBagData(first(a)); }

void SyncPushes::onBook(const platform::Args& a) { data::DataManager::setBookData(first(a)); }

void SyncPushes::onNotice(const platform::Args& a) {
  const Value list = first(a);
  if (!list.isArray()) return;
  // The mark is asked anew for each push, and a list that arrives while it is true is lost, not
  // kept for later.
  if (paymentMark_ && paymentMark_()) return;
  // mySp does not own the box; the locked pointer keeps it alive through the loop.
  auto box = common::PublicMsgBox::mySp.lock();
  if (!box) {
    JH_TRACE("hud", "notices without a toast box dropped");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value e = list.at(i);
    // An entry of an unknown type is skipped and the rest of the list still runs.
    switch (e.get("type").toInt()) {
      case 1: box->addMsg(e.get("words").toText()); break;
      case 2: box->addMsg(e.get("words").toText(), 1); break;
      case 3: box->playUpgrade(); break;
      default: break;
    }
  }
}

// Prompts come one at a time: each one owns the shared veil while it shows.
void SyncPushes::onPrompt(const platform::Args& a) {
  const Value body = first(a);
  if (!body.isObject()) return;
  // Each body passes through the queue, even with no prompt open, so showNextPrompt() has a single
  // source and arrival order is kept.
  waiting_.push_back(body);
  if (!prompt_) showNextPrompt();
}

void SyncPushes::showNextPrompt() {
  if (waiting_.empty()) return;
  // Kept beside the alert because closePrompt() needs its "url" once the player has answered.
  promptBody_ = waiting_.front();
  waiting_.pop_front();
  prompt_ = std::make_shared<common::PublicAlert>(4, promptBody_.get("ts").toText());
  // Centres the box in the 640 x 960 design space: a width of 400 gives x = 120.
  prompt_->setX((640 - prompt_->width()) / 2);
  prompt_->setY((960 - prompt_->height()) / 2);
  prompt_->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &SyncPushes::onPromptOk));
  prompt_->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &SyncPushes::onPromptClose));
  core::Layer3DManager::getInstance().addToNavWithLock(prompt_);
}

void SyncPushes::onPromptOk(platform::Event&) { closePrompt(true); }

void SyncPushes::onPromptClose(platform::Event&) { closePrompt(false); }

void SyncPushes::closePrompt(bool yes) {
  if (!prompt_) return;
  // The local pointer keeps the alert alive while its own event is being handled. Clearing prompt_
  // before the removal makes a nested close return at the check above.
  auto shown = prompt_;
  prompt_.reset();
  core::Layer3DManager::getInstance().reomveNavWithUnlock(shown);
  shown->dispose();
  // Read before promptBody_ is cleared, since the target is opened only after that.
  const std::string url = promptBody_.get("url").toText();
  promptBody_ = Value();
  if (yes) {
    // A web address is tried first, then a module name; any other text is only traced. Answering
    // no skips all of this.
    if (platform::device::isWebAddress(url)) {
      platform::device::openUrl(url);
    } else if (knownModule(url)) {
      core::ModuleManager::switchModule(url);
    } else {
      JH_TRACE("hud", "prompt target is neither a web address nor a module");
    }
  }
  showNextPrompt();
}

bool SyncPushes::knownModule(const std::string& name) {
  // An empty name is refused before either lookup; after that one match is enough.
  return !name.empty() && (core::ModuleManager::modules().count(name) != 0 || core::ModuleManager::hasFactory(name));
}

void SyncPushes::onShowMid(const platform::Args& a) {
  const Value body = first(a);
  if (!body.isObject()) {
    JH_TRACE("hud", "showcase push that is not an object dropped");
    return;
  }
  // The body is passed on unchanged.
  MessageManager::dispatch(ModuleMsgEvent::SCENE_FUN_OPEN, body);
}

}  // namespace modules::bottommenu
