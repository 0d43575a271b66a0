/*
 * Plays the floor's short animations: pickups that swell, fly to a counter and vanish, gain labels
 * that rise and fade, and targets that pulse in a loop. Every effect but the grid-opening clip is
 * a list of Legs handed to runPath, which works out position, scale and alpha for a given time and
 * drives them from one tween. Start points come from offset, chosen by the style FubenModel holds.
 * What must wait for a landing, such as the silver label or the raised curr_vit, sits in the done
 * callback of the flight.
 */
#include "modules/fuben/FubenEffect.h"

#include <functional>
#include <stdexcept>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ItemBox.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace modules::fuben {

using platform::DisplayObject;
using platform::Value;

namespace {

// True only while getInstance runs its one construction; the public constructor throws whenever it
// is false.
bool g_constructing = false;

// One leg of a path: over `dur` seconds the given properties go linearly to their values.
struct Leg {
  // A property left empty keeps the value the leg before it ended with, so a leg with all four
  // empty is a pause.
  double dur;
  std::optional<double> x, y, scale, alpha;
};

// Takes the object off its parent and disposes it.
void drop(const std::weak_ptr<DisplayObject>& weak) {
  // Callers hold the object weakly, so a callback that comes after the object is gone does nothing
  // here.
  if (auto o = weak.lock()) {
    o->removeFromParent();
    o->dispose();
  }
}

// Runs the legs on the object as one tween (repeating forever when loop), bound to the object's
// life and targeting it, so removeTweens(object) ends it. With a guard, the object goes as soon as
// the guard is disposed. done runs once at the end.
void runPath(const platform::DisplayObjectPtr& obj, std::vector<Leg> legs, bool loop, std::function<void()> done = {},
             const std::shared_ptr<platform::DisplayObjectContainer>& guard = nullptr) {
  struct Start {
    double x, y, scale, alpha;
  };
  // The starting values are read once, at the call. Position, scale and alpha must therefore be
  // set before runPath, and a looping path begins each round from these same values.
  const Start s{obj->x(), obj->y(), obj->scaleX(), obj->alpha()};
  double total = 0;
  for (const auto& l : legs) total += l.dur;
  // The tween animates this plain number, the seconds elapsed, and not the object itself; one
  // tween can then cover legs that change different properties.
  auto phase = std::make_shared<double>(0);
  std::weak_ptr<DisplayObject> weak = obj;
  std::weak_ptr<platform::DisplayObjectContainer> wg = guard;
  // Kept apart from the weak pointer, because an expired guard and a guard never given both lock
  // to null.
  const bool guarded = guard != nullptr;
  auto apply = [weak, legs, s, wg, guarded](double t) {
    auto o = weak.lock();
    if (!o) return;
    if (guarded) {
      auto g = wg.lock();
      if (!g || g->isDisposed()) {
        // Needed for objects that do not hang under the guard, such as the stamina icon of
        // tiliFly: disposing the container would not reach them.
        drop(weak);
        return;
      }
    }
    Start from = s;
    // Walks the legs, taking each finished one off t and using its end as the next start. With the
    // coin's legs of 0.3 s to 1.3 and 0.2 s to 1.8, t = 0.45 leaves 0.15 in the second leg, so k
    // is 0.75 and the scale 1.675.
    for (const auto& l : legs) {
      Start to{l.x.value_or(from.x), l.y.value_or(from.y), l.scale.value_or(from.scale), l.alpha.value_or(from.alpha)};
      // The last leg also takes a t beyond its length, from overshoot or rounding, so the path
      // ends exactly on its final values.
      if (t <= l.dur || &l == &legs.back()) {
        // A leg of zero length counts as complete, which avoids the division and makes it a jump
        // to its end values.
        const double k = l.dur > 0 ? std::min(1.0, std::max(0.0, t / l.dur)) : 1.0;
        o->setX(from.x + (to.x - from.x) * k);
        o->setY(from.y + (to.y - from.y) * k);
        o->setScale(from.scale + (to.scale - from.scale) * k);
        o->setAlpha(from.alpha + (to.alpha - from.alpha) * k);
        return;
      }
      t -= l.dur;
      from = to;
    }
  };
  auto tween = platform::Tween::create(total);
  tween->animate([phase] { return *phase; },
                 [phase, apply](double v) {
                   *phase = v;
                   apply(v);
                 },
                 total);
  // The target is a raw pointer used to find the tween again; the weak life binding is what keeps
  // the tween from outliving the object or holding it alive.
  tween->setTarget(obj.get());
  tween->bindLife(std::weak_ptr<const void>(obj));
  if (loop) tween->setRepeatCount(0);
  if (done) tween->onComplete(platform::Callback<>::anonymous([done] { done(); }));
  platform::Juggler::main().add(tween);
}

// The result can be null when the store lacks the name, so the helpers below test it before
// building an image.
platform::TexturePtr tex(const std::string& name) { return Fuben::assetManager().getTexture(name); }

void playSound(std::string_view name) {
  core::SoundManager::getInstance().playByName(std::string(name), 1, core::SoundName::SoundVolume);
}

// The image centred on its pivot, at (x, y).
platform::ImagePtr centred(const std::string& name, double x, double y) {
  // A missing texture gives a null image, and the flights stop there. The central pivot makes
  // later scaling swell the picture in place instead of growing it from its top left corner.
  auto t = tex(name);
  if (!t) return nullptr;
  auto img = std::make_shared<platform::Image>(t);
  img->setPivotX(t->width() / 2);
  img->setPivotY(t->height() / 2);
  img->setPosition(x, y);
  img->setTouchable(false);
  return img;
}

// "+" and the value beside the picture, in an untouchable group.
std::shared_ptr<platform::Sprite> gainGroup(const Value& value, const std::string& icon, double iconScale) {
  auto g = std::make_shared<platform::Sprite>();
  g->setTouchable(false);
  auto label = utils::Utils::createLabelBy3D(0, 0, 24, 0xFFF066);
  // The text has to be set before the icon is placed, since the icon's x is the label's width plus
  // a gap of 4. Without the icon's texture the group holds the label alone.
  label->setText("+" + value.toText());
  g->addChild(label);
  if (auto t = tex(icon)) {
    auto img = std::make_shared<platform::Image>(t);
    img->setScale(iconScale);
    img->setPosition(label->width() + 4, 0);
    g->addChild(img);
  }
  return g;
}

// Rises 30 px in 0.4 s, then 60 px more in 0.3 s while fading out, and goes.
void rise(const std::shared_ptr<platform::Sprite>& g, const std::shared_ptr<platform::DisplayObjectContainer>& container) {
  // Both targets are absolute and measured from this one reading: a group at y = 100 goes to 70
  // and then to 10.
  const double y = g->y();
  std::weak_ptr<DisplayObject> weak = g;
  runPath(g, {{0.4, std::nullopt, y - 30, std::nullopt, std::nullopt}, {0.3, std::nullopt, y - 90, std::nullopt, 0.0}},
          false, [weak] { drop(weak); }, container);
}

// Returns a reference to the argument or to a static string, so the result may be used only while
// the argument lives.
const std::string& styleOr1(const std::string& s) {
  static const std::string one = "1";
  return s == "2" || s == "3" ? s : one;
}

}  // namespace

