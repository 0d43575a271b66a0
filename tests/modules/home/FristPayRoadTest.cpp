// The first-recharge road on the home screen, with the popup's pictures answered by the test:
// the veil and the HUD lock come at the tap, the popup at its third picture; the built popup is
// kept for later taps; "close" and "goto_recharge" lift both while the meridian lesson is idle;
// a picture that cannot load takes the popup and the veil away.
#include <gtest/gtest.h>

#include <functional>

#include "HomeScreenFixture.h"
#include "core/Config.h"
#include "core/ModuleManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/guide/GuideSteps.h"
#include "support/home/StubModules.h"

using hometest::role;
using modules::bottommenu::BottomMenu;
using modules::home::FristPayAlert;
using platform::Value;

namespace {

// The recharge screen, noting what it finds when it opens.
class RechargeProbe : public core::Module {
 public:
  RechargeProbe() : core::Module("recharge.Recharge") {}
  static inline std::function<void()> onOpen;
  void preResLoad(const Value& args) override {
    if (onOpen) onOpen();
    core::Module::preResLoad(args);
    resLoadCallback(1);
  }
};

class FristPayRoadTest : public hometest::HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    showHud();
    build(role("", "", Value(0)));
    hud = BottomMenu::current();
  }
  void TearDown() override {
    RechargeProbe::onOpen = nullptr;
    modules::guide::Guide05::step = 0;
    HomeScreenTest::TearDown();
  }
  bool answer(const std::string& rel) { return answerFristPay(rel); }
  void answerAll() {
    for (const char* p : FRIST_PAY_PICTURES) ASSERT_TRUE(answer(p)) << p;
  }
  void tapPopupButton(const std::string& sname) { tapFristPayButton(sname); }
  modules::bottommenu::BottomUIPtr hud;
};

}  // namespace

TEST_F(FristPayRoadTest, FirstTapVeilsAtOnceAndThePopupComesWithTheThirdPicture) {
  tapControl("fristPayBtn");
  auto popup = ui->fristPay();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(hud->locked()) << "the HUD is locked at the tap";
  ASSERT_EQ(ui->veil()->numChildren(), 2) << "the veil and the popup over it";
  EXPECT_EQ(ui->veil()->getChildAt(1), popup);
  EXPECT_FALSE(popup->built());
  EXPECT_EQ(popup->numChildren(), 0);
  // Two pictures load at a time; they may arrive in any order.
  ASSERT_TRUE(answer(FRIST_PAY_PICTURES[1]));
  ASSERT_TRUE(answer(FRIST_PAY_PICTURES[0]));
  EXPECT_FALSE(popup->built()) << "two of three";
  ASSERT_TRUE(answer(FRIST_PAY_PICTURES[2]));
  EXPECT_TRUE(popup->built());
  ASSERT_EQ(popup->numChildren(), 3) << "background, close, recharge";
  const auto bg = popup->getChildAt(0)->getBounds(stage.get());
  EXPECT_NEAR(bg.y + bg.height / 2, 480, 1) << "centred vertically";
  // No PNG here: under CTest the sanitizer build's leak checker crashes at exit on a driver's
  // dynamic TLS after this render (not a leak of ours); the display list above is the check.

  tapPopupButton("closeBtn");
  EXPECT_EQ(ui->veil()->numChildren(), 0);
  EXPECT_FALSE(hud->locked());
  EXPECT_EQ(ui->fristPay(), popup) << "kept for later taps";

  frame(400);
  const auto asked = fetcher->addresses().size();
  tapControl("fristPayBtn");
  EXPECT_TRUE(hud->locked());
  ASSERT_EQ(ui->veil()->numChildren(), 2);
  EXPECT_EQ(ui->veil()->getChildAt(1), popup);
  EXPECT_TRUE(popup->built()) << "shown at once";
  EXPECT_EQ(fetcher->addresses().size(), asked) << "nothing loaded again";
}

TEST_F(FristPayRoadTest, GotoRechargeLiftsTheVeilAndTheHudLockBeforeTheRechargeScreenOpens) {
  bool lockedAtOpen = true;
  int veilAtOpen = -1;
  RechargeProbe::onOpen = [&] {
    lockedAtOpen = hud->locked();
    veilAtOpen = ui->veil()->numChildren();
  };
  core::ModuleManager::registerModuleFactory("recharge.Recharge", [] { return core::Module::create<RechargeProbe>(); });
  tapControl("fristPayBtn");
  answerAll();
  tapPopupButton("rechargeBtn");
  EXPECT_FALSE(lockedAtOpen);
  EXPECT_EQ(veilAtOpen, 0);
  auto current = core::ModuleManager::getCurrentModule();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->Name(), "recharge.Recharge");
}

TEST_F(FristPayRoadTest, WhileTheMeridianLessonRunsCloseLeavesVeilAndHudLock) {
  tapControl("fristPayBtn");
  answerAll();
  modules::guide::Guide05::step = 1;
  tapPopupButton("closeBtn");
  EXPECT_EQ(ui->fristPay()->parent(), nullptr) << "the popup goes";
  EXPECT_EQ(ui->veil()->numChildren(), 1) << "the veil stays: the lesson holds the lock";
  EXPECT_TRUE(hud->locked());
}

TEST_F(FristPayRoadTest, APictureThatCannotLoadDropsThePopupAndLiftsTheVeil) {
  tapControl("fristPayBtn");
  ASSERT_TRUE(answer(FRIST_PAY_PICTURES[0]));
  // Every try of the close button's picture fails (the loader retries twice).
  for (int i = 0; i < 3; ++i)
    for (const auto& a : openFor(FRIST_PAY_PICTURES[1])) fetcher->fail(a);
  EXPECT_FALSE(ui->fristPay()) << "dropped";
  EXPECT_EQ(ui->veil()->numChildren(), 0);
  EXPECT_FALSE(hud->locked());
  // The last picture arriving late finds nothing to build.
  answer(FRIST_PAY_PICTURES[2]);
  EXPECT_FALSE(ui->fristPay());
  EXPECT_EQ(ui->veil()->numChildren(), 0);

  // The next tap tries afresh.
  frame(400);
  tapControl("fristPayBtn");
  ASSERT_TRUE(ui->fristPay());
  EXPECT_TRUE(hud->locked());
  answerAll();
  EXPECT_TRUE(ui->fristPay()->built());
}
