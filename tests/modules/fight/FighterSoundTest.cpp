// The attack and damage sounds of a fighter's moves, chosen by rows, through a recording audio backend.
#include <array>

#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "modules/fight/FighterFixture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/package/Package.h"
#include "support/audio/RecordingAudio.h"

namespace fighttest {
namespace {

using core::SoundName;

// Each case builds fighters with chosen slots and rows, runs one attack through play(), and
// compares the names heard with a row of kRows. The audio recorder is installed afresh for every
// test, while the sound and resource managers are shared singletons or statics, so they are reset
// on both sides of a test.
class FighterSoundTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    audio = testsupport::RecordingAudio::install();
    core::SoundManager::getInstance().reset();
    core::ResourceManager::reset();
    platform::package::PackageWriter w("fight");
    // Every sound name gets a definition in one package, so that silence in a case comes from the
    // choice of sound and not from a missing resource.
    for (auto name : SoundName::Definitions) w.definition(std::string(name), "sound", {1, 2, 3});
    core::ResourceManager::RES_DATA["Fight_1"].package = platform::package::Package::parse(w.write());
    core::ResourceManager::RES_TYPE["Fight_1"] = std::string(core::ResourceManager::PACKAGE_TYPE);
  }
  void TearDown() override {
    core::SoundManager::getInstance().reset();
    core::ResourceManager::reset();
    platform::audio::AudioEngine::instance().setBackend(nullptr);
    FighterTest::TearDown();
  }

  // Plays one attack to its end; the sounds it started, by name, in order of start.
  std::vector<std::string> play(const std::shared_ptr<Hero>& a, const platform::Value& act) {
    std::vector<std::string> heard;
    // The recorder counts from its installation, so the count before the attack marks where this
    // attack's sounds begin and earlier attacks in the same test are left out.
    const std::size_t before = audio->started();
    a->changeStatus({FightData::STATUS_ATTACK, act, 0, 0});
    // The attack is over when the attacker is idle again; a negative result from until() means
    // that never came about.
    EXPECT_GE(until([&] { return a->currStatus == FightData::STATUS_IDLE; }), 0);
    for (std::size_t i = before; i < audio->started(); ++i) heard.push_back(soundAt(i));
    return heard;
  }
  std::string soundAt(std::size_t i) {
    // The recorder keeps voices by id; ids rise with each start.
    std::vector<std::pair<platform::audio::Voice, std::string>> all;
    // Voices can only be asked for by name, so all names are gathered and sorted by id to recover
    // one order of starts across them. An index past the end gives an empty string, which matches
    // no expected name.
    for (auto name : SoundName::Definitions)
      for (auto* v : audio->voicesOf(std::string(name))) all.emplace_back(v->id, v->sound);
    std::sort(all.begin(), all.end());
    return i < all.size() ? all[i].second : "";
  }
  // Row and slot are set apart from each other, so a fighter in slot 1 can stand on row 4.
  HeroVoPtr at(int slot, int row) {
    auto v = vo(slot);
    v->position = row;
    return v;
  }

  std::shared_ptr<testsupport::RecordingAudio> audio;
};

struct RowCase {
  int row;
  std::string_view normal, skill, damage;  // empty: the row plays nothing
};

// Ordered by row from 1, so row r is found at index r - 1.
const std::array<RowCase, 4> kRows{{
    {1, SoundName::FightNormalFront, SoundName::FightSkillFront, SoundName::FightDamageFront},
    {2, SoundName::FightNormalMiddle, SoundName::FightSkillMiddle, SoundName::FightDamageMiddle},
    {3, SoundName::FightNormalBack, SoundName::FightSkillBack, SoundName::FightDamageBack},
    {4, {}, {}, {}},
}};

TEST_F(FighterSoundTest, NearAttackSoundByTheFirstTargetsRowDamageByTheAttackersRow) {
  skill(8, 1, 1);  // a named move: the skill set of attack sounds
  for (const RowCase& c : kRows) {
    for (int showName : {0, 1}) {
      // Attacker and targets on different rows, so the wrong chooser is seen.
      const int other = c.row == 1 ? 2 : 1;
      // For row 3 the attacker and second target stand on row 1: the attack sound must be the back
      // one and both damage sounds the front one. For row 4 the attacker is on row 4 too, so
      // nothing at all is expected.
      auto a = card(at(1, c.row == 4 ? 4 : other));
      auto t1 = card(at(10, c.row));
      auto t2 = card(at(11, other));
      const RowCase& atk = kRows[static_cast<std::size_t>(a->heroVo->position - 1)];
      const auto heard = play(a, action(1, showName ? 8 : 1, {{10, 100, 900}, {11, 100, 900}}));
      std::vector<std::string> want;
      const std::string_view attackSound = showName ? c.skill : c.normal;
      if (!attackSound.empty()) want.emplace_back(attackSound);
      // One damage sound for each of the two targets, after the single attack sound.
      if (!atk.damage.empty()) want.insert(want.end(), 2, std::string(atk.damage));
      EXPECT_EQ(heard, want) << "row " << c.row << " showSkillName " << showName;
      // The next pass puts new fighters into slots 1, 10 and 11, so the old ones leave the layer
      // first.
      for (const auto& h : {a, t1, t2}) {
        fight->heroLayer->remove(h);
        h->clear();
      }
    }
  }
}

TEST_F(FighterSoundTest, FarAttackSoundByTheLastTargetsRow) {
  skill(3, 2, 0);
  for (const RowCase& c : kRows) {
    auto a = card(at(1, 1));
    // The first target is kept off the tested row: row 3 puts it on 2, the others on 3. The
    // attacker stays on row 1, so two front damage sounds follow even when row 4 gives no attack
    // sound.
    auto t1 = card(at(10, c.row == 3 ? 2 : 3));
    auto t2 = card(at(11, c.row));
    const auto heard = play(a, action(1, 3, {{10, 100, 900}, {11, 100, 900}}));
    std::vector<std::string> want;
    if (!c.normal.empty()) want.emplace_back(c.normal);
    want.insert(want.end(), 2, std::string(SoundName::FightDamageFront));
    EXPECT_EQ(heard, want) << "row " << c.row;
    for (const auto& h : {a, t1, t2}) {
      fight->heroLayer->remove(h);
      h->clear();
    }
  }
}

TEST_F(FighterSoundTest, AnAttackerOnRowFourPlaysNoDamageSound) {
  auto a = card(at(1, 4));
  card(at(10, 4));
  EXPECT_TRUE(play(a, action(1, 1, {{10, 100, 900}})).empty());
  // Counts from the start of the test, so it also covers sounds started before the attack, which
  // play() leaves out.
  EXPECT_EQ(audio->started(), 0u);
}

}  // namespace
}  // namespace fighttest
