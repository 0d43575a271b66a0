// Every widget built with fixed data, drawn offscreen through the real renderer and written as a
// PNG; every character of every text must be provided by its face, and every text's box must
// hold foreground pixels (the frame with the text differs from the frame without it).
#include <gtest/gtest.h>

#include <functional>

#include "Kit1Fixture.h"
#include "core/Config.h"
#include "modules/common/AddSign.h"
#include "modules/common/Alert.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/CloudEffect.h"
#include "modules/common/CommonBg.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/GameInput.h"
#include "modules/common/GameText.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/Panel.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/PublicMsgMv.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/RecordBox.h"
#include "modules/common/RecordList.h"
#include "modules/common/RoundLight.h"
#include "modules/common/TitleBox.h"
#include "modules/common/TopProBox.h"
#include "modules/common/UpgradeEffect.h"
#include "modules/common/WebShow.h"
#include "modules/common/WidgetTextures.h"
#include "platform/device/Opener.h"
#include "platform/runtime/NativeStage.h"
#include "platform/text/Fonts.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/data/Json.h"
#include "support/display/RenderFixture.h"

using namespace modules::common;

namespace {

// Walks the tree depth first and gathers text fields in child order. A hidden object cuts off its
// whole subtree, so texts that cannot be seen are neither counted nor probed. The pointers are
// borrowed: they hold only while the widget's tree keeps the fields alive.
void collectTexts(platform::DisplayObject* o, std::vector<platform::TextField*>& out) {
  if (!o || !o->visible()) return;
  if (auto* t = dynamic_cast<platform::TextField*>(o)) {
    if (!t->text().empty()) out.push_back(t);
    // A text field ends the walk on its branch, also when its text is empty and it is left out.
    return;
  }
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(o))
    for (const auto& ch : c->children()) collectTexts(ch.get(), out);
}

// Probes by subtraction: one frame with everything is compared with frames in which a single
// object is hidden, so a pixel that changes was drawn by that object.
class Gallery : public kit1::Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    // A skip in SetUp keeps the test body from running, so a machine without a renderer reports a
    // skip and not a failure.
    if (!render.ok()) GTEST_SKIP() << "no offscreen renderer";
    // On a mid grey ground both white letters and dark frames stand out from the bare stage.
    st().setColor(0x808080);
  }

  // Pixels inside the rectangle (stage space) that differ between the two frames.
  static int differing(const testsupport::Snapshot& a, const testsupport::Snapshot& b, const platform::Rectangle& r) {
    int n = 0;
    // The rectangle is clamped to the image and its fractional edges are widened to whole pixels:
    // y 10.5 with height 20 covers rows 10 to 30. Both frames must have the same size, since b is
    // read with a's limits.
    for (int y = std::max(0, int(r.y)); y < std::min(a.height(), int(r.y + r.height) + 1); ++y)
      for (int x = std::max(0, int(r.x)); x < std::min(a.width(), int(r.x + r.width) + 1); ++x) {
        const auto p = a.at(x, y), q = b.at(x, y);
        // The three channel differences are summed: 10 in each gives 30 and is ignored, 11 in each
        // gives 33 and counts.
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++n;
      }
    return n;
  }
  // The render must come first, because readPixels takes what was last drawn.
  std::unique_ptr<testsupport::Snapshot> snap() {
    render.renderer().renderFrame(st());
    return std::make_unique<testsupport::Snapshot>(render.renderer().readPixels());
  }

  // Draws what stands on the stage, writes the PNG and probes the texts under `widget`.
  void check(const std::string& name, platform::DisplayObject& widget, int minTexts) {
    SCOPED_TRACE(name);
    auto full = snap();
    // A failed assertion leaves only this helper; the calling test goes on with its next widget.
    ASSERT_TRUE(full->ok());
    // Saved before the probing below hides texts and renders further frames.
    EXPECT_TRUE(render.renderer().savePng(testsupport::outputPath("kit1_" + name + ".png")));
    std::vector<platform::TextField*> texts;
    collectTexts(&widget, texts);
    // A lower bound, so a widget may show more texts than its case states.
    EXPECT_GE(static_cast<int>(texts.size()), minTexts);
    for (auto* t : texts) {
      const auto missing = platform::text::Fonts::instance().missingGlyphs(t->format().font, t->text());
      EXPECT_TRUE(missing.empty()) << "'" << t->text() << "' in " << t->format().font;
      const auto box = t->getBounds(nullptr);
      // One text is hidden at a time and shown again at once, so that the full frame stays a valid
      // reference for the next text. The box was taken beforehand, while the text was still
      // visible.
      t->setVisible(false);
      auto without = snap();
      t->setVisible(true);
      // Three changed pixels are enough, so that a small or thin character still passes.
      EXPECT_GE(differing(*full, *without, box), 3) << "no ink for '" << t->text() << "'";
    }
    // The widget as a whole draws something where it stands.
    const bool was = widget.visible();
    widget.setVisible(false);
    auto bare = snap();
    // Restored before the bounds are read in the next line, and to its earlier state instead of
    // simply true.
    widget.setVisible(was);
    EXPECT_GT(differing(*full, *bare, widget.getBounds(nullptr)), 20) << "the widget draws nothing";
  }
  // Empties the alerts, the two layers and whatever was put directly on the stage. The stage's
  // child 0 is the root that SetUp added first, so it stays, and with it anything a test hung on
  // the root itself.
  void clearStage() {
    layers.removeAlertAllChild();
    for (auto* l : {&layers.sceneLayer, &layers.globalEffectLayer}) (*l)->removeChildren(0, -1, true);
    while (st().numChildren() > 1) st().removeChildAt(1, true);
  }

  // As a member it is built before SetUp runs, which can therefore ask whether it is ok. The
  // dialogs below are centred for this same 640 by 960.
  testsupport::RenderFixture render{640, 960};
};

}  // namespace

