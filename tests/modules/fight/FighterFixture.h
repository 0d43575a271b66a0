/*
 * Sets up a Fight module by hand, with four layers on an offscreen stage, and plays single cards
 * or whole waves on a virtual clock. Tests build records with vo(), put cards on the field with
 * card(), and feed them moves from action() and entry(). Effects are not drawn: each request is
 * recorded in played and its callback is run at once, or kept in held for the test to run later.
 * Much of the battle state is static or in singletons, so SetUp() resets it and TearDown() empties
 * it, which keeps one test's rows and rounds out of the next.
 */
#pragma once
// A battle module with its layers on the offscreen stage, plain-colour card textures in its store,
// move rows of the test's choosing and a recorder in place of the effect player.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "data/SkillDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/EffectCalls.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/Hero.h"
#include "modules/fight/objects/HeroLayer.h"
#include "platform/runtime/NativeStage.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"
#include "utils/ObjectPoolMgr.h"

namespace fighttest {

using namespace modules::fight;

// Keeps a copy of the whole request, so tests can check its position, its effect row and its
// callback after the call has returned.
struct PlayedEffect {
  int kind;
  EffectRequest req;
};

class FighterTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    render = std::make_unique<testsupport::RenderFixture>();
    core::Global::STAGE = &platform::NativeStage::instance();
    fight = std::make_shared<Fight>();
    fight->ectInLayer = std::make_shared<platform::Sprite>();
    fight->batchBottomLayer = std::make_shared<platform::Sprite>();
    fight->heroLayer = std::make_shared<HeroLayer>();
    fight->ectOutLayer = std::make_shared<platform::Sprite>();
    // The order of adding is the order of drawing: the halo's layer lies at the bottom and the
    // outer effects on top. The casts give the list a single element type.
    for (const platform::DisplayObjectPtr& l : {platform::DisplayObjectPtr(fight->ectInLayer),
                                                platform::DisplayObjectPtr(fight->batchBottomLayer),
                                                platform::DisplayObjectPtr(fight->heroLayer),
                                                platform::DisplayObjectPtr(fight->ectOutLayer)})
      render->stage().addChild(l);
    auto& store = Fight::assetManager();
    // The names are the keys the cards look up, and the colours differ by part so that pixel
    // probes can tell them apart.
    auto add = [&](const std::string& n, int w, int h, std::uint32_t c) {
      store.addTexture(n, testsupport::solidTexture(w, h, c));
    };
    add("heroAlphaBg", 92, 115, 0x000000);
    add("heroBg1", 92, 115, 0x404040);
    add("heroBg2", 226, 263, 0x404040);
    for (int c = 1; c <= 4; ++c) {
      add("heroBoxBg" + std::to_string(c), 92, 115, 0x202020);
      // Rank colours run from 0x10 to 0x40, far enough apart for a probe with tolerance 4.
      add("heroBox" + std::to_string(c), 92, 115, 0x10 * c);
    }
    add("heroBossBox", 218, 257, 0x808000);
    add("heroNameBg", 20, 90, 0x303030);
    add("heroHpBar", 116, 16, 0x101010);
    add("heroHpBossBar", 285, 42, 0x101010);
    add("heroHpBlock", 116, 9, 0xff0000);
    add("heroHpBossBlock", 285, 42, 0xff0000);
    add("buff1", 30, 30, 0x00ff00);
    add("buff2", 30, 30, 0x0000ff);
    for (int i = 1; i <= 8; ++i) add("angerEct_" + std::to_string(i), 142, 182, 0xffff00);
    // Slots 1 to 9 are the own side and 10 to 18 the enemy.
    for (int slot = 1; slot <= 18; ++slot) add("heroName" + std::to_string(slot), 20, 90, 0xffffff);
    add("heroImg7", 92, 115, 0x8080ff);
    add("heroImgB7", 218, 257, 0x8080ff);
    // Without holdEffects the callback runs inside the call, so an effect takes no time and
    // motions are timed by themselves. A request without a valid callback is just recorded.
    EffectCalls::setPlayer([this](int kind, const EffectRequest& req) {
      played.push_back({kind, req});
      if (!req.callback.valid()) return;
      if (holdEffects) {
        held.push_back(req);
      } else {
        req.callback(req.callbackArgs);
      }
    });
    // Static values: one test lowers the time factor to 0.3, and the record of big moves per round
    // would otherwise suppress a later test's cut-in.
    FightData::FIGHT_ACCELERATE = 0.5;
    for (auto& m : FightData::roundDazhao) m.clear();
    skill(1, 1, 0);
  }

  void TearDown() override {
    // The control loop is stopped and cleared while the cards and layers it works on still exist.
    if (Fight::fightCtrl) {
      Fight::fightCtrl->stop();
      Fight::fightCtrl->clear();
      Fight::fightCtrl.reset();
    }
    // The player captures this fixture, so it is removed before the fixture goes away.
    EffectCalls::setPlayer({});
    fight->heroLayer->destroy();
    fight.reset();
    data::SkillDB::getInstance().db.clear();
    FightModel::getInstance().reset();
    render.reset();
    VirtualTimeTest::TearDown();
  }

  // Writes the row straight into the shared table and replaces one with the same id. In these
  // tests atkType 1 is a near attack and 2 a far one.
  static void skill(int id, int atkType, int showSkillName, const std::string& atkEct = "") {
    auto vo = std::make_shared<data::SkillVo>();
    vo->id = id;
    vo->name = "skill" + std::to_string(id);
    vo->ico = std::to_string(id);
    vo->atkType = atkType;
    vo->showSkillName = showSkillName;
    vo->atkEctRes = atkEct;
    data::SkillDB::getInstance().db[id] = vo;
  }

  static HeroVoPtr vo(int slot, int hp = 10000, int maxHp = 10000, bool boss = false, int color = 1) {
    auto v = std::make_shared<HeroVo>();
    v->id = slot;
    v->formationId = slot;
    // The slot alone decides the side: 1 to 9 give camp 0, from 10 on camp 1.
    v->camp = slot >= 10 ? 1 : 0;
    v->hp = hp;
    v->maxHp = maxHp;
    v->isBoss = boss;
    v->color = color;
    // Three slots make a row, counted anew for each side: slot 5 gives 4 % 9 / 3 + 1 = 2, and slot
    // 14 gives 13 % 9 / 3 + 1 = 2.
    v->position = (slot - 1) % 9 / 3 + 1;
    v->res = platform::Value(7);
    v->name = "f" + std::to_string(slot);
    return v;
  }

  // A card on the field, face up and idle at its slot.
  std::shared_ptr<Hero> card(const HeroVoPtr& v, bool idle = true) {
    // May return a used card, and then reset() also sets the record's hp to its maximum. To start
    // a fighter wounded, call hurt() after this.
    auto c = utils::ObjectPoolMgr::getObject<Hero>();
    c->mId = v->id;
    c->heroVo = v;
    fight->heroLayer->add(c);
    if (c->isInit) {
      c->reset();
    } else {
      c->init();
    }
    // A reused card keeps its alpha and turn by design; the tests start from a plain card.
    c->setAlpha(1);
    c->setRotation(0);
    c->setScaleX(1);
    c->setSkewY(0);
    // The qualified calls set the card's own values through Sprite.
    c->Sprite::setScaleY(1);
    c->Sprite::setSkewX(0);
    // With idle false the card is left unplaced and without the idle status, for tests that play
    // the entry themselves.
    if (idle) {
      const auto p = FightData::lineupPos[static_cast<std::size_t>(v->formationId)];
      c->setPosition(p.x, p.y);
      c->_cardBg->setVisible(false);
      c->_batchSpr->setVisible(true);
      c->currStatus = FightData::STATUS_IDLE;
    }
    return c;
  }

  // Each defend triple is target slot, damage and hp left: {10, 100, 900} takes 100 from slot 10
  // and leaves it at 900. The two numbers are sent independently, so a test may choose a pair that
  // does not add up.
  static platform::Value action(int actor, int skillId, std::vector<std::array<int, 3>> defend, int rounds = 1,
                                int anger = 0, platform::Value buff = platform::Value::array()) {
    auto d = platform::Value::array();
    for (const auto& e : defend)
      d.push(platform::Value::object({{"defendHero", e[0]}, {"atkhp", e[1]}, {"curr_hp", e[2]}}));
    return platform::Value::object(
        {{"rounds", rounds},
         {"attack", platform::Value::object({{"attkHero", actor}, {"skill_id", skillId}, {"curr_anger", anger}})},
         {"defend", d},
         {"buff", buff}});
  }

  // With add 0 the entry is for show and changes no value.
  static platform::Value entry(int heroId, int cls, double val, int add = 1, int buffId = 1, int word = 0) {
    return platform::Value::object(
        {{"heroId", heroId}, {"class", cls}, {"val", val}, {"add", add}, {"buffId", buffId}, {"word", word}});
  }

  // Frames until pred holds; the virtual time it took, in seconds (-1 when it never did).
  double until(const std::function<bool()>& pred, int maxFrames = 2000) {
    const double t0 = now();
    // Frames of 1 ms give the result millisecond precision, and the default limit is two virtual
    // seconds. The condition is tested before each frame, so one that already holds gives 0;
    // callers check for failure with >= 0.
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return (now() - t0) / 1000.0;
      frame(1);
    }
    return -1;
  }

  int count(int kind) const {
    int n = 0;
    for (const auto& p : played) n += p.kind == kind;
    return n;
  }

  std::unique_ptr<testsupport::RenderFixture> render;
  std::shared_ptr<Fight> fight;
  std::vector<PlayedEffect> played;
  // Filled while holdEffects is set. Running these callbacks by hand lets a test choose the order
  // in which effects finish.
  std::vector<EffectRequest> held;
  bool holdEffects = false;
};

}  // namespace fighttest
