/*
 * Builds the frame and keeps track of which page stands in it. The constructor subscribes to the
 * messages and sends one state request; onState answers the reply by opening either the
 * recruitment page or the GET_TOKEN page with the visit record. After that onChange and onClose
 * destroy the current page through its module and update _enterModName. onChange leaves entering
 * the new page to the sender, while onClose enters the recruitment page itself.
 */
#include "modules/heroTemple/ui/HeroTempleUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroTemple/TempleKit.h"
#include "modules/heroTemple/TempleState.h"
#include "platform/util/Trace.h"

namespace modules::heroTemple {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using platform::Value;

HeroTempleUI::HeroTempleUI()
    : onChange_(this, &HeroTempleUI::onChange),
      onClose_(this, &HeroTempleUI::onClose),
      onRole_(this, &HeroTempleUI::onRole),
      onState_(this, &HeroTempleUI::onState) {
  setName("heroTempleUI");
  const auto bgTex = common::textureFrom(&HeroTemple::assetManager(), "bg_temple");
  auto left = std::make_shared<platform::Image>(bgTex);
  left->setY(BG_Y);
  addChild(left);
  // The second half is the first mirrored, standing right of it.
  auto right = std::make_shared<platform::Image>(bgTex);
  right->setScaleX(-1);
  // A negative scale draws the image to the left of its x, hence twice the width: a half 320 wide
  // stands at 640 and covers 320 to 640.
  right->setPosition(2 * left->width(), BG_Y);
  addChild(right);
  topPro_ = std::make_shared<common::TopProBox>();
  addChild(topPro_);

  strip_ = std::make_shared<platform::Sprite>();
  strip_->setName("tokenStrip");
  strip_->addChild(std::make_shared<platform::Image>(common::textureFrom(&HeroTemple::assetManager(), "plateBg")));
  strip_->setY(STRIP_Y);
  for (int i = 0; i < 3; ++i) {
    tokens_[i] = std::make_shared<common::GameText>(80, 28, "", TOKEN_X[i] + 30, 5, false, "right", 20);
    tokens_[i]->keepBox();
    tokens_[i]->setName("token" + std::to_string(i + 1));
    strip_->addChild(tokens_[i]);
  }
  addChild(strip_);
  refresh();

  listen(true);
  // Subscribed before the request is sent, so the reply cannot be missed. It stays out of listen()
  // because onState drops it after the first reply.
  MessageManager::addListener(ModuleMsgEvent::GET_HERO_PROGRESS, onState_);
  TempleKit::send(Value::object({{"mod", 3}, {"act", 16}}));
}

HeroTempleUI::~HeroTempleUI() = default;

// The same stored MsgFunc members serve adding and removing, so each removal names the callback
// that was registered.
void HeroTempleUI::listen(bool on) {
  if (on) {
    MessageManager::addListener(ModuleMsgEvent::CHILD_MOD_CHANGE, onChange_);
    MessageManager::addListener(ModuleMsgEvent::CHILD_MOD_CLOSE, onClose_);
    MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, onRole_);
  } else {
    MessageManager::removeListener(ModuleMsgEvent::CHILD_MOD_CHANGE, onChange_);
    MessageManager::removeListener(ModuleMsgEvent::CHILD_MOD_CLOSE, onClose_);
    MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, onRole_);
  }
}

void HeroTempleUI::destroy() {
  listen(false);
  // Still needed for a frame destroyed before its state reply has come.
  MessageManager::removeListener(ModuleMsgEvent::GET_HERO_PROGRESS, onState_);
  View::destroy();
}

void HeroTempleUI::refresh() {
  const Value role = TempleKit::role();
  topPro_->setPro(role);
  // Token numbers start at 1 and the array at 0, so token 3 fills tokens_[2].
  for (int k = 1; k <= 3; ++k) tokens_[k - 1]->setText(std::to_string(TempleKit::tokenCount(k)));
}

void HeroTempleUI::onRole(const platform::Args&) { refresh(); }

void HeroTempleUI::onState(const platform::Args& args) {
  // Dropped before the data is checked, so one reply is all the frame takes, even a malformed one,
  // and a later progress message cannot open a first page again.
  MessageManager::removeListener(ModuleMsgEvent::GET_HERO_PROGRESS, onState_);
  const Value data = args.empty() ? Value() : args.front()["data"];
  if (!data.isObject()) {
    JH_TRACE("temple", "state reply without a data record: no page");
    return;
  }
  const Value visit = TempleState::unfinishedVisit(data);
  if (visit.isNull()) {
    // The name is set before the module is entered, so code that runs during the entry already
    // finds the current page.
    _enterModName = ModuleName::HERO_VISIT;
    ModuleManager::enterModule(ModuleName::HERO_VISIT);
  } else {
    _enterModName = ModuleName::GET_TOKEN;
    ModuleManager::enterModule(ModuleName::GET_TOKEN, visit);
  }
  TempleState::applyTables(data);
}

// Leaves _enterModName as it is; both callers give it a new value straight afterwards.
void HeroTempleUI::destroyPage() {
  if (_enterModName.empty()) return;
  if (auto m = ModuleManager::getModule(_enterModName, false)) m->destroy();
}

void HeroTempleUI::onChange(const platform::Args& args) {
  // Keeps the frame alive through the handler, in case destroying the page releases other
  // references to it.
  auto keep = shared();
  destroyPage();
  _enterModName = args.empty() ? std::string() : args.front().toText();
  const bool book = _enterModName == ModuleName::HERO_BOOK;
  if (book && stripShown()) removeChild(strip_);
  // Only a move into or out of the hero book touches the strip; between other pages it keeps its
  // place among the children.
  if (!book && !stripShown()) addChild(strip_);
}

void HeroTempleUI::onClose(const platform::Args&) {
  auto keep = shared();
  destroyPage();
  _enterModName = ModuleName::HERO_VISIT;
  // The page being closed may be the hero book, which had the strip taken off.
  if (!stripShown()) addChild(strip_);
  ModuleManager::enterModule(ModuleName::HERO_VISIT);
}

}  // namespace modules::heroTemple