TEST_F(Gallery, TextsButtonsAndFrames) {
  auto& scene = *layers.sceneLayer;
  // The widget comes from a factory, so it is built when its turn comes, after the stage was
  // cleared of the one before.
  struct Case {
    std::string name;
    std::function<platform::DisplayObjectPtr()> make;
    int texts;
  };
  const std::vector<Case> cases = {
      {"game_text",
       [] {
         auto s = std::make_shared<platform::Sprite>();
         // One text without a named font, then two in "outline" and one in "vip": four texts
         // across the game face and both bitmap fonts.
         s->addChild(std::make_shared<GameText>(300, 30, "江湖风云 007", 40, 40, false, "left", 28, false, 0xFFEE88));
         s->addChild(std::make_shared<GameText>(200, 30, "+12", 40, 100, false, "left", 30, false, 0xFFFFFF, false,
                                                "outline"));
         s->addChild(std::make_shared<GameText>(200, 30, "3/5", 140, 100, false, "left", 30, false, 0xFFFFFF, false,
                                                "outline"));
         s->addChild(std::make_shared<GameText>(60, 30, "12", 240, 100, false, "left", 28, false, 0xFFFFFF, false, "vip"));
         return s;
       },
       4},
      {"game_input", [] { return std::make_shared<GameInput>(60, 60, 300, 32, "请输入账号"); }, 1},
      {"buttons",
       [] {
         auto s = std::make_shared<platform::Sprite>();
         s->addChild(std::make_shared<ButtomItem>(sharedTexture("globalBtn1"), true, 160, 100, "确认"));
         s->addChild(std::make_shared<ButtomItem>(sharedTexture("globalBtn1"), true, 400, 100, "升级10次"));
         // The close button has no caption, hence two texts for three buttons.
         s->addChild(std::make_shared<ButtomItem>(sharedTexture("closeBtn"), true, 560, 100));
         return s;
       },
       2},
      {"title_box",
       [] {
         auto t = std::make_shared<TitleBox>("背包");
         t->setPosition(160, 121);
         return t;
       },
       1},
      {"common_bg",
       [] {
         auto bg = std::make_shared<CommonBg>(640, 520);
         bg->setY(190);
         return bg;
       },
       0},
      {"panel",
       [] {
         auto p = std::make_shared<Panel>(500, 400);
         p->setTitle("物品信息");
         p->setContentBg(true);
         p->setPosition(55, 280);
         return p;
       },
       1},
      {"record_box",
       [] {
         auto box = std::make_shared<RecordBox>();
         // Three rows of three pieces make the 9 texts; the rows stand at y 10, 50 and 90.
         for (int i = 0; i < 3; ++i) {
           auto line = std::make_shared<RecordList>(
               testsupport::J(R"([["弟子张三", 0], ["获得了", 1], ["经验100", 2]])"));
           line->setPosition(5, 10 + 40 * i);
           box->addToBox(line);
         }
         box->setPosition(40, 400);
         return box;
       },
       9},
      {"record_list",
       [] {
         auto line = std::make_shared<RecordList>(platform::Value(), 1);
         // Filled after construction, while the rows of the record box get their data through the
         // constructor, so both ways are drawn.
         line->setData(testsupport::J(R"([["你", 0], ["击败了", 1], ["岳不群", 2]])"));
         line->setPosition(100, 300);
         return line;
       },
       3},
      {"top_pro_box",
       [] {
         auto bar = std::make_shared<TopProBox>();
         // Six fields, six texts. Numbers and a string are mixed on purpose of the case: yb comes
         // as a string, money as a number.
         bar->setPro(testsupport::J(
             R"({"user_name":"令狐冲","level":35,"vip_lv":3,"vouchers":120,"yb":"5000","money":123456})"));
         return bar;
       },
       6},
      {"nav_group",
       [] {
         auto g = std::make_shared<NavButtomGroup>(1);
         g->setY(150);
         int i = 0;
         for (const char* cap : {"装备", "宝石", "武学", "出售"}) {
           // The tabs stand at x 72, 215, 358 and 501; the 1 passed for the first marks it as the
           // selected one.
           auto b = std::make_shared<ButtomItem>(sharedTexture("navBtn0"), false, 72 + 143 * i, 0, cap);
           g->addBtn(b, sharedTexture("navBtn1"), i == 0 ? 1 : 0);
           ++i;
         }
         return g;
       },
       4},
      {"add_sign", [] {
         auto s = std::make_shared<AddSign>();
         s->setPosition(300, 400);
         return s;
       }, 0},
  };
  for (const auto& c : cases) {
    auto w = c.make();
    scene.addChild(w);
    // The clock runs on from case to case, so the 300 ms are counted from now and not from zero.
    runUntil(now() + 300);
    check(c.name, *w, c.texts);
    clearStage();
  }
}

