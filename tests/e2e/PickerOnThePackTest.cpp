// The comprehension page, its swap through the hero picker and the passive-skill wheel, by taps on
// the generated pack against the stand-in (scenario "mind_arts"): a raise answered with its pushes,
// two heroes chosen and swapped with the server's hero push, and one spin of the wheel opened over
// the role page from home.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/common/FristPayAlert.h"
#include "modules/drop/Drop.h"
#include "modules/hero/Hero.h"
#include "modules/heroList/HeroList.h"
#include "modules/heroMind/HeroMind.h"
#include "modules/home/Home.h"
#include "modules/mental/Mental.h"
#include "modules/role/Role.h"
#include "modules/start/Start.h"
#include "modules/swapMind/SwapMind.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(at * covered by image at (100, 270, 440, 60))~",
     R"~(The toast "转换成功" floats over the page for a moment after the swap, takes no touch and fades)~"},
    {R"~(mentalStudy at * covered by infobg)~",
     R"~(The wheel's turning picture is the backdrop of the wheel, and the skill's information box stands on its middle by design; the picture shows round the box)~"},
};


// Gives null while the module is absent or when it is of another type than T. The waits below
// therefore ask again on each poll instead of keeping the first answer.
template <class T>
std::shared_ptr<T> host(const char* name) {
  return std::dynamic_pointer_cast<T>(ModuleManager::getModule(name, false));
}

class PickerOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  PickerOnThePack() : ClientOnThePackTest("mind_arts") {}
  // Packs its arguments into one ScreenStep and runs the check with kScreenFaults allowed. The
  // module is the page underneath, shownToo the modules open over it, hidden those that must not
  // show. Before a tap, callers pass the control about to be tapped in uses.
  bool step(const std::string& png, const std::string& module, const std::vector<std::string>& shownToo,
            const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            const platform::assets::AssetManager* own = nullptr, const std::vector<std::string>& hidden = {},
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = module;
    s.shown = shownToo;
    s.hidden = hidden;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    // With own left null no manager is added, which suits a screen that has no pictures of its
    // own, such as the hero picker.
    if (own) s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  // The first object below `root` that is a T and on the stage.
  template <class T>
  static std::shared_ptr<T> find(const platform::DisplayObjectPtr& root) {
    // Depth first: the root itself is tried before its children, and children in index order, so
    // the match met first on that walk wins. A null root fails both casts and gives null.
    if (auto t = std::dynamic_pointer_cast<T>(root)) return t;
    if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(root))
      for (int i = 0; i < c->numChildren(); ++i)
        if (auto t = find<T>(c->getChildAt(i))) return t;
    return nullptr;
  }
  // Reads the log anew on each call, so it can be polled inside pumpUntil while a request is still
  // on its way.
  std::vector<standin::LogEntry> requests(const char* id) { return standin_->server().log().requests(id); }
};

}  // namespace

