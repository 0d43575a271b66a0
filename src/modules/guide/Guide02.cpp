#include "modules/guide/Guide02.h"

#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/net/GameNet.h"
#include "events/ModuleMsgEvent.h"
#include "platform/anim/Juggler.h"

namespace modules::guide {

using events::ModuleMsgEvent;
using platform::Value;

namespace {
platform::DisplayObjectPtr objectOf(const platform::Args& a) { return a.empty() ? nullptr : Guide02::take(a[0]); }
}  // namespace

Value Guide02::offer(const platform::DisplayObjectPtr& object) {
  std::erase_if(offered_, [](const auto& e) { return e.second.expired(); });
  const int id = ++nextOffer_;
  offered_[id] = object;
  return Value::object({{"target", id}, {"name", object ? object->name() : std::string()}});
}

platform::DisplayObjectPtr Guide02::take(const Value& offered) {
  auto it = offered_.find(offered["target"].toInt());
  if (it == offered_.end()) return nullptr;
  auto object = it->second.lock();
  offered_.erase(it);
  return object;
}

Guide02::Guide02() {
  setName("guide02");
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_MAPBTN, core::MsgFunc(this, &Guide02::onMapItem));
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP, core::MsgFunc(this, &Guide02::onNode));
}

Guide02::~Guide02() = default;

void Guide02::stepOne() {
  calls.push_back("stepOne");
  platform::Juggler::main().delayedCall(platform::Callback<>(this, &Guide02::askMapItem), 0.1);
}

void Guide02::stepThreeOne() {
  calls.push_back("stepThreeOne");
  platform::Juggler::main().delayedCall(platform::Callback<>(this, &Guide02::askNode), 0.1);
}

void Guide02::five() { calls.push_back("five"); }

void Guide02::askMapItem() {
  if (!disposed_) core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_MAPBTN);
}

void Guide02::askNode() {
  if (!disposed_) core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP);
}

void Guide02::onMapItem(const platform::Args& a) { mapItem = objectOf(a); }
void Guide02::onNode(const platform::Args& a) { nodeItem = objectOf(a); }

void Guide02::dispose() {
  if (disposed_) return;
  disposed_ = true;
  calls.push_back("dispose");
  core::Global::setGuideSlot(0, "0");
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 3}, {"act", 40}, {"step", 1}}));
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_MAPBTN, core::MsgFunc(this, &Guide02::onMapItem));
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP, core::MsgFunc(this, &Guide02::onNode));
  mapItem.reset();
  nodeItem.reset();
  platform::Sprite::dispose();
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_GRID_LIGHT);
}

}  // namespace modules::guide
