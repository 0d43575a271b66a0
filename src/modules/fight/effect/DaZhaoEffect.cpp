/*
 * Plays a timed cut-in by scheduling all its phases up front: slide in at 0, drift at 0.1, leave
 * at 1.1, takeOff at 1.35 and end at 1.55 seconds. The phases share the picture holders, three
 * reused tweens and the side chosen in play. Holders are kept per id across plays, so an instance
 * coming back from the pool need not load a picture again. end runs the request's callback and
 * then pools the instance, while destroy tears everything down without calling it.
 */
#include "modules/fight/effect/DaZhaoEffect.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/ResourceManager.h"
#include "modules/fight/Fight.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/texture/Texture.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

namespace {
// The x positions of the two pictures, in the order the phases use them.
struct Side {
  double splashStart, splashEnter, splashDrift, splashLeave;
  double nameStart, nameEnter, nameDrift, nameLeave;
};
// Indexed by side_. On side 0 the splash enters from 640 to 0, creeps to -60 and leaves to -700,
// while the name runs the other way from -300 over 0 and 60 to 640.
constexpr Side kSides[2] = {{640, 0, -60, -700, -300, 0, 60, 640}, {-700, -60, 0, 640, 640, 149, 89, -491}};
constexpr double kSplashY = 300;
constexpr double kNameY = 360;

// Every instance alive: the pool and the juggler hold them, this only finds them.
std::vector<std::weak_ptr<DaZhaoEffect>>& made() {
  static std::vector<std::weak_ptr<DaZhaoEffect>> v;
  return v;
}
}  // namespace

void DaZhaoEffect::destroyAll() {
  // The list is taken out first, so the loop walks its own copy; entries whose instance is already
  // gone fail to lock and are skipped.
  auto all = std::move(made());
  made().clear();
  for (auto& w : all)
    if (auto fx = w.lock()) fx->destroy();
}

// Returns the holder at once, still empty if its picture has not arrived, so the slide never waits
// for a load.
platform::SpritePtr DaZhaoEffect::picture(std::map<std::string, platform::SpritePtr>& store, const std::string& id,
                                          std::string_view dir, std::string_view suffix) {
  if (auto it = store.find(id); it != store.end()) {
    if (!it->second->isDisposed()) return it->second;
    store.erase(it);  // went with the layer at the battle's exit
  }
  auto holder = std::make_shared<platform::Sprite>();
  holder->setTouchable(false);
  // Stored before the load starts, so asking for the same id again finds this holder and starts no
  // second load.
  store[id] = holder;
  auto path = core::ResourceManager::pathWithId(core::Config::RES_PATH + std::string(dir), platform::Value(id), suffix);
  if (!path) return holder;  // an unsafe id loads nothing: that part stays empty
  ++loads_;
  std::weak_ptr<platform::Sprite> weak = holder;
  core::ResourceManager::loadTempRes(
      *path, core::TempResCallback::guarded(lifeToken(), [weak](const core::ResContent& c, const platform::Value&) {
        // The weak reference keeps a pending load from holding the picture alive; a holder that is
        // gone, disposed or already filled ignores the result.
        auto h = weak.lock();
        if (!h || h->isDisposed() || !c.picture || h->numChildren() > 0) return;
        // The texture takes its surface: the loaded picture stays the loader's.
        auto tex = platform::Texture::fromSurface(SDL_DuplicateSurface(c.picture.get()));
        if (tex) h->addChild(std::make_shared<platform::Image>(tex));
      }));
  return holder;
}

