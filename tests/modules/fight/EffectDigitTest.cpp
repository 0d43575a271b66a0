/*
 * Checks the numbers and words that rise over fighters: the text made from an amount, the placing
 * of the glyphs, the timing, the sounds and the reuse of objects. An effect takes a display,
 * animates it in the layer, calls back and returns to its pool; number displays go back to a cache
 * kept by Effects. The speed FightData::FIGHT_ACCELERATE and the counters of displays and glyphs
 * made are shared by all tests. So the fixture sets the speed afresh, and counters are compared
 * with an earlier reading, not with fixed values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CustomAssetManager.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/DropBlood.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/effect/EventWord.h"
#include "modules/fight/model/FightData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/package/Package.h"
#include "platform/texture/Texture.h"
#include "support/audio/RecordingAudio.h"
#include "support/runtime/VirtualTime.h"
#include "utils/ObjectPoolMgr.h"

using namespace modules::fight;

namespace {

// The list of added names serves twice: TearDown removes those textures, and textOf uses it to
// turn a texture back into its character.
class Digits : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    audio = testsupport::RecordingAudio::install();
    core::SoundManager::getInstance().reset();
    core::ResourceManager::reset();
    // Builds a small package in memory that defines every sound name with three bytes of data, so
    // that a sound can be looked up without loading a file.
    platform::package::PackageWriter w("fight");
    for (auto name : core::SoundName::Definitions) w.definition(std::string(name), "sound", {1, 2, 3});
    core::ResourceManager::RES_DATA["Fight_1"].package = platform::package::Package::parse(w.write());
    core::ResourceManager::RES_TYPE["Fight_1"] = std::string(core::ResourceManager::PACKAGE_TYPE);
    // Empties the caches so that the first display of a test is not one left by an earlier test.
    Effects::clearAll();
    FightData::FIGHT_ACCELERATE = 0.3;
    layer = std::make_shared<platform::Sprite>();
    for (const char* prefix : {"hurtHp", "angerD", "addHp"})
      for (char c : std::string("xj0123456789")) add(std::string(prefix) + c, 40, 40);
    // Code 7 gets no texture here; the test of an unknown word relies on that.
    for (int w : {2, 3, 4, 5, 6, 81, 82, 83, 84}) add(EventDigital::textureOf(w), 80, 30);
  }
  void TearDown() override {
    for (const auto& n : added) Fight::assetManager().removeTexture(n);
    Effects::clearAll();
    core::SoundManager::getInstance().reset();
    core::ResourceManager::reset();
    platform::audio::AudioEngine::instance().setBackend(nullptr);
    VirtualTimeTest::TearDown();
  }
  void add(const std::string& name, int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 200);
    Fight::assetManager().addTexture(name, platform::Texture::fromPixels(w, h, px.data()));
    added.push_back(name);
  }
  // Type and amount choose the number shown; the word tests pass zeros and set the word
  // themselves.
  EffectRequest request(int type, double hurt) {
    EffectRequest r;
    r.type = type;
    r.hurt = hurt;
    r.startX = 200;
    r.startY = 500;
    r.parent = layer;
    r.callbackArgs = {platform::Value(7)};
    r.callback = platform::Callback<const platform::Args&>::anonymous([this](const platform::Args& a) {
      ++calls;
      lastArgs = a;
    });
    return r;
  }
  // Milliseconds until the callback, in 1 ms steps.
  double msUntilCallback(int before) {
    const double t0 = now();
    // Gives up after 3000 steps, so a callback that never comes ends as a failed check rather than
    // an endless loop.
    for (int i = 0; i < 3000 && calls == before; ++i) frame(1);
    return now() - t0;
  }
  // Reads the shown text back from the pictures: each glyph's texture is matched with the added
  // names that begin with the prefix, and what follows the prefix is the character. "hurtHpx"
  // gives "x".
  std::string textOf(const Digital& d, const std::string& prefix) {
    std::string s;
    for (const auto& g : d.glyphs())
      for (const auto& n : added)
        if (n.rfind(prefix, 0) == 0 && Fight::assetManager().getTexture(n) == g->texture()) s += n.substr(prefix.size());
    return s;
  }

  std::shared_ptr<testsupport::RecordingAudio> audio;
  platform::SpritePtr layer;
  std::vector<std::string> added;
  int calls = 0;
  platform::Args lastArgs;
};

// Only type 2 with an amount above zero starts with "j"; everything else starts with "x", zero
// included. The fraction is cut off, not rounded (12.9 gives 12), and an amount too large for an
// int stops at 2147483647. The lowest int still shows its full size, 2147483648, which does not
// fit an int itself.
TEST(DigitText, AmountsBecomeSignOrGainAndDigits) {
  struct Case {
    int type;
    double hurt;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{1, -120, "x120"},
                                        {1, 120, "x120"},
                                        {1, 12.9, "x12"},
                                        {3, 0.5, "x0"},
                                        {3, -40, "x40"},
                                        {2, 25, "j25"},
                                        {2, -25, "x25"},
                                        {2, 0, "x0"},
                                        {1, std::ldexp(1.0, 40), "x2147483647"},
                                        {1, -std::ldexp(1.0, 31), "x2147483648"},
                                        {2, -std::ldexp(1.0, 31), "x2147483648"}})
    EXPECT_EQ(DropBlood::textOf(c.type, c.hurt), c.text) << c.type << " " << c.hurt;
}

// The advance depends on the glyph and the kind of number, not on the texture, which is 40 wide
// for all of them. For damage, "x" takes 43, "1" 21, "2" 38 and "0" 31, which puts the glyphs at
// 0, 43, 64, 102 and 133.
TEST_F(Digits, GlyphsSitAtTheSumOfTheAdvancesBeforeThem) {
  struct Case {
    std::shared_ptr<Digital> d;
    std::string text;
    std::vector<double> xs;
  };
  for (Case& c : std::vector<Case>{{std::make_shared<HurtHpDigital>(), "x1205", {0, 43, 64, 102, 133}},
                                   {std::make_shared<AngerDigital>(), "j3947", {0, 36, 70, 103, 139}},
                                   {std::make_shared<AddHpDigital>(), "x1468", {0, 30, 50, 81, 109}}}) {
    c.d->setHp(c.text);
    ASSERT_EQ(c.d->glyphs().size(), c.xs.size()) << c.text;
    for (std::size_t i = 0; i < c.xs.size(); ++i) EXPECT_EQ(c.d->glyphs()[i]->x(), c.xs[i]) << c.text << " " << i;
  }
}

TEST_F(Digits, ReusedDisplayShowsOnlyTheNewGlyphsAndKeepsTheRestAsSpares) {
  HurtHpDigital d;
  d.setHp("x12345");
  // Six glyphs exist now. "x90" uses three and leaves three spare; "x111111" needs seven, so it
  // takes all the spares and makes just one more.
  const std::size_t made = Digital::imagesMade();
  d.setHp("x90");
  EXPECT_EQ(textOf(d, "hurtHp"), "x90");
  EXPECT_EQ(d.numChildren(), 3);
  EXPECT_EQ(d.spareCount(), 3u);
  EXPECT_EQ(d.glyphs()[1]->width(), 33) << "a spare takes the new glyph's advance";
  d.setHp("x111111");
  EXPECT_EQ(Digital::imagesMade(), made + 1);
  EXPECT_EQ(d.spareCount(), 0u);
}

// The time is 0.12 s plus 0.85 s times the speed value: 545 ms at 0.5 and 375 ms at 0.3. The value
// is changed right after play(), so an effect that read it again later would miss the expected
// time.
TEST_F(Digits, NumberRisesEightyAndLastsByTheSpeedReadAtItsStart) {
  for (double a : {0.5, 0.3}) {
    FightData::FIGHT_ACCELERATE = a;
    auto fx = std::static_pointer_cast<DropBlood>(Effects::createEffect(Effects::DROP_BLOOD));
    const int before = calls;
    fx->play(request(1, 120));
    auto d = fx->display();
    ASSERT_TRUE(d);
    const auto b = d->getBounds(d.get());
    // The number is centred on the requested x, with half its width rounded down.
    EXPECT_EQ(d->x(), 200 - std::floor(b.width / 2));
    const double y0 = d->y();
    EXPECT_EQ(d->alpha(), 0.5);
    EXPECT_EQ(d->parent(), layer.get());
    FightData::FIGHT_ACCELERATE = a == 0.5 ? 0.3 : 0.5;  // a change mid-flight does not retime it
    // y grows downwards, so the smallest y is the highest point of the rise. It is read before
    // each step, while the display is still in flight.
    double lowest = y0;
    const double t0 = now();
    for (int i = 0; i < 3000 && calls == before; ++i) {
      lowest = std::min(lowest, d->y());
      frame(1);
    }
    EXPECT_NEAR(now() - t0, 1000 * (0.12 + 0.85 * a), 5) << a;
    EXPECT_NEAR(y0 - lowest, 80, 1);
    EXPECT_FALSE(d->parent());
    ASSERT_EQ(lastArgs.size(), 1u);
    EXPECT_EQ(lastArgs[0].toInt(), 7);
    EXPECT_EQ(Effects::createEffect(Effects::DROP_BLOOD), fx) << "back in its pool";
    EXPECT_EQ(Effects::cache()["hurtHpDigital"].back(), d);
  }
}

// The second number starts while the first is still running, so neither the effect nor its display
// can be shared.
TEST_F(Digits, TwoNumbersOnOneFighterRiseInTwoDisplays) {
  auto a = std::static_pointer_cast<DropBlood>(Effects::createEffect(Effects::DROP_BLOOD));
  a->play(request(1, 10));
  auto b = std::static_pointer_cast<DropBlood>(Effects::createEffect(Effects::DROP_BLOOD));
  b->play(request(1, 20));
  EXPECT_NE(a, b);
  EXPECT_NE(a->display(), b->display());
  EXPECT_EQ(layer->numChildren(), 2);
  msUntilCallback(0);
  // The wait ends at the first callback; one more millisecond leaves room for the second number,
  // which started at the same moment.
  frame(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Effects::cache()["hurtHpDigital"].size(), 2u);
}

// A word lasts 0.97 s times the speed value: 485 ms at 0.5 and 291 ms at 0.3.
TEST_F(Digits, WordLastsByTheSpeedAndFlattensIntoAStreak) {
  for (double a : {0.5, 0.3}) {
    FightData::FIGHT_ACCELERATE = a;
    auto fx = std::static_pointer_cast<EventWord>(Effects::createEffect(Effects::EVENT_WORD));
    EffectRequest r = request(0, 0);
    r.word = 3;
    const int before = calls;
    fx->play(r);
    auto d = fx->display();
    // The word starts 50 above the requested y of 500 and turns about the middle of its picture,
    // which is 80 wide.
    EXPECT_EQ(d->y(), 450);
    EXPECT_EQ(d->pivotX(), 40);
    double sx = 0, sy = 0;
    const double t0 = now();
    for (int i = 0; i < 3000 && calls == before; ++i) {
      // Read before each step, so after the loop these hold the scale from just before the
      // callback: wide and flat, at full opacity.
      sx = d->scaleX();
      sy = d->scaleY();
      frame(1);
    }
    EXPECT_NEAR(now() - t0, 1000 * 0.97 * a, 5) << a;
    EXPECT_NEAR(sx, 1.7, 0.05);
    EXPECT_NEAR(sy, 0.2, 0.05);
    EXPECT_EQ(d->alpha(), 1);
  }
}

TEST_F(Digits, WordsPlayTheirSoundsAndAnUnknownCodeShowsAnEmptyDisplay) {
  struct Case {
    int word;
    const char* sound;  // null: none
    bool image;
  };
  for (const Case& c : std::vector<Case>{{2, "sound.fight.event.dodge", true},
                                         {4, "sound.fight.event.parry", true},
                                         {3, nullptr, true},
                                         {5, nullptr, true},
                                         {6, nullptr, true},
                                         {81, nullptr, true},
                                         {84, nullptr, true},
                                         {7, nullptr, false}}) {
    // The count of sounds started runs on through the cases, so each case looks only at its own
    // increase.
    const std::size_t started = audio->started();
    auto fx = std::static_pointer_cast<EventWord>(Effects::createEffect(Effects::EVENT_WORD));
    EffectRequest r = request(0, 0);
    r.word = c.word;
    const int before = calls;
    fx->play(r);
    EXPECT_EQ(fx->display()->numChildren(), c.image ? 1 : 0) << c.word;
    if (c.image)
      EXPECT_EQ(fx->display()->image()->texture(), Fight::assetManager().getTexture(EventDigital::textureOf(c.word)));
    EXPECT_EQ(audio->started(), started + (c.sound ? 1 : 0)) << c.word;
    if (c.sound) EXPECT_EQ(audio->last()->sound, c.sound);
    // The time is the same for every word, also for the empty display: a battle waiting for the
    // callback goes on even when there is nothing to show.
    EXPECT_NEAR(msUntilCallback(before), 291, 5) << c.word;
  }
}

// The first round fills the pools with what the round needs at once, including two damage numbers
// in flight together. The 60 frames, one second, let all of them finish and return, so the second
// round can run on reused objects alone.
TEST_F(Digits, ReplayingTheSameNumbersMakesNoNewDisplayOrGlyph) {
  auto round = [&] {
    for (auto [type, hurt] : std::vector<std::pair<int, double>>{{1, 1234}, {2, 25}, {3, 80}, {1, 5678}}) {
      Effects::createEffect(Effects::DROP_BLOOD)->play(request(type, hurt));
    }
    frames(60);
  };
  round();
  const std::size_t displays = DropBlood::displaysMade(), glyphs = Digital::imagesMade();
  const std::size_t pooled = utils::ObjectPoolMgr::poolOf<DropBlood>()->size();
  round();
  EXPECT_EQ(utils::ObjectPoolMgr::poolOf<DropBlood>()->size(), pooled) << "no new effect instance";
  EXPECT_EQ(DropBlood::displaysMade(), displays);
  EXPECT_EQ(Digital::imagesMade(), glyphs);
}

// clearAll only lets go of the cached displays and does not dispose of them; the reference held
// here keeps this one alive to show it.
TEST_F(Digits, ClearAllDropsTheDigitDisplays) {
  Effects::createEffect(Effects::DROP_BLOOD)->play(request(1, 5));
  frames(60);
  ASSERT_EQ(Effects::cache()["hurtHpDigital"].size(), 1u);
  auto d = Effects::cache()["hurtHpDigital"].back();
  Effects::clearAll();
  EXPECT_TRUE(Effects::cache().empty());
  EXPECT_FALSE(d->isDisposed());
}

}  // namespace
