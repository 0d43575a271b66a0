/*
 * Serves the tutorial's pictures out of the shared asset manager and, when the atlas is absent,
 * gets it loaded and polls for it. whenReady files the waiter in one run-wide record and puts a
 * single poller on the main juggler. On each frame the poller starts the queue if that had to be
 * put off, and once the atlas is found it leaves the juggler and calls the waiters.
 */
#include "modules/common/guide/GuideAtlas.h"

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "platform/anim/IAnimatable.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/ListenerList.h"

namespace modules::common::guide {

namespace {

struct Run {
  // Stays true after the atlas has arrived; only reset() clears it, so later askers cannot queue
  // the files twice.
  bool queued = false;
  bool started = false;  // our queue handed to the manager
  int count = 0;
  platform::ListenerList<> waiters;
};

Run& run() {
  static Run r;
  return r;
}

// True when somebody else has already queued the atlas; then whenReady only waits and the count
// stays as it is.
bool onItsWay() {
  const auto names = core::Global::assetManager().waitList();
  return std::find(names.begin(), names.end(), GuideAtlas::NAME) != names.end();
}

// Watches the shared manager on the frame clock while somebody waits; no event says when a load
// that somebody else started has ended.
class Poller : public platform::IAnimatable {
 public:
  void advanceTime(double) override {
    auto& r = run();
    auto& assets = core::Global::assetManager();
    // The manager was busy when the atlas was queued, so the start was left to the first idle
    // frame; the flag keeps it to one start.
    if (r.queued && !r.started && !assets.isLoading()) {
      r.started = true;
      assets.loadQueue([](double) {});
    }
    if (!GuideAtlas::ready()) return;
    platform::Juggler::main().remove(this);
    // A waiter that asks again from its callback finds the atlas ready and adds nothing to the
    // list cleared next.
    r.waiters.dispatch();
    r.waiters.clear();
  }
};

std::shared_ptr<Poller>& poller() {
  static auto p = std::make_shared<Poller>();
  return p;
}

}  // namespace

platform::TexturePtr GuideAtlas::texture(const std::string& name) { return core::Global::assetManager().getTexture(name); }

std::vector<platform::TexturePtr> GuideAtlas::textures(const std::string& prefix) {
  return core::Global::assetManager().getTextures(prefix);
}

bool GuideAtlas::ready() { return core::Global::assetManager().getTextureAtlas(NAME) != nullptr; }

void GuideAtlas::whenReady(const platform::Callback<>& cb) {
  if (ready()) return;
  auto& r = run();
  if (!r.queued && !onItsWay()) {
    auto& assets = core::Global::assetManager();
    assets.enqueueWithNameByATF(ATF, std::nullopt, true, false);
    assets.enqueue(XML);
    r.queued = true;
    ++r.count;
    if (!assets.isLoading()) {
      r.started = true;
      assets.loadQueue([](double) {});
    }
  }
  r.waiters.add(cb);
  auto& j = platform::Juggler::main();
  // One poller serves all waiters, so it joins the juggler only when it is not there yet.
  if (!j.contains(poller().get())) j.add(poller());
}

int GuideAtlas::queuedCount() { return run().count; }

void GuideAtlas::reset() {
  auto& r = run();
  r.queued = r.started = false;
  r.count = 0;
  r.waiters.clear();
  platform::Juggler::main().remove(poller().get());
}

}  // namespace modules::common::guide