// Only style "3" has numbers of its own; "1" and "2" share the others, and SilverLabel and
// TiliPulse are the same for all styles. For Exp, style "3" gives (10, 5) and style "2" gives (30,
// 20).
FubenEffect::Offset FubenEffect::offset(Table table, const std::string& styleName) {
  const std::string& s = styleOr1(styleName);
  const bool three = s == "3";
  switch (table) {
    case Table::Exp: return three ? Offset{10, 5} : Offset{30, 20};
    case Table::SilverStart: return three ? Offset{55, 260} : Offset{85, 280};
    case Table::SilverLabel: return {47, 106};
    case Table::BoxStart: return three ? Offset{75, 280} : Offset{85, 280};
    case Table::TiliStart: return three ? Offset{65, 277} : Offset{85, 280};
    case Table::TiliPulse: return {61, 52};
  }
  return {0, 0};
}

FubenEffect& FubenEffect::getInstance() {
  // The static initialiser runs once, and the flag is up just around the construction. The
  // instance is never deleted, so callbacks can still reach it late in the process.
  static FubenEffect* instance = [] {
    g_constructing = true;
    auto* e = new FubenEffect();
    g_constructing = false;
    return e;
  }();
  return *instance;
}

FubenEffect::FubenEffect() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

// This is the style that FubenModel::parseGrid last took from a configured node, so it has to be
// parsed before effects are placed on that floor.
std::string FubenEffect::style() { return FubenModel::getInstance().npcNodeBg; }

void FubenEffect::playExp(const Container& container, double x, double y, const Value& value) {
  if (!container) return;
  auto g = gainGroup(value, "exp", 1.1);
  const auto o = offset(Table::Exp, style());
  g->setPosition(x + o.x, y + o.y);
  container->addChild(g);
  rise(g, container);
}