TEST_F(Gallery, BadgesOnAHost) {
  // addSign gives a badge only where the flag at its index is set, so the flags must stand before
  // the call.
  PublicTimes::TIMES = testsupport::J("[1, 1, 1]");
  auto host = std::make_shared<platform::Sprite>();
  host->addChild(std::make_shared<platform::Quad>(200, 200, 0x3050A0));
  layers.sceneLayer->addChild(host);
  auto badge = PublicTimes::addSign(host, 0, 150, 20, true);
  ASSERT_TRUE(badge);
  check("badge", *badge, 0);
  // The flags are static and would otherwise carry over into later tests of the process.
  PublicTimes::TIMES = platform::Value();
}

TEST_F(Gallery, Dialogs) {
  for (int type = 1; type <= 6; ++type) {
    auto dlg = std::make_shared<PublicAlert>(type, "确定要花费100元宝刷新吗？");
    dlg->setPosition((640 - dlg->frame->panelWidth()) / 2, (960 - dlg->frame->panelHeight()) / 2);
    layers.addToAlertLayer(dlg);
    // Type 6 must show at least four texts, the other types two.
    check("public_alert_" + std::to_string(type), *dlg, type == 2 ? 2 : type == 6 ? 4 : 2);
    clearStage();
  }
  auto alert = Alert::create(nullptr, 0, Alert::All);
  alert->show("是否花费20元宝购买一次体力？");
  // This dialog is not put on a layer by the test; show() is called and gets 200 ms of frames
  // before the probe.
  runUntil(now() + 200);
  check("alert", *alert, 4);
  clearStage();
  auto go = std::make_shared<GotoRechargeAlert>();
  go->setPosition(55, 280);
  layers.addToAlertLayer(go);
  check("goto_recharge", *go, 4);
  clearStage();
  auto pay = std::make_shared<FristPayAlert>(88);
  pay->setPosition(55, 280);
  layers.addToAlertLayer(pay);
  check("frist_pay", *pay, 4);
  clearStage();
  auto rec = std::make_shared<platform::device::RecordingOpener>();
  // In place before the WebShow receives its address, so that a request to open a page goes to the
  // recorder and not to the device.
  platform::device::setOpener(rec);
  auto web = std::make_shared<WebShow>(640, 960, platform::NativeStage::instance(), "https://pay.example/?pid=1");
  st().addChild(web);
  check("web_show", *web, 0);
  platform::device::setOpener(nullptr);
  clearStage();
}

