/*
 * Loads the word atlas, then keeps ten images moving, each through its own list of timed steps.
 * The constructor queues the files, and the finished load creates the images and tweens and starts
 * every cycle. From there the tweens drive themselves: each completed step starts the next, and
 * the last one restarts the cycle. Disposal raises a flag that late callbacks check before
 * touching anything.
 */
#include "modules/chuangdang/view/WordEffect.h"

#include "core/Config.h"
#include "platform/anim/Juggler.h"

namespace modules::chuangdang {

// Step values are targets, not offsets. The first word waits 0.3 s at y 130, then reaches y 120 at
// full alpha after 0.5 s. Every last step ends at alpha 0, so the jump back to the start is not
// seen.
const std::array<WordEffect::Word, 10>& WordEffect::table() {
  static const std::array<Word, 10> t = {{
      {1, 10, 130, 0.3, {{0.5, 120, 1}, {0.8, 100, 0.1}, {2, 60, 0.4}, {2, 10, 0}}},
      {1, 50, 80, 0.8, {{1.8, 30, 0.3}, {1.8, -20, 0}}},
      {1, 130, 130, 0.6, {{1.5, 110, 0.2}, {1.5, 90, 0.4}, {0.5, 80, 0.8}, {0.5, 70, 0.5}, {2.5, 10, 0}}},
      {1, 235, 120, 1, {{1.5, 90, 0.6}, {0.5, 80, 0.9}, {0.5, 70, 0.6}, {3.5, -20, 0}}},
      {0.7, 270, 130, 1.3, {{1.5, 125, 1}, {2.5, 100, 0}}},
      {1.2, 315, 160, 1.3, {{2, 140, 1}, {2.4, 100, 0}}},
      {1, 385, 140, 0.4, {{1.5, 100, 0.9}, {1.5, 60, 0}, {1.3, 25, 0.1}, {1.5, -15, 0.5}, {1.5, -55, 0}}},
      {1, 425, 130, 0.8, {{2, 80, 0.9}, {2, 20, 0}}},
      {1, 510, 60, 0.3, {{2, 30, 1}, {2, 0, 0}}},
      {1, 550, 150, 0.6, {{1.5, 110, 1}, {1.5, 70, 0}}},
  }};
  return t;
}

WordEffect::WordEffect() {
  setTouchable(false);
  assets_.enqueue(core::Config::RES_PATH + "chuangdang/eword.png");
  assets_.enqueue(core::Config::RES_PATH + "chuangdang/eword.xml");
  assets_.loadQueue([life = platform::Callback<>(this, &WordEffect::loaded)](double r) {
    if (r >= 1) life();
  });
}

WordEffect::~WordEffect() {
  for (auto& t : tweens)
    if (t) platform::Juggler::main().remove(t.get());
}

void WordEffect::loaded() {
  // Keeps a load that finishes after disposal, or a second completion report, from building the
  // words.
  if (released_ || running_) return;
  running_ = true;
  const auto& t = table();
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Picture names count from 1, table rows from 0.
    auto img = std::make_shared<platform::Image>(assets_.getTexture("eword" + std::to_string(i + 1)));
    img->readjustSize();
    img->setScale(t[i].scale);
    img->setAlpha(0);
    img->setTouchable(false);
    addChild(img);
    words[i] = img;
    tweens[i] = platform::Tween::create(1);
    startCycle(i);
  }
}

void WordEffect::startCycle(std::size_t i) {
  const Word& w = table()[i];
  words[i]->setPosition(w.x, w.y);
  words[i]->setAlpha(0);
  runStep(i, 0);
  // Set after runStep, because that call resets the tween; only the start of a cycle asks for a
  // delay.
  tweens[i]->setDelay(w.delay);
}

void WordEffect::runStep(std::size_t i, std::size_t step) {
  const Word& w = table()[i];
  const Step& s = w.steps[step];
  auto& tw = *tweens[i];
  tw.reset(s.seconds);
  tw.animate(words[i], &platform::DisplayObject::y, &platform::DisplayObject::setY, s.y)
      .animate(words[i], &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, s.alpha);
  tw.onComplete(platform::Callback<>::bound(this, "step" + std::to_string(i), [this, i, step] {
    if (released_) return;
    // With two steps, step 0 leads to step 1, and step 1 back to startCycle.
    if (step + 1 < table()[i].steps.size()) runStep(i, step + 1);
    else startCycle(i);
  }));
  platform::Juggler::main().add(tweens[i]);
}

void WordEffect::dispose() {
  released_ = true;
  for (auto& t : tweens)
    if (t) platform::Juggler::main().remove(t.get());
  for (auto& w : words)
    if (w) w->removeFromParent(true);
  words = {};
  tweens = {};
  // The atlas goes only after the tweens and the images that use it.
  assets_.purgeQueue();
  assets_.purge();
  running_ = false;
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