void DaZhaoEffect::play(const EffectRequest& request) {
  // Registered on the first play only, since pooled instances play many times; entries of dead
  // instances are swept out on the same occasion.
  if (!playedOnce_) {
    playedOnce_ = true;
    auto& v = made();
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& w) { return w.expired(); }), v.end());
    v.push_back(std::static_pointer_cast<DaZhaoEffect>(shared_from_this()));
  }
  request_ = request;
  playing_ = true;
  // Any camp other than 0 uses the second row, which keeps the index within the table.
  side_ = request.camp == 0 ? 0 : 1;
  const Side& s = kSides[side_];
  splash_ = picture(splashes_, request.heroId, "fight/skillnamebg/", ".jpg");
  name_ = picture(names_, request.skillId, "fight/skillname/", ".png");
  // These parts sit on the battle's layer and may have been disposed with it; dropping them here
  // lets the lines below build new ones.
  if (band_ && band_->isDisposed()) band_ = nullptr;
  if (top_ && top_->isDisposed()) top_ = nullptr;
  if (bottom_ && bottom_->isDisposed()) bottom_ = nullptr;
  if (!band_) {
    band_ = std::make_shared<platform::Quad>(640, 205, 0xFFFFFF);
    band_->setPosition(0, 300);
    band_->setTouchable(false);
  }
  // Without the texture the part stays null, is skipped when adding, and is tried again on the
  // next play.
  if (!top_)
    if (auto t = Fight::assetManager().getTexture("daozhaTop")) top_ = std::make_shared<platform::Image>(t);
  if (!bottom_)
    if (auto t = Fight::assetManager().getTexture("dazhaoBottom")) bottom_ = std::make_shared<platform::Image>(t);
  if (top_) top_->setPosition(-10, 288);
  if (bottom_) bottom_->setPosition(-10, 480);
  splash_->setPosition(s.splashStart, kSplashY);
  // leave fades the kept holders to 0, so a repeated id would start invisible without this.
  splash_->setAlpha(1);
  name_->setPosition(s.nameStart, kNameY);
  name_->setAlpha(1);
  // Hidden during the slide in; drift shows it.
  band_->setVisible(false);
  band_->setAlpha(0.7);
  // Without a parent nothing is added, but the phases still run, and end then skips the callback.
  if (auto& p = request_.parent) {
    for (const platform::DisplayObjectPtr& o :
         {platform::DisplayObjectPtr(splash_), platform::DisplayObjectPtr(name_), platform::DisplayObjectPtr(band_),
          platform::DisplayObjectPtr(top_), platform::DisplayObjectPtr(bottom_)})
      if (o) p->addChild(o);
  }
  // These lengths are placeholders, since each tween is reset with its real time before it is
  // added to the juggler.
  if (!splashTween_) splashTween_ = std::make_shared<platform::Tween>(0.1);
  if (!nameTween_) nameTween_ = std::make_shared<platform::Tween>(0.1);
  if (!bandTween_) bandTween_ = std::make_shared<platform::Tween>(0.3);
  moveX(splashTween_, splash_, s.splashEnter, 0.1);
  moveX(nameTween_, name_, s.nameEnter, 0.1);
  // Each phase starts at its fixed time from the start, so no step's rounding carries into the next.
  auto& j = platform::Juggler::main();
  j.delayedCall(platform::Callback<>::guarded(lifeToken(), [this] { drift(); }), 0.1);
  j.delayedCall(platform::Callback<>::guarded(lifeToken(), [this] { leave(); }), 1.1);
  // leave needs 0.1 of delay plus 0.15 of movement, so 1.1 + 0.25 gives 1.35; the remaining 0.2
  // seconds pass with the pictures gone before the callback.
  j.delayedCall(platform::Callback<>::guarded(lifeToken(), [this] { takeOff(); }), 1.35);
  // The clock's last call holds the effect while it plays; a clock that lets go of its calls
  // lets go of the effect too.
  j.delayedCall(platform::Callback<>::guarded(lifeToken(), [this, self = shared_from_this()] { end(); }), TOTAL_TIME);
}

void DaZhaoEffect::moveX(const std::shared_ptr<platform::Tween>& t, const platform::SpritePtr& s, double x,
                         double seconds, double delay, bool fade) {
  auto& j = platform::Juggler::main();
  // One tween serves all phases of a picture, so it comes off the juggler before it is given a new
  // target.
  j.remove(t.get());
  t->reset(seconds, platform::Transitions::EASE_IN);
  t->setDelay(delay);
  t->animate(s, &platform::DisplayObject::x, &platform::DisplayObject::setX, x);
  if (fade) t->animate(s, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0);
  j.add(t);
}

