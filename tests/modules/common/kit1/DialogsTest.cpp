// Dialogs: the typed dialog's buttons and events, the zooming alert, the spend questions on the
// alert layer, the web page bar.
#include <gtest/gtest.h>

#include "Kit1Fixture.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/WebShow.h"
#include "platform/device/Opener.h"
#include "platform/runtime/NativeStage.h"

using namespace modules::common;
using kit1::Kit1Test;

namespace {

// Where a dialog's button stands on the stage.
platform::Point centreOf(const platform::DisplayObject& o) {
  // A null target asks for stage coordinates, the space taps are given in, so the centre holds
  // wherever the dialog stands.
  auto b = o.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// One row of the type table. The pairs may stand in any order, since buttons are looked up by
// caption, and an empty caption means a button without text. The message flag tells whether the
// dialog builds a message at all.
struct Expect {
  int type;
  std::vector<std::pair<std::string, std::string>> captionsAndEvents;  // caption as shown, event
  bool message;
};

}  // namespace

TEST_F(Kit1Test, PublicAlertTypesCaptionsEventsAndMessage) {
  // Types 2 and 6 build no message although a text is passed to every dialog here. Types 7 and 0
  // give a frame with neither buttons nor message.
  const std::vector<Expect> table = {
      {1, {{"关 闭", "close"}}, true},
      {2, {{"提 取", "close"}}, false},
      {3, {{"确 认", "ok"}, {"取 消", "close"}}, true},
      {4, {{"是", "ok"}, {"否", "close"}}, true},
      {5, {{"平台充值", "ok"}, {"支付宝充值", "ok1"}, {"", "close"}}, true},
      {6, {{"升级10次", "ok"}, {"升级50次", "ok1"}, {"升级100次", "ok2"}, {"", "close"}}, false},
      {7, {}, false},
      {0, {}, false},
  };
  for (const auto& row : table) {
    auto dlg = std::make_shared<PublicAlert>(row.type, "确定要这样做吗？");
    EXPECT_EQ(dlg->name(), "PublicAlert");
    dlg->setPosition((640 - dlg->frame->panelWidth()) / 2, (960 - dlg->frame->panelHeight()) / 2);
    st().addChild(dlg);
    kit1::EventLog log;
    for (auto e : {"close", "ok", "ok1", "ok2"}) log.listen(*dlg, e);
    // The count is compared before the captions: with equal counts and every distinct caption
    // found, no extra button can go unnoticed.
    const auto buttons = dlg->buttons();
    ASSERT_EQ(buttons.size(), row.captionsAndEvents.size()) << "type " << row.type;
    EXPECT_EQ(static_cast<bool>(dlg->message), row.message) << "type " << row.type;
    for (const auto& [caption, event] : row.captionsAndEvents) {
      // The caption is copied into c because a C++17 lambda cannot capture a structured binding
      // directly.
      auto it = std::find_if(buttons.begin(), buttons.end(), [&, c = caption](const ButtomItemPtr& b) {
        return (b->_text ? b->_text->text() : std::string()) == c;
      });
      ASSERT_NE(it, buttons.end()) << "type " << row.type << " caption " << caption;
      // Cleared before each tap, so the one-element comparison below also catches a button that
      // sends a second event or another button's event.
      log.types.clear();
      const auto p = centreOf(*(*it)->_bg);
      tap(p.x, p.y);
      EXPECT_EQ(log.types, std::vector<std::string>{event}) << "type " << row.type << " " << caption;
      // Lets the press effect finish before the next tap; the scale check for type 6 further down
      // relies on the button being at rest.
      wait(400);
    }
    if (row.type == 2) {
      ASSERT_TRUE(dlg->frame->contentBg());
      EXPECT_EQ(dlg->frame->contentBg()->sliceWidth(), 400);
    }
    if (row.type == 6) {
      EXPECT_EQ(dlg->frame->panelHeight(), 320);
      // A freshly built dialog gives the untouched scale, 0.8, to set against the button that has
      // already been pressed.
      EXPECT_DOUBLE_EQ(PublicAlert(6).okBtn->scaleX(), 0.8);
      EXPECT_DOUBLE_EQ(dlg->okBtn->scaleX(), 0.8) << "the press effect returns to the button's own scale";
    }
    // Takes the dialog off the stage so that the next row's taps reach only its own dialog.
    dlg->removeFromParent(true);
  }
}

// The dialog is never put on the stage, so all these positions come from its constructor. The two
// buttons stand 130 to either side of the panel's middle, and their top edge is one button texture
// plus 25 above the panel's bottom.
TEST_F(Kit1Test, PublicAlertMessageAndBottomButtons) {
  PublicAlert dlg(3, "出售后无法找回");
  const double w = dlg.frame->panelWidth(), h = dlg.frame->panelHeight();
  EXPECT_EQ(dlg.okBtn->x(), w / 2 - 130);
  EXPECT_EQ(dlg.closeBtn->x(), w / 2 + 130);
  EXPECT_EQ(dlg.okBtn->y(), h - kit1::texH("globalBtn1") - 25);
  EXPECT_EQ(dlg._scrollArea->y(), 100);
  EXPECT_EQ(dlg._scrollArea->viewHeight(), 187);
  EXPECT_EQ(dlg.message->parent(), dlg._scrollArea->content().get());
  EXPECT_EQ(dlg.message->x(), 70);
  EXPECT_EQ(dlg.message->format().size, 30);
  EXPECT_EQ(dlg.message->format().color, 0x000000u);
}

// The payment choice's buttons stand below its prompt, one under the other, inside the frame.
TEST_F(Kit1Test, PublicAlertPaymentChoiceButtonsLeaveThePromptSeen) {
  auto dlg = std::make_shared<PublicAlert>(5, "请选择支付方式");
  st().addChild(dlg);
  // All three bounds are taken relative to the dialog, so they can be compared with each other and
  // with the panel height whatever the dialog's position.
  const auto prompt = dlg->message->getBounds(dlg.get());
  const auto ok = dlg->okBtn->getBounds(dlg.get());
  const auto ok1 = dlg->ok1Btn->getBounds(dlg.get());
  // An empty prompt would let the position checks below pass without proving anything.
  ASSERT_GT(prompt.height, 0);
  EXPECT_GE(ok.y, prompt.bottom()) << "the upper button stands on the prompt";
  EXPECT_GE(ok1.y, ok.bottom());
  EXPECT_DOUBLE_EQ(ok1.y - ok.y, 100) << "the two keep their spacing";
  EXPECT_LE(ok1.bottom(), dlg->frame->panelHeight());
}

// The finger goes down on OK, slides to the far corner and lifts there. The event must come once,
// on the lift, and does not depend on where the finger ends.
TEST_F(Kit1Test, PublicAlertButtonActsWhenTheTouchEndsEvenOutside) {
  auto dlg = std::make_shared<PublicAlert>(3, "x");
  st().addChild(dlg);
  kit1::EventLog log;
  log.listen(*dlg, "ok");
  const auto p = centreOf(*dlg->okBtn->_bg);
  st().touches().began(p.x, p.y);
  EXPECT_EQ(log.count("ok"), 0) << "not on began";
  st().touches().moved(620, 940);
  st().touches().ended(620, 940);
  EXPECT_EQ(log.count("ok"), 1);
}

// The text length picks the layout: 19 characters are centred at y 180, 20 are left-aligned and
// start higher, at 130. The style picks the buttons: All places okBtn at 88 and cancelBtn at 300,
// while CANCEL builds okBtn alone, at 202.
TEST_F(Kit1Test, AlertLayoutBySizeOfContentAndStyle) {
  const std::string nineteen = "一二三四五六七八九十一二三四五六七八九";
  auto a = Alert::create(nullptr, 0, Alert::All);
  a->show(nineteen);
  EXPECT_EQ(a->label->y(), 180);
  EXPECT_EQ(a->label->format().hAlign, platform::text::HAlign::Center);
  EXPECT_EQ(a->frame->titleLabel()->text(), "提示");
  EXPECT_EQ(a->okBtn->x(), 88);
  EXPECT_EQ(a->cancelBtn->x(), 300);
  EXPECT_EQ(a->okBtn->label(), "确 定");
  // The first alert has to go before the next is shown, because the alert layer refuses a second
  // one while the first stands.
  a->destroy();
  auto b = Alert::create(nullptr, 0, Alert::CANCEL);
  b->show(nineteen + "十", "购买体力");
  EXPECT_EQ(b->label->y(), 130);
  EXPECT_EQ(b->label->format().hAlign, platform::text::HAlign::Left);
  EXPECT_EQ(b->frame->titleLabel()->text(), "购买体力");
  EXPECT_FALSE(b->cancelBtn);
  EXPECT_EQ(b->okBtn->x(), 202);
  EXPECT_EQ(b->okBtn->y(), 337);
  b->destroy();
}

// The second argument of create moves the alert down from the stage centre, here to 480 + 180 =
// 660. The scale starts at 0.5 and gains 0.1 a frame, so it reaches 1.0 on the fifth frame and
// stays there on the sixth.
TEST_F(Kit1Test, AlertZoomsInFiveFramesAnswersAtOnceAndLeavesSevenFramesLater) {
  auto a = Alert::create(nullptr, 180, Alert::All);
  std::vector<std::uint32_t> results;
  double scaleAtResult = 0;
  // The scale is noted inside the listener, as that is the only moment which shows whether the
  // answer precedes the zoom-out.
  a->addEventListener(AlertEvent::ALERT_RESULT, platform::EventListener::anonymous([&](platform::Event& e) {
                        results.push_back(AlertEvent::cast(e)->result);
                        scaleAtResult = a->scaleX();
                      }));
  a->show("确定花费50元宝购买体力吗？");
  EXPECT_EQ(a->parent(), layers.alertLayer().get());
  EXPECT_DOUBLE_EQ(a->scaleX(), 0.5);
  std::vector<double> scales;
  for (int i = 0; i < 6; ++i) {
    frame();
    scales.push_back(a->scaleX());
    // The position is checked on every frame because the zoom must grow around a fixed centre.
    EXPECT_EQ(a->y(), 480 + 180);
    EXPECT_EQ(a->x(), 320);
  }
  const std::vector<double> want = {0.6, 0.7, 0.8, 0.9, 1.0, 1.0};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(scales[i], want[i], 1e-9) << i;
  // OK, pressed at its place on the stage.
  auto ok = a->okBtn->getBounds(nullptr);
  tap(ok.x + ok.width / 2, ok.y + ok.height / 2);
  ASSERT_EQ(results, std::vector<std::uint32_t>{1});
  EXPECT_DOUBLE_EQ(scaleAtResult, 1.0) << "the result comes before any zoom-out frame";
  for (int i = 0; i < 6; ++i) {
    frame();
    EXPECT_EQ(a->parent(), layers.alertLayer().get()) << "frame " << i + 1;
  }
  frame();
  EXPECT_EQ(a->parent(), nullptr) << "gone on the seventh frame";
  EXPECT_FALSE(layers.hasAlertName("alertWin"));
}

// An alert without a parent goes to the alert layer, which holds one such alert at a time: the
// second gets no parent and never starts zooming. One given its own parent is not bound by this
// and shows beside the first.
TEST_F(Kit1Test, SecondAlertWinIsRefusedAndSendsNothing) {
  auto first = Alert::create();
  first->show("一");
  auto second = Alert::create();
  second->show("二");
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_FALSE(second->zooming());
  auto parent = std::make_shared<platform::Sprite>();
  st().addChild(parent);
  auto inParent = Alert::create(parent.get());
  inParent->show("三");
  EXPECT_EQ(inParent->parent(), parent.get());
  frames(5);
  inParent->destroy();
  // destroy takes the alert away at once, with no zoom-out frames, unlike a press on its button.
  EXPECT_EQ(parent->numChildren(), 0);
  first->destroy();
}

namespace {
// Stands in for a real module and counts preResLoad calls, which is how the tests see that the
// module was opened. The other calls do nothing, and Name returns the name given at construction.
struct RecordingModule : core::IModule {
  explicit RecordingModule(std::string n) : name(std::move(n)) {}
  void preResLoad(const platform::Value&) override { ++opened; }
  void show() override {}
  void hide() override {}
  void destroy() override {}
  void resize() override {}
  std::string Name() const override { return name; }
  bool isShow() const override { return false; }
  bool isResize() const override { return false; }
  std::string name;
  int opened = 0;
};
}  // namespace

TEST_F(Kit1Test, GotoRechargeStandsBesideTheNamelessSpinnerAndLeadsToTheRechargeModule) {
  struct Edition {
    std::string recharge;
  };
  for (Edition ed : {Edition{"recharge.Recharge"}, Edition{"qvrecharge.QVRecharge"}}) {
    core::ModuleManager::reset();
    // The target name is a static variable, so the same dialog code must lead to whichever module
    // the edition names. The registry is reset on each pass to leave only this pass's module in
    // it.
    core::ModuleName::RECHARGE = ed.recharge;
    auto target = std::make_shared<RecordingModule>(ed.recharge);
    core::ModuleManager::registerModule(ed.recharge, target);
    auto spinner = std::make_shared<platform::Quad>(64, 64);  // the loading bar's nameless spinner
    layers.addToAlertLayer(spinner, false);
    auto dlg = std::make_shared<GotoRechargeAlert>();
    EXPECT_EQ(dlg->name(), "GotoRechargeAlert");
    EXPECT_EQ(dlg->message->text(), "元宝不足，是否前往充值？");
    dlg->setPosition((640 - dlg->frame->panelWidth()) / 2, (960 - dlg->frame->panelHeight()) / 2);
    layers.addToAlertLayer(dlg);
    ASSERT_EQ(dlg->parent(), layers.alertLayer().get());
    auto ok = dlg->okBtn->_bg->getBounds(nullptr);
    st().touches().began(ok.x + 5, ok.y + 5);  // acts on began
    // Checked between began and ended, so the module was opened by the press alone.
    EXPECT_EQ(target->opened, 1) << ed.recharge;
    EXPECT_EQ(dlg->parent(), nullptr);
    EXPECT_TRUE(dlg->isDisposed());
    EXPECT_EQ(spinner->parent(), layers.alertLayer().get()) << "the spinner keeps its place";
    // Ends the touch so that the next pass starts with no finger down, although the dialog is
    // already gone.
    st().touches().ended(ok.x + 5, ok.y + 5);
    layers.removeAlertAllChild();
  }
  // Names and registry are static and would otherwise carry over into later tests.
  core::ModuleName::resetVariables();
  core::ModuleManager::reset();
}

TEST_F(Kit1Test, FristPayAlertCallsItsCallbackOnceAndWorksWithout) {
  int calls = 0;
  // The callback receives the touch event itself, which the cast confirms.
  auto dlg = std::make_shared<FristPayAlert>(50, platform::Callback<platform::Event&>::anonymous([&](platform::Event& e) {
                                               ++calls;
                                               EXPECT_NE(platform::TouchEvent::cast(e), nullptr);
                                             }));
  EXPECT_EQ(dlg->name(), "FristPayAlert");
  EXPECT_EQ(dlg->message->text(), "该操作需要消耗50元宝，是否继续？（以后将不再提示）");
  st().addChild(dlg);  // the caller's own screen: the layer does not hold it
  auto ok = dlg->okBtn->_bg->getBounds(nullptr);
  tap(ok.x + 5, ok.y + 5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dlg->parent(), nullptr);
  // Without a callback OK still closes the dialog and frees its name on the alert layer.
  auto bare = std::make_shared<FristPayAlert>(10);
  layers.addToAlertLayer(bare);
  ok = bare->okBtn->_bg->getBounds(nullptr);
  tap(ok.x + 5, ok.y + 5);
  EXPECT_EQ(bare->parent(), nullptr);
  EXPECT_FALSE(layers.hasAlertName("FristPayAlert"));
  // Shares the counter with the first dialog: it must still read 1 after the cancel button closes
  // this one.
  auto cancelled = std::make_shared<FristPayAlert>(10, platform::Callback<platform::Event&>::anonymous([&](platform::Event&) { ++calls; }));
  st().addChild(cancelled);
  auto c = cancelled->closeBtn->_bg->getBounds(nullptr);
  tap(c.x + 5, c.y + 5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cancelled->parent(), nullptr);
}

TEST_F(Kit1Test, WebShowDrawsTheBarOpensThePageAndClosesOnItsButton) {
  // Page openings are recorded here instead of reaching the device; the null opener at the end
  // takes the recorder out again.
  auto rec = std::make_shared<platform::device::RecordingOpener>();
  platform::device::setOpener(rec);
  auto& native = platform::NativeStage::instance();
  native.setFullScreenSize(640, 960);
  auto web = std::make_shared<WebShow>(640, 960, native, "https://pay.example/p?a=1&pid=7");
  EXPECT_EQ(web->viewPort().x, 0);
  // The bar takes the top 76 and the page gets the remaining 884. The close button, 60 wide, is
  // centred in the bar at y 8 and stands 8 from the right edge, at x 572.
  EXPECT_EQ(web->viewPort().y, 76);
  EXPECT_EQ(web->viewPort().height, 960 - 76);
  EXPECT_EQ(web->barHeight(), 76);
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].url, "https://pay.example/p?a=1&pid=7");
  EXPECT_EQ(web->closeButton()->y(), (76 - 60) / 2);
  EXPECT_EQ(web->closeButton()->x(), 640 - 60 - 8);
  st().addChild(web);
  kit1::EventLog log;
  log.listen(*web, "close");
  // The point (580, 30) lies inside the close button, which spans 572 to 632 across and 8 to 68
  // down.
  tap(640 - 60, 30);
  EXPECT_EQ(log.count("close"), 1);
  EXPECT_EQ(web->parent(), nullptr);
  EXPECT_FALSE(web->pageOpen());
  // Another scheme is never handed to the browser; the bar still works.
  auto bad = std::make_shared<WebShow>(400, 800, native, "file:///etc/passwd");
  EXPECT_EQ(rec->calls.size(), 1u);
  EXPECT_FALSE(bad->pageOpen());
  // A page narrower than the screen is centred: (640 - 400) / 2 = 120.
  EXPECT_EQ(bad->viewPort().x, 120);
  platform::device::setOpener(nullptr);
}
