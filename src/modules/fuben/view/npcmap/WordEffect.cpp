/*
 * Moves the words along fixed paths from a table, with one repeating tween per picture on the main
 * juggler. The constructor starts loading the atlas, and the end of that load picks a set and
 * calls start(). Tweens belong to the juggler and not to this container, so both start() and
 * dispose() must remove them for the old pictures.
 */
#include "modules/fuben/view/npcmap/WordEffect.h"

#include <cmath>

#include "core/Config.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "utils/Utils.h"

namespace modules::fuben {

namespace {

// One leg of a path: the height and alpha reached at its end, and how long it takes. Its starting
// values are the end of the leg before, or the word's own y and alpha 0.
struct Seg {
  double y, seconds, alpha;
};
struct Word {
  double x, y, delay;
  std::vector<Seg> segs;
};

const std::vector<Word>& table(int set) {
  static const std::vector<Word> one = {
      {10, 130, 0.3, {{120, 0.5, 0.7}, {100, 0.8, 0.1}, {60, 2, 0.3}, {10, 2, 0}}},
      {50, 80, 0.8, {{30, 1.8, 0.3}, {-20, 1.8, 0}}},
      {90, 130, 0.6, {{110, 1.5, 0.2}, {90, 1.5, 0.4}, {80, 0.5, 0.65}, {70, 0.5, 0.4}, {10, 2.5, 0}}},
      {130, 120, 1, {{90, 1.5, 0.5}, {80, 0.5, 0.7}, {70, 0.5, 0.5}, {-20, 3.5, 0}}},
  };
  static const std::vector<Word> two = {
      {10, 130, 1.3, {{125, 1.5, 0.7}, {100, 2.5, 0}}},
      {50, 80, 1.3, {{70, 2, 0.55}, {20, 2.4, 0}}},
      {90, 140, 0.4, {{100, 1.5, 0.6}, {60, 1.5, 0}, {25, 1.3, 0.1}, {-15, 1.5, 0.4}, {-55, 1.5, 0}}},
      {130, 130, 0.8, {{80, 2, 0.55}, {20, 2, 0}}},
  };
  return set == 2 ? two : one;
}

// One endless cycle: at the start at alpha 0, the delay, then the segments.
void cycle(const platform::ImagePtr& img, const Word& w) {
  double total = w.delay;
  for (const auto& s : w.segs) total += s.seconds;
  auto phase = std::make_shared<double>(0);
  std::weak_ptr<platform::Image> weak = img;
  auto tween = platform::Tween::create(total);
  // The value runs from 0 to the total length and is read as seconds into the cycle. For the
  // second word of set one (y 80, delay 0.8, first leg to 30 and alpha 0.3 in 1.8 s), 1.7 leaves
  // 0.9 after the delay, so k is 0.5, y is 55 and alpha 0.15.
  tween->animate([phase] { return *phase; },
                 [phase, weak, w](double t) {
                   *phase = t;
                   // The tween holds the picture weakly, so it does not keep a removed word alive.
                   auto o = weak.lock();
                   if (!o) return;
                   double y = w.y, a = 0;
                   t -= w.delay;
                   if (t > 0) {
                     for (const auto& s : w.segs) {
                       if (t <= s.seconds) {
                         const double k = s.seconds > 0 ? t / s.seconds : 1;
                         y += (s.y - y) * k;
                         a += (s.alpha - a) * k;
                         t = -1;
                         break;
                       }
                       t -= s.seconds;
                       y = s.y;
                       a = s.alpha;
                     }
                   }
                   o->setY(y);
                   o->setAlpha(a);
                 },
                 total);
  tween->setTarget(img.get());
  tween->bindLife(std::weak_ptr<const void>(img));
  tween->setRepeatCount(0);
  platform::Juggler::main().add(tween);
}

}  // namespace

WordEffect::WordEffect() {
  setName("wordEffect");
  setTouchable(false);
  setX(350);
  assets_ = std::make_unique<platform::assets::AssetManager>();
  assets_->enqueue(core::Config::RES_PATH + "fuben/eword.png");
  assets_->enqueue(core::Config::RES_PATH + "fuben/eword.xml");
  assets_->loadQueue([cb = platform::Callback<double>(this, &WordEffect::onLoaded)](double r) { cb(r); });
}

WordEffect::~WordEffect() = default;

void WordEffect::onLoaded(double ratio) {
  if (ratio < 1) return;
  start(static_cast<int>(std::lround(utils::Utils::randRange(1, 2))));
}

void WordEffect::start(int set) {
  for (auto& w : words_) {
    platform::Juggler::main().removeTweens(w.get());
    w->removeFromParent();
  }
  words_.clear();
  // Any number other than 2 selects set one, so table() and the picture numbers below agree.
  set_ = set == 2 ? 2 : 1;
  setY(set_ == 1 ? 10 : -10);
  const auto& t = table(set_);
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Set one uses eword1 to eword4 and set two eword5 to eword8: index 0 of set two gives 0 + 1 +
    // 4 = 5. A missing picture is skipped, so words_ can be shorter than the table.
    auto tex = assets_ ? assets_->getTexture("eword" + std::to_string(i + 1 + (set_ == 2 ? 4 : 0))) : nullptr;
    if (!tex) continue;
    auto img = std::make_shared<platform::Image>(tex);
    img->setTouchable(false);
    if (set_ == 2 && i == 0) img->setScale(0.85);
    if (set_ == 2 && i == 1) img->setScale(1.1);
    img->setPosition(t[i].x, t[i].y);
    img->setAlpha(0);
    addChild(img);
    words_.push_back(img);
    cycle(img, t[i]);
  }
}

void WordEffect::dispose() {
  for (auto& w : words_) platform::Juggler::main().removeTweens(w.get());
  words_.clear();
  platform::Sprite::dispose();
  // The atlas is purged after the pictures that draw from it are gone.
  if (assets_) assets_->purge();
  assets_.reset();
}

}  // namespace modules::fuben
