#pragma once
// The big-move cut-in: the hero's splash and the move's name slide past each other under a white
// flash across the middle of the screen, then the attack follows. Runs on fixed times.
#include <map>
#include <memory>
#include <string>

#include "modules/fight/effect/Effects.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/signal/Callback.h"

namespace modules::fight {

class DaZhaoEffect : public Effects, public platform::HasLife {
 public:
  static constexpr double TOTAL_TIME = 1.55;

  void play(const EffectRequest& request) override;
  // Stops the tweens, releases every picture and forgets the request; never used again.
  void destroy();
  // Destroys every cut-in made so far, idle in the pool or still playing (the battle's exit).
  static void destroyAll();
  bool isDestroyed() const { return destroyed_; }

  // Holders of the splash and name pictures (filled when their loads arrive).
  const platform::SpritePtr& splash() const { return splash_; }
  const platform::SpritePtr& name() const { return name_; }
  const std::shared_ptr<platform::Quad>& band() const { return band_; }
  // Picture loads started by this instance.
  int loadsStarted() const { return loads_; }

 private:
  platform::SpritePtr picture(std::map<std::string, platform::SpritePtr>& store, const std::string& id,
                              std::string_view dir, std::string_view suffix);
  void drift();
  void leave();
  void takeOff();
  void end();
  void moveX(const std::shared_ptr<platform::Tween>& t, const platform::SpritePtr& s, double x,
             double seconds, double delay = 0, bool fade = false);

  EffectRequest request_;
  std::map<std::string, platform::SpritePtr> splashes_;
  std::map<std::string, platform::SpritePtr> names_;
  platform::SpritePtr splash_, name_;
  std::shared_ptr<platform::Quad> band_;
  std::shared_ptr<platform::Image> top_, bottom_;
  std::shared_ptr<platform::Tween> splashTween_, nameTween_, bandTween_;
  int side_ = 0;
  int loads_ = 0;
  bool playing_ = false;
  bool playedOnce_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::fight