// One long road in which each part builds on the one before: the raise leaves the comprehension
// page open, the swap is entered from that page and returns to it, and the wheel starts from home
// once the page is destroyed. The data the client holds carries over too, so the order of the
// parts matters.
TEST_F(PickerOnThePack, ComprehensionSwapAndWheelByTaps) {
  loginByTaps();

  // 1. The comprehension page over home, as the Buddhist page's first tab enters it.
  ModuleManager::enterModule(ModuleName::HERO_MIND);
  // This first look may still be null. The wait below asks again until the host has a view and
  // reports itself shown.
  auto mindHost = host<modules::heroMind::HeroMind>(ModuleName::HERO_MIND);
  ASSERT_TRUE(pumpUntil([&] {
    mindHost = host<modules::heroMind::HeroMind>(ModuleName::HERO_MIND);
    return mindHost && mindHost->view() && mindHost->isShow();
  }));
  pumpFor(200);
  auto mind = mindHost->view();
  const auto& mindArt = modules::heroMind::HeroMind::assetManager();
  EXPECT_TRUE(step("picker_1_mind.png", ModuleName::HOME, {ModuleName::HERO_MIND},
                   {"hpPro", "ackPro", "defPro", "speedPro", "h101"}, {"领悟", "领 悟", "声望", "0级"}, &mindArt, {},
                   {mind->_studyBtn}));

  // 2. "领悟" on the main hero's first box, answered with the hero and role pushes.
  Value hero = data::DataManager::getHeroDataById(Value("9001")).clone();
  // The edit is made on a clone, so the hero the client holds stays at level 0 until the reply
  // arrives. Only hp_lv goes up, from 0 to 1, which is what the first box must then show as "1级".
  hero.set("lw", Value("lw_point:10;hp_lv:1;attk_lv:0;df_lv:0;agile_lv:0"));
  Value role = data::DataManager::getData("role_data").clone();
  role.set("curr_popularity", Value("40"));
  // The changed records travel inside the reply, under synData, keyed by the ids of the pushes
  // they stand for: "08003" holds a list of typed hero entries, "08002" the whole role record.
  const Value reply = Value::object(
      {{"data", true},
       {"synData", Value::object({{"08003", Value::array({Value::object({{"type", 2}, {"val", hero}})})},
                                  {"08002", role}})}});
  standin_->server().queueReply("03012", platform::json::stringify(reply));
  tap(mind->_studyBtn);
  ASSERT_TRUE(pumpUntil([&] { return mind->_boxes[0]->_levelText->text() == "1级"; }))
      << mind->_boxes[0]->_levelText->text();
  // One tap must send one request. Its attri of 1 belongs to the first box, the one whose level
  // was just awaited.
  ASSERT_EQ(requests("03012").size(), 1u);
  EXPECT_EQ(requests("03012")[0].request.get("attri").toInt(), 1);
  EXPECT_EQ(requests("03012")[0].request.get("hero_id").toText(), "9001");
  // The role half of the same reply: the popularity of 40 must have reached the page as well as
  // the hero's level.
  EXPECT_EQ(mind->_popularityText->text(), "40");
  pumpFor(200);
  EXPECT_TRUE(step("picker_2_raised.png", ModuleName::HOME, {ModuleName::HERO_MIND}, {"hpPro"}, {"1级", "40"}, &mindArt, {},
                   {mind->_swapBtn}));

  // 3. "转换": the swap screen, the comprehension page hidden under it.
  tap(mind->_swapBtn);
  auto swapHost = host<modules::swapMind::SwapMind>(ModuleName::SWAP_MIND);
  // The wait also covers the old page: its host stays alive but must stop showing. mindHost is
  // kept for that reason, and the same host is expected back after the swap closes.
  ASSERT_TRUE(pumpUntil([&] {
    swapHost = host<modules::swapMind::SwapMind>(ModuleName::SWAP_MIND);
    return swapHost && swapHost->view() && swapHost->isShow() && !mindHost->isShow();
  }));
  pumpFor(200);
  auto swap = swapHost->view();
  const auto& swapArt = modules::swapMind::SwapMind::assetManager();
  EXPECT_TRUE(step("picker_3_swap.png", ModuleName::HOME, {ModuleName::SWAP_MIND},
                   {"rightBg", "rightShadow", "leftPanel", "left_pos", "right_pos", "nameBg"},
                   {"领悟转换", "可以将任意两个侠客的领悟成果互换"}, &swapArt, {ModuleName::HERO_MIND},
                   {swap->_box1->_bg}));

  // Each slot through the picker; the row's "选择" is tapped.
  auto choose = [&](const std::shared_ptr<modules::swapMind::SwapMindChoseBox>& slot, const char* heroId,
                    const std::string& png) {
    // Opens the picker from the slot, finds the wanted hero's row, taps its button and checks that
    // the slot received that hero. The lambda returns nothing, as the ASSERT macros inside it
    // require.
    tap(slot->_bg);
    auto pickerHost = host<modules::heroList::HeroList>(ModuleName::HERO_LIST);
    ASSERT_TRUE(pumpUntil([&] {
      pickerHost = host<modules::heroList::HeroList>(ModuleName::HERO_LIST);
      return pickerHost && pickerHost->view() && pickerHost->isShow();
    }));
    pumpFor(200);
    modules::common::KitButtonPtr btn;
    // The row is found by hero id, not by position, so the order of the list does not matter. If
    // no row matches, btn stays null and the ASSERT below names the hero.
    for (const auto& r : pickerHost->view()->_rows)
      if (r->_heroData["id"].toText() == heroId) btn = r->_choseBtn;
    ASSERT_TRUE(btn) << heroId << " not offered";
    // An empty name leaves the screen check out. The second choice uses this, as the picker was
    // already checked during the first.
    if (!png.empty()) {
      EXPECT_TRUE(step(png, ModuleName::HOME, {ModuleName::SWAP_MIND, ModuleName::HERO_LIST},
                       {"choseBoxBg", "h104"}, {"侠客列表", "选 择"}, nullptr, {ModuleName::HERO_MIND}, {btn}));
    }
    tap(btn);
    // The picker must close by itself after a choice. Only then is the slot's hero read.
    ASSERT_TRUE(pumpUntil([] { return !ModuleManager::getModule(ModuleName::HERO_LIST, false); }));
    ASSERT_TRUE(slot->_heroData.isObject());
    EXPECT_EQ(slot->_heroData["id"].toText(), heroId);
  };
  choose(swap->_box1, "9002", "picker_4_list.png");
  choose(swap->_box2, "9003", "");
  EXPECT_TRUE(swap->touchable());
  // The starting amounts, 30 and 12, differ on purpose for this check: after the swap they must
  // have changed places.
  EXPECT_EQ(swap->_box1->_lwText->text(), "领悟:30");
  EXPECT_EQ(swap->_box2->_lwText->text(), "领悟:12");

  tap(swap->_swapBtn);
  // No reply is queued for 03013. The test waits only until the request is logged, so that it can
  // look at the state between the request and the push.
  ASSERT_TRUE(pumpUntil([&] { return requests("03013").size() == 1; }));
  const Value req = requests("03013")[0].request;
  // The request id is made of these two numbers: mod 3 and act 13 give 03013.
  EXPECT_EQ(req.get("mod").toInt(), 3);
  EXPECT_EQ(req.get("act").toInt(), 13);
  EXPECT_EQ(req.get("hero_id1").toText(), "9002");
  EXPECT_EQ(req.get("hero_id2").toText(), "9003");
  // Sending alone must not end the swap. The flag has to hold until the hero push below comes in.
  EXPECT_TRUE(swap->pending());
  // The server answers with the two heroes' comprehension exchanged.
  Value a = data::DataManager::getHeroDataById(Value("9002")).clone();
  Value b = data::DataManager::getHeroDataById(Value("9003")).clone();
  // Both values are taken before either hero is changed. Reading the first hero's after a.set
  // would hand the second hero its own value back.
  const Value lwA = a["lw"], lwB = b["lw"];
  a.set("lw", lwB);
  b.set("lw", lwA);
  const std::string pushBody = platform::json::stringify(
      Value::array({Value::object({{"type", 2}, {"val", a}}), Value::object({{"type", 2}, {"val", b}})}));
  // The push is sent by the test itself, and the wait on pending() depends on it, so a result of
  // zero ends the test here.
  ASSERT_GT(standin_->server().push("08003", pushBody), 0);
  ASSERT_TRUE(pumpUntil([&] { return !swap->pending(); }));
  // Box 1 still holds hero 9002 and box 2 hero 9003. Only the amounts moved: 30 became 12 and 12
  // became 30.
  EXPECT_EQ(swap->_box1->_lwText->text(), "领悟:12");
  EXPECT_EQ(swap->_box2->_lwText->text(), "领悟:30");
  pumpFor(300);
  // The message "转换成功" must still be up at this moment, so a longer pause before this check could
  // lose it. Its overlap with the page is the first entry in kScreenFaults.
  EXPECT_TRUE(step("picker_5_swapped.png", ModuleName::HOME, {ModuleName::SWAP_MIND}, {"rightBg", "h104", "h105"},
                   {"转换成功", "领悟:12", "领悟:30"}, &swapArt, {ModuleName::HERO_MIND}, {swap->_closeBtn}));

  // The swap's close button: the comprehension page again, usable.
  {
    // The press is given to the touch processor by hand: down at the button's centre in stage
    // coordinates, one frame, then up at the same point, so it counts as a tap and not a drag.
    const auto r = swap->_closeBtn->getBounds(&stage());
    stage().touches().began(r.x + r.width / 2, r.y + r.height / 2);
    frame();
    stage().touches().ended(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);
  }
  // Drops the test's own hold on the view, so that it does not keep the closed screen alive.
  swap.reset();
  ASSERT_TRUE(pumpUntil([] { return !ModuleManager::getModule(ModuleName::SWAP_MIND, false); }));
  // Showing again is not enough; the page must also take touches, or the player would be stuck on
  // it.
  ASSERT_TRUE(pumpUntil([&] { return mindHost->isShow() && mind->touchable(); }));
  mindHost->destroy();
  mind.reset();

  // 4. From home, the wheel over the role page for the main hero, and one comprehension.
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME));
  // The wheel is opened as a child of the role page, so from here the module underneath is HERO,
  // not HOME, and the role view keeps the child's name in _enterModName.
  modules::role::Role::openChild(ModuleName::MENTAL,
                                 Value::object({{"choseHero", data::DataManager::getMainHeroData()}}));
  auto wheelHost = host<modules::mental::Mental>(ModuleName::MENTAL);
  ASSERT_TRUE(pumpUntil([&] {
    wheelHost = host<modules::mental::Mental>(ModuleName::MENTAL);
    return wheelHost && wheelHost->view() && wheelHost->isShow();
  }));
  pumpFor(200);
  auto wheel = wheelHost->view();
  const auto& wheelArt = modules::mental::Mental::assetManager();
  EXPECT_EQ(modules::role::Role::roleView()->_enterModName, ModuleName::MENTAL);
  EXPECT_TRUE(step("picker_6_wheel.png", ModuleName::HERO, {ModuleName::MENTAL},
                   {"mentalStudy0", "infobg", "bsk201", "bsk202", "skillBorder2"}, {"招式", "元宝领悟", "更 换"},
                   &wheelArt, {}, {wheel->_upBtn, wheel->_changeBtn, wheel->_batchBox, wheel->_closeBtn}));

  // The reply carries eight comma-separated entries, the skill 202 and a tip line. The entries are
  // compared with the client's data after the spin, and the tip must appear in the last picture.
  standin_->server().queueReply("03004", R"({"data":{"result":true,"passive_skill_digestion":"201,202,-1,202,0,0,-1,0",
      "passive_skill":"202","position":2,"tipWords":[{"words":"领悟金钟罩"}]}})");
  // Remembers that a spin was seen. Once true it stays true, so a spin that is over by the next
  // poll still counts as started.
  bool spun = false;
  auto spinning = [&] { return spun = spun || wheel->_mentalArea->spinning(); };
  // The tap either starts the spin or brings up a question. The question is looked for only when
  // there is neither a spin nor a request, and confirming it then lets the comprehension go ahead.
  tap(wheel->_upBtn);
  // A paid comprehension asks once first.
  if (!spinning() && requests("03004").empty())
    if (auto ask = find<modules::common::FristPayAlert>(core::Layer3DManager::getInstance().alertLayer())) tap(ask->okBtn);
  ASSERT_TRUE(pumpUntil(spinning));
  // Still a single request, whether or not a confirmation came between the tap and the spin.
  ASSERT_EQ(requests("03004").size(), 1u);
  EXPECT_EQ(requests("03004")[0].request.get("act").toInt(), 4);
  EXPECT_EQ(requests("03004")[0].request.get("id").toText(), "9001");
  // The wheel must have stopped and the page must take touches again before the result is read.
  ASSERT_TRUE(pumpUntil([&] { return !wheel->_mentalArea->spinning() && wheel->touchable(); }));
  // Compared with the client's stored hero, not the view, to show that the reply reached the data
  // other screens read.
  EXPECT_EQ(data::DataManager::getHeroDataById(Value("9001"))["passive_skill_digestion"].toText(),
            "201,202,-1,202,0,0,-1,0");
  pumpFor(200);
  EXPECT_TRUE(step("picker_7_spun.png", ModuleName::HERO, {ModuleName::MENTAL}, {"infobg", "bsk202"},
                   {"招式", "领悟金钟罩"}, &wheelArt, {}, {wheel->_upBtn, wheel->_changeBtn, wheel->_closeBtn}));
}