void FubenEffect::openGridEct(const Container& container, double x, double y) {
  if (!container) return;
  auto frames = Fuben::assetManager().getTextures("opengrid_");
  if (frames.empty()) return;
  // At 12 frames a second, a set of six frames plays for half a second; that length also becomes
  // the tween's.
  auto clip = std::make_shared<platform::MovieClip>(frames, 12);
  clip->setLoop(false);
  clip->setTouchable(false);
  clip->setPosition(x - 20, y - 25);
  container->addChild(clip);
  // The clip runs on a path of its own length, so it goes with the same life rule as the others.
  const double len = clip->totalTime();
  std::weak_ptr<DisplayObject> weak = clip;
  std::weak_ptr<platform::MovieClip> wclip = clip;
  auto tween = platform::Tween::create(len);
  auto phase = std::make_shared<double>(0);
  tween->animate([phase] { return *phase; },
                 [phase, wclip](double v) {
                   // advanceTime takes a step, while the tween reports total time, so the
                   // difference is passed on: going from 0.20 to 0.25 advances the clip by 0.05.
                   const double step = v - *phase;
                   *phase = v;
                   if (auto c = wclip.lock()) c->advanceTime(step);
                 },
                 len);
  tween->setTarget(clip.get());
  tween->bindLife(std::weak_ptr<const void>(clip));
  tween->onComplete(platform::Callback<>::anonymous([weak] { drop(weak); }));
  platform::Juggler::main().add(tween);
}

void FubenEffect::silverFly(const Container& container, const Object& cell, const Value& value) {
  if (!container || !cell) return;
  playSound(core::SoundName::BoxPickMoney);
  const auto o = offset(Table::SilverStart, style());
  auto coin = centred("moneyIco", cell->x() + o.x, cell->y() + o.y);
  if (!coin) return;
  container->addChild(coin);
  // The callback holds coin and container weakly, so a flight does not keep a closed view alive.
  std::weak_ptr<DisplayObject> weak = coin;
  std::weak_ptr<platform::DisplayObjectContainer> wc = container;
  // The coin swells for 0.5 s, settles in 0.15 s, crosses to the counter in 0.1 s and shrinks
  // there in 0.3 s, 1.05 s in all. The gain label starts only after that.
  runPath(coin,
          {{0.3, std::nullopt, std::nullopt, 1.3, std::nullopt},
           {0.2, std::nullopt, std::nullopt, 1.8, std::nullopt},
           {0.15, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.1, SILVER_X, SILVER_Y, std::nullopt, std::nullopt},
           {0.3, std::nullopt, std::nullopt, 0.5, std::nullopt}},
          false,
          [weak, wc, value] {
            drop(weak);
            auto c = wc.lock();
            if (c && !c->isDisposed()) FubenEffect::getInstance().playSilver(c, value);
          },
          container);
}

void FubenEffect::playSilver(const Container& container, const Value& value) {
  if (!container) return;
  // Sent before the label is built, so the counter is told at the moment the "+" text appears. The
  // label stands at a fixed place in the container, not at the cell.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_UPDATE_PICK_PROPS, "silver");
  auto g = gainGroup(value, "moneyIco", 0.8);
  const auto o = offset(Table::SilverLabel, style());
  g->setPosition(o.x, o.y);
  container->addChild(g);
  rise(g, container);
}

void FubenEffect::boxFly(const Container& container, const Object& cell, const Value& item) {
  if (!container || !cell) return;
  playSound(core::SoundName::BoxPickProps);
  // Counted at take-off, while the "box" message goes out on landing; a listener that reads
  // boxNums then finds this box already included.
  FubenModel::getInstance().boxNums += 1;
  const Value row = data::DataManager::getConfigDataById("base_item", item["id"]);
  // An id without a configuration row still gets a box, built from an empty record.
  auto box = std::make_shared<common::ItemBox>(row.isObject() ? row : Value::object(), false, false, false);
  box->setTouchable(false);
  // The bounds are taken in the box's own space, as a pivot must be, and need not begin at 0: with
  // x = -10 and width 80 the pivot is 30.
  const auto b = box->getBounds(box.get());
  box->setPivotX(b.x + b.width / 2);
  box->setPivotY(b.y + b.height / 2);
  const auto o = offset(Table::BoxStart, style());
  box->setPosition(cell->x() + o.x, cell->y() + o.y);
  box->setScale(0.7);
  container->addChild(box);
  std::weak_ptr<DisplayObject> weak = box;
  runPath(box,
          {{0.3, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.2, std::nullopt, std::nullopt, 1.5, std::nullopt},
           {0.15, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.1, BOX_X, BOX_Y, std::nullopt, std::nullopt},
           {0.3, std::nullopt, std::nullopt, 0.5, std::nullopt}},
          false,
          [weak] {
            drop(weak);
            core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_UPDATE_PICK_PROPS, "box");
          },
          container);
}

