// The shop road by taps on the generated pack against the stand-in (scenario "mall"): home's shop
// button, the counting first tab, the black market, a purchase of three and the lower yb that the
// server's role push brings.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <tuple>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/home/Home.h"
#include "modules/mall/Mall.h"
#include "platform/value/Json.h"
#include "support/pack/ClientOnThePack.h"
#include "support/pack/PackLook.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

class MallOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  MallOnThePack() : ClientOnThePackTest("mall") {}
  void SetUp() override {
    modules::mall::MallUI::PAGE = 0;
    ClientOnThePackTest::SetUp();
  }
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.veils = std::move(veils);
    s.module = ModuleName::MALL;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    s.managers.push_back(&modules::mall::Mall::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }
  static modules::mall::MallUI* mall() {
    auto m = std::dynamic_pointer_cast<modules::mall::Mall>(ModuleManager::getModule(ModuleName::MALL, false));
    return m ? m->view().get() : nullptr;
  }
};

}  // namespace

TEST_F(MallOnThePack, BuyThreeByTaps) {
  loginByTaps();
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  ASSERT_TRUE(home && home->view());
  pumpFor(200);

  // 1. The shop button: the first tab with its counting label.
  tap(home->view()->control("mallBtn"));
  ASSERT_TRUE(becomesCurrent(ModuleName::MALL)) << current();
  ASSERT_TRUE(reach([] { return mall() && !mall()->rows().empty(); }));
  pumpFor(300);
  EXPECT_TRUE(step("mall_1_limited.png", {"reduce", "hide"}, {"1天 01:01:01"}, {mall()->_nav->buttons().at(2)}));

  // 2. The black market with its refresh time.
  tap(mall()->_nav->buttons().at(2));
  ASSERT_TRUE(reach([] { return modules::mall::MallUI::PAGE == 2; }));
  pumpFor(300);
  EXPECT_TRUE(step("mall_2_black.png", {"nextRefresh", "refreshBtn"}, {"21:00"}, {mall()->rows().at(1)->_choseBtn}));

  // 3. "购买" on the unlimited good at 500, plus twice, "确定": three bought.
  Value role = data::DataManager::getData("role_data");
  role.set("yb", "900");
  Value synced = Value::object({{"synData", Value::object({{"08002", role}})}});
  standin_->server().queueReply("06052", platform::json::stringify(synced));
  auto good = mall()->rows().at(1);
  ASSERT_EQ(good->_itemData.get("id").toText(), "32");
  // Enough yb for three (the role record is shared with the screen).
  data::DataManager::getData("role_data").set("yb", "1500");
  tap(good->_choseBtn);
  ASSERT_TRUE(reach([] { return mall()->_buyBox != nullptr; }));
  pumpFor(400);
  auto box = mall()->_buyBox;
  // The bulk-buy box: "max" stands on one line on its small button.
  ASSERT_TRUE(box->_maxBtn->_text);
  EXPECT_EQ(box->_maxBtn->_text->rendered().layout.lines.size(), 1u) << "the max caption wraps";
  EXPECT_TRUE(step("mall_2_buy_box.png", {"addBtn"}, {"max", "批量购买"},
                   {box->_minBtn, box->_reduceBtn, box->_addBtn, box->_maxBtn, box->_sureBtn, box->_closeBtn},
                   // The box takes the touches of the list under it until it closes.
                   {"BuyBox"}));
  // Each step button says what it does, at the button's size: with the box's own captions hidden,
  // the signed steps show a sign at least two fifths of the button wide (a plus as high), and the
  // ends ("1", "max") show no sign under their caption.
  {
    for (const auto& b : {box->_minBtn, box->_maxBtn})
      if (b->_text) b->_text->setVisible(false);
    render_->renderer().renderFrame(stage());
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(render_->renderer().readPixels(), SDL_FreeSurface);
    ASSERT_TRUE(shot);
    struct Sign {
      modules::common::KitButtonPtr button;
      int wide, high;  // the least size of the sign's white ink, in fifths of the button; 0: none
    };
    const Sign signs[] = {{box->_reduceBtn, 2, 0}, {box->_addBtn, 2, 2}, {box->_minBtn, 0, 0}, {box->_maxBtn, 0, 0}};
    for (const auto& s : signs) {
      const auto r = s.button->getBounds(&stage());
      const SDL_Rect area{int(r.x), int(r.y), int(r.width) + 1, int(r.height) + 1};
      const auto ink = testsupport::whiteInkIn(shot.get(), area);
      if (s.wide == 0) {
        EXPECT_EQ(ink.pixels, 0) << s.button->sname << " shows a sign under its caption";
        continue;
      }
      EXPECT_GE(ink.box.w * 5, area.w * s.wide) << s.button->sname << ": its sign is " << ink.box.w << " wide";
      EXPECT_GE(ink.box.h * 5, area.h * s.high) << s.button->sname << ": its sign is " << ink.box.h << " high";
    }
    for (const auto& b : {box->_minBtn, box->_maxBtn})
      if (b->_text) b->_text->setVisible(true);
  }
  // The count stands in the middle of its band whatever it reads, after every kind of step.
  const auto countCentred = [&](const char* after) {
    const auto middle = box->localToGlobal({modules::mall::BuyBox::PANEL_W / 2.0, 0});
    const auto r = box->_numText->getBounds(&stage());
    EXPECT_NEAR(r.x + r.width / 2, middle.x, 2) << "after " << after;
  };
  countCentred("opening");
  for (const auto& [b, after, shown] :
       {std::tuple{box->_maxBtn, "max", 3}, std::tuple{box->_minBtn, "1", 1}, std::tuple{box->_addBtn, "+", 2},
        std::tuple{box->_addBtn, "+", 3}}) {
    tap(b);
    pumpFor(400);
    EXPECT_EQ(box->_num, shown) << after;
    countCentred(after);
  }
  ASSERT_EQ(box->_num, 3);
  tap(box->_sureBtn);
  ASSERT_TRUE(reach([&] { return !standin_->server().log().requests("06052").empty(); }));
  const auto req = standin_->server().log().requests("06052").front().request;
  EXPECT_EQ(req.get("number").toInt(), 3);
  EXPECT_EQ(req.get("id").toText(), "32");
  EXPECT_FALSE(mall()->_buyBox);
  ASSERT_TRUE(reach([] { return data::DataManager::getData("role_data").get("yb").toInt() == 900; }));
  pumpFor(300);
  EXPECT_TRUE(step("mall_3_bought.png", {"nextRefresh"}, {"900"}));
}
