#include "core/RouteWait.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"
#include "platform/util/Trace.h"

namespace core {

namespace {

constexpr const char* kTag = "RouteWait";

// The owner of the wait's registrations; it lives for the whole run.
struct Listening : platform::HasLife {};
Listening& owner() {
  static Listening l;
  return l;
}

struct Heard {
  std::string event;
  std::weak_ptr<IModule> module;  // the target as it was when the event came
  bool shown = false;
};

struct Wait {
  std::uint64_t id = 0;
  std::string target;
  std::vector<std::string> events;
  std::shared_ptr<RouteWait::Step> step;
  std::weak_ptr<IModule> instance;  // what the switch made current
  bool switching = true;
  bool switched = false;
  bool overtaken = false;
  std::vector<Heard> heardInSwitch;
};

std::optional<Wait>& wait() {
  static std::optional<Wait> w;
  return w;
}
std::uint64_t nextId = 0;

bool isCurrent(std::uint64_t id) { return wait() && wait()->id == id; }

MsgFunc busListener(std::uint64_t id, const std::string& event);
SwitchListener switchListener(std::uint64_t id);

void end() {
  if (!wait()) return;
  Wait w = std::move(*wait());
  wait().reset();
  for (const auto& e : w.events) MessageManager::removeListener(e, busListener(w.id, e));
  ModuleManager::removeSwitchListener(switchListener(w.id));
}

// Runs the step when the target is the shown instance the switch made current; false once the
// wait is over (done, or ended from inside the step).
bool runStep(std::uint64_t id) {
  Wait& w = *wait();
  const ModulePtr m = ModuleManager::getModule(w.target, false);
  if (!m || m != ModuleManager::getCurrentModule() || !m->isShow() || m != w.instance.lock()) return true;
  // Held for the call: the step may end this wait and start another.
  const auto step = w.step;
  const bool done = (*step)();
  if (!isCurrent(id)) return false;
  if (done) {
    end();
    return false;
  }
  return true;
}

void onEvent(std::uint64_t id, const std::string& event) {
  if (!isCurrent(id)) return;
  Wait& w = *wait();
  if (w.switching) {
    // The switch makes the target current only after its opening; decided once it returns.
    const ModulePtr m = ModuleManager::getModule(w.target, false);
    w.heardInSwitch.push_back({event, m, m && m->isShow()});
    return;
  }
  runStep(id);
}

void onSwitch(std::uint64_t id, const ModulePtr& current) {
  if (!isCurrent(id)) return;
  Wait& w = *wait();
  if (w.switching && !w.switched && current && current == ModuleManager::getModule(w.target, false)) {
    w.switched = true;
    w.instance = current;
    return;
  }
  if (w.switching) {
    w.overtaken = true;
    return;
  }
  end();
}

MsgFunc busListener(std::uint64_t id, const std::string& event) {
  return MsgFunc::bound(&owner(), kTag, [id, event](const platform::Args&) { onEvent(id, event); });
}

SwitchListener switchListener(std::uint64_t id) {
  return SwitchListener::bound(&owner(), kTag, [id](const ModulePtr&, const ModulePtr& current) { onSwitch(id, current); });
}

}  // namespace

void RouteWait::switchAndWait(const std::string& target, Step step, platform::Value args) {
  switchAndWait(target, {events::ModuleMsgEvent::MOD_SHOW}, std::move(step), std::move(args));
}

void RouteWait::switchAndWait(const std::string& target, const std::vector<std::string>& events, Step step,
                              platform::Value args) {
  cancel();
  Wait w;
  w.id = ++nextId;
  w.target = target;
  for (const auto& e : events)
    if (std::find(w.events.begin(), w.events.end(), e) == w.events.end()) w.events.push_back(e);
  w.step = std::make_shared<Step>(std::move(step));
  const std::uint64_t id = w.id;
  wait() = std::move(w);
  for (const auto& e : wait()->events) MessageManager::addListener(e, busListener(id, e));
  ModuleManager::addSwitchListener(switchListener(id));

  ModuleManager::switchModule(target, std::move(args));
  if (!isCurrent(id)) return;
  Wait& mine = *wait();
  mine.switching = false;
  const ModulePtr current = ModuleManager::getCurrentModule();
  if (!mine.switched || mine.overtaken || !current || current != mine.instance.lock()) {
    JH_TRACE("module", "route to ", target, " dropped: the switch did not happen");
    end();
    return;
  }
  const auto heard = std::move(mine.heardInSwitch);
  for (const auto& h : heard) {
    if (!h.shown || h.module.lock() != current) continue;
    if (!runStep(id)) return;
  }
}

void RouteWait::cancel() { end(); }

bool RouteWait::pending() { return wait().has_value(); }

}  // namespace core