void FubenEffect::tiliJump(const Container&, const Object& image) {
  if (!image) return;
  const auto b = image->getBounds(image.get());
  image->setPivotX(b.x + b.width / 2);
  image->setPivotY(b.y + b.height / 2);
  const auto o = offset(Table::TiliPulse, style());
  // The style offset makes up for the pivot moved to the centre. It is added to the current
  // position, so a second call on the same image shifts it again.
  image->setPosition(image->x() + o.x, image->y() + o.y);
  // Two beats in 0.6 s, then an empty leg of 2 s as a rest: the cycle repeats every 2.6 s until
  // the image's tweens are removed.
  runPath(image,
          {{0.2, std::nullopt, std::nullopt, 1.15, std::nullopt},
           {0.1, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.2, std::nullopt, std::nullopt, 1.1, std::nullopt},
           {0.1, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {2.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
          true);
}

void FubenEffect::tiliFly(const Container& container, const Object& cell, const Value& value) {
  if (!container || !cell) return;
  playSound(core::SoundName::BoxEatTili);
  const auto o = offset(Table::TiliStart, style());
  auto icon = centred("tili", cell->x() + o.x, cell->y() + o.y);
  if (!icon) return;
  icon->setScale(0.7);
  // Over every layer, so it crosses the bottom HUD.
  auto& layers = core::Layer3DManager::getInstance();
  auto* root = layers.sceneLayer ? layers.sceneLayer->parent() : nullptr;
  if (root) {
    // A parent is a container, so the cast holds; the raw pointer is turned into a shared one for
    // the call. The icon now lives outside the given container, which is still passed to runPath
    // as guard.
    std::static_pointer_cast<platform::DisplayObjectContainer>(root->shared_from_this())->addChild(icon);
  } else {
    container->addChild(icon);
  }
  std::weak_ptr<DisplayObject> weak = icon;
  std::weak_ptr<platform::DisplayObjectContainer> wc = container;
  const int amount = value.toInt();
  runPath(icon,
          {{0.3, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.2, std::nullopt, std::nullopt, 1.5, std::nullopt},
           {0.15, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.1, TILI_X, TILI_Y, std::nullopt, std::nullopt},
           {0.3, std::nullopt, std::nullopt, 0.5, std::nullopt}},
          false,
          [weak, wc, amount] {
            drop(weak);
            auto c = wc.lock();
            // A floor closed during the flight ends the matter here: neither the role data nor its
            // listeners are touched.
            if (!c || c->isDisposed()) return;
            const Value role = data::DataManager::getData("role_data");
            if (!role.isObject()) return;
            // The new value is stored before the message, so listeners receive the raised total:
            // 50 with an amount of 10 arrives as 60.
            role.set("curr_vit", role["curr_vit"].toInt() + amount);
            core::MessageManager::dispatch("08002", role);
          },
          container);
}

void FubenEffect::perfectBoxJump(const Container&, const Object& target) {
  if (!target) return;
  // The pivot is left as the caller set it, so the target swells around that point. One cycle
  // lasts 1.1 s, of which the last 0.5 s is rest.
  runPath(target,
          {{0.2, std::nullopt, std::nullopt, 1.3, std::nullopt},
           {0.1, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.2, std::nullopt, std::nullopt, 1.2, std::nullopt},
           {0.1, std::nullopt, std::nullopt, 1.0, std::nullopt},
           {0.5, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
          true);
}

void FubenEffect::wineAlpha(const Container&, const Object& image) {
  if (!image) return;
  const auto b = image->getBounds(image.get());
  image->setPivotX(b.x + b.width / 2);
  image->setPivotY(b.y + b.height / 2);
  // Offsets the move of the pivot to the centre, with one pair of numbers for every style; as in
  // tiliJump, each call adds it again.
  image->setPosition(image->x() + 51, image->y() + 47);
  // Each round restarts from the alpha the image had at the call, so the blink is seamless for an
  // image that starts at 1.0.
  runPath(image, {{0.3, std::nullopt, std::nullopt, std::nullopt, 0.3}, {0.3, std::nullopt, std::nullopt, std::nullopt, 1.0}},
          true);
}

void FubenEffect::unknownJump(const Container&, const Object& image) {
  if (!image) return;
  const double y = image->y();
  // The second leg returns to the y read above, so the loop does not drift: from 200 it goes to
  // 180 and back.
  runPath(image, {{0.7, std::nullopt, y - 20, std::nullopt, std::nullopt}, {0.7, std::nullopt, y, std::nullopt, std::nullopt}},
          true);
}

}  // namespace modules::fuben