void DaZhaoEffect::drift() {
  const Side& s = kSides[side_];
  // Snaps to the planned position in case the slide in has not quite finished at this moment.
  splash_->setX(s.splashEnter);
  name_->setX(s.nameEnter);
  band_->setVisible(true);
  band_->setAlpha(0.7);
  moveX(splashTween_, splash_, s.splashDrift, 1);
  moveX(nameTween_, name_, s.nameDrift, 1);
  auto& j = platform::Juggler::main();
  j.remove(bandTween_.get());
  bandTween_->reset(0.3);
  bandTween_->animate(band_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0.9);
  // The same tween is set up again for the second half: 0.3 seconds up to alpha 0.9, then 0.7 down
  // to 0.2, together the one second of the drift.
  bandTween_->onComplete(platform::Callback<>::guarded(lifeToken(), [this] {
    bandTween_->reset(0.7);
    bandTween_->animate(band_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0.2);
  }));
  j.add(bandTween_);
}

void DaZhaoEffect::leave() {
  const Side& s = kSides[side_];
  splash_->setX(s.splashDrift);
  name_->setX(s.nameDrift);
  band_->setAlpha(0.2);
  moveX(splashTween_, splash_, s.splashLeave, 0.15, 0.1, true);
  moveX(nameTween_, name_, s.nameLeave, 0.15, 0.1, true);
}

// Takes the parts off without disposing them, because the next play uses them again.
void DaZhaoEffect::takeOff() {
  for (const platform::DisplayObjectPtr& o :
       {platform::DisplayObjectPtr(name_), platform::DisplayObjectPtr(splash_), platform::DisplayObjectPtr(band_),
        platform::DisplayObjectPtr(top_), platform::DisplayObjectPtr(bottom_)})
    if (o && !o->isDisposed()) o->removeFromParent();
}

void DaZhaoEffect::end() {
  playing_ = false;
  auto& j = platform::Juggler::main();
  for (auto* t : {splashTween_.get(), nameTween_.get(), bandTween_.get()}) j.remove(t);
  // Only while the battle is still shown: no attack starts on a closed battle.
  const bool shown = request_.parent && request_.parent->parent();
  // Taken out before the request is cleared, as both are still needed for the call below.
  auto callback = std::move(request_.callback);
  auto args = std::move(request_.callbackArgs);
  request_ = EffectRequest{};
  // Only these references are dropped; the maps still own the holders.
  splash_ = name_ = nullptr;
  auto self = weak_from_this().lock();
  if (shown) callback(args);
  // Pooled after the callback, so a cut-in started from it cannot be handed this instance while it
  // is ending. If the callback destroyed the instance, it stays out of the pool.
  if (!destroyed_) utils::ObjectPoolMgr::addObject<DaZhaoEffect>(self, OBJECTPOOL_GROUP);
}

void DaZhaoEffect::destroy() {
  auto keep = weak_from_this().lock();  // let go only when this call is over
  destroyed_ = true;
  playing_ = false;
  // The delayed phases and picture loads are tied to the life token, so they are cut off before
  // the objects they touch are released.
  endRegistrations();
  auto& j = platform::Juggler::main();
  for (auto& t : {splashTween_, nameTween_, bandTween_})
    if (t) j.remove(t.get());
  splashTween_ = nameTween_ = bandTween_ = nullptr;
  // The maps hold every picture this instance has shown, including the current splash and name, so
  // those two need no disposal of their own.
  for (auto* store : {&splashes_, &names_}) {
    for (auto& [id, pic] : *store) {
      pic->removeFromParent();
      pic->dispose();
    }
    store->clear();
  }
  for (platform::DisplayObjectPtr o : {platform::DisplayObjectPtr(band_), platform::DisplayObjectPtr(top_),
                                       platform::DisplayObjectPtr(bottom_)})
    if (o) {
      o->removeFromParent();
      o->dispose();
    }
  band_ = nullptr;
  top_ = bottom_ = nullptr;
  splash_ = name_ = nullptr;
  request_ = EffectRequest{};
}

}  // namespace modules::fight