TEST_F(Gallery, ToastBannerBurst) {
  auto box = PublicMsgBox::create();
  box->setY(300);
  // Hung on the root, where clearStage does not reach, because the same box is used for the toast,
  // the banner and the burst.
  root->addChild(box);
  box->addMsg("背包已满，请先整理");
  runUntil(now() + 400);
  check("toast", *box, 1);
  box->addMsg("恭喜你赢啦！", 1);
  runUntil(now() + 350);
  // The banner is drawn in the global effect layer and not inside the box, so it is probed there.
  check("banner", *layers.globalEffectLayer->getChildAt(0), 1);
  clearStage();
  box->playUpgrade();
  runUntil(now() + 800);
  check("upgrade", *layers.alertLayer()->getChildByName("UpgradeEffect"), 0);
  // Taken away by hand, since clearStage leaves the root's own children alone.
  box->removeFromParent(true);
  clearStage();
}

TEST_F(Gallery, LoadedDecorations) {
  // Installed before the widgets are built, so that their requests are caught here and answered
  // below.
  auto fetcher = testsupport::RecordingFetcher::install();
  auto light = std::make_shared<RoundLight>();
  std::string xml = "<TextureAtlas imagePath=\"roundLight.png\">";
  // Five frames of 64 pixels at x 0, 64, 128, 192 and 256 fill the 320 pixel wide picture exactly.
  for (int i = 1; i <= 5; ++i)
    xml += "<SubTexture name=\"light" + std::to_string(i) + "\" x=\"" + std::to_string((i - 1) * 64) +
           "\" y=\"0\" width=\"64\" height=\"64\"/>";
  xml += "</TextureAtlas>";
  fetcher->succeed(core::Config::RES_PATH + "common/roundLight/roundLight.png",
                   testsupport::makePng(320, 64, 0xffe060ffu));
  fetcher->succeed(core::Config::RES_PATH + "common/roundLight/roundLight.xml", xml);
  auto clouds = std::make_shared<CloudEffect>();
  fetcher->succeed(core::Config::RES_PATH + "common/cloud.png", testsupport::makePng(160, 60, 0xf0f0f0ffu));
  runUntil(now() + 100);
  light->setPosition(280, 300);
  clouds->setY(100);
  layers.sceneLayer->addChild(light);
  check("round_light", *light, 0);
  layers.sceneLayer->addChild(clouds);
  // The clouds start beyond the left edge, so they need these three seconds to drift into view.
  runUntil(now() + 3000);
  check("clouds", *clouds, 0);
  light->removeFromParent(true);
  clouds->removeFromParent(true);
  platform::assets::Fetcher::install(nullptr);
}
