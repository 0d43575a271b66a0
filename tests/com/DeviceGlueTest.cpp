// The push-token wrapper's announcements on the virtual clock, and the back key's quit dialog.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "com/ExitForAndroid.h"
#include "com/MessagePush.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/PublicAlert.h"
#include "support/display/RenderFixture.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "platform/device/Device.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Event.h"
#include "platform/input/TouchProcessor.h"
#include "platform/display/Stage.h"
#include "platform/runtime/NativeStage.h"
#include "support/runtime/VirtualTime.h"

using com::ExitForAndroid;
using com::MessagePush;

namespace {

// Records takeId as it stands at the moment of each announcement, so a test can count the
// announcements and tell one without a token (an empty string) from one with it. The listener
// captures this, so the object must stay where it is for as long as the listener is registered.
struct Announcements : platform::HasLife {
  std::vector<std::string> tokens;  // takeId at each "push_init_ok"
  Announcements() {
    core::MessageManager::addListener(MessagePush::PUSH_INIT_OK, core::MsgFunc::bound(this, "ok", [this](const platform::Args&) {
                                        tokens.push_back(MessagePush::takeId);
                                      }));
  }
};

// Counts subscribe calls and never delivers a token itself; each test decides when tokenArrived
// runs.
struct CountingNotifications : com::RemoteNotifications {
  int subscribes = 0;
  void subscribe() override { ++subscribes; }
};

class PushToken : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    // MessagePush keeps its state in statics, so it is reset both before and after a test. The
    // notifications double is set after the reset, here and again in the loop of the first test.
    MessagePush::reset();
    MessagePush::setNotifications(notifications);
  }
  void TearDown() override {
    MessagePush::reset();
    // Runs while the fixture's members still exist, so the listener in seen is gone before the
    // pointer it captured is.
    core::MessageManager::removeAll();
    VirtualTimeTest::TearDown();
  }
  void os(const char* text) {
    // The closure owns a copy of the text and does not depend on how long the caller's pointer
    // stays valid.
    MessagePush::setOsText([s = std::string(text)] { return s; });
  }
  void advance(double ms) { platform::Loop::instance().advanceBy(ms, 10); }
  std::shared_ptr<CountingNotifications> notifications = std::make_shared<CountingNotifications>();
  Announcements seen;
};

}  // namespace

// On these systems, and with an empty text, Init announces before it returns, with an empty
// takeId, and never subscribes.
TEST_F(PushToken, WithoutRemoteNotificationsAnnouncesAtOnce) {
  for (const char* text : {"Linux x86_64", "Windows 10", ""}) {
    MessagePush::reset();
    MessagePush::setNotifications(notifications);
    seen.tokens.clear();
    os(text);
    MessagePush::Init();
    EXPECT_EQ(seen.tokens, std::vector<std::string>{""}) << text;
    // A further second on the clock brings no second announcement, so nothing delayed is pending
    // on this path.
    advance(1000);
    EXPECT_EQ(seen.tokens.size(), 1u) << text;
  }
  EXPECT_EQ(notifications->subscribes, 0);
}

// The timeline after Init: nothing at 499 ms, an announcement with an empty token by 501 ms, then
// the token at 1000 ms and a second announcement carrying it. A listener must therefore cope with
// push_init_ok coming twice.
TEST_F(PushToken, LateTokenAnnouncesAtTheFallbackAndAgainWithTheToken) {
  os("iPhone OS 17");
  MessagePush::Init();
  EXPECT_EQ(notifications->subscribes, 1);
  EXPECT_TRUE(seen.tokens.empty());
  // Stopping at 499 and then at 501 ms brackets the fallback delay, so a shorter or a longer delay
  // fails the test.
  advance(499);
  EXPECT_TRUE(seen.tokens.empty());
  advance(2);
  EXPECT_EQ(seen.tokens, std::vector<std::string>{""});
  advance(499);
  MessagePush::tokenArrived("tok-1");
  EXPECT_EQ(seen.tokens, (std::vector<std::string>{"", "tok-1"}));
  EXPECT_EQ(MessagePush::takeId, "tok-1");
}

TEST_F(PushToken, EarlyTokenCancelsTheFallbackAndASecondInitAnnouncesAtOnce) {
  os("Mac OS 14");
  MessagePush::Init();
  advance(200);
  MessagePush::tokenArrived("tok-2");
  // The clock now stands at 1200 ms, well past the fallback. The single entry shows that the token
  // at 200 ms cancelled it.
  advance(1000);
  EXPECT_EQ(seen.tokens, std::vector<std::string>{"tok-2"});
  // With the token already known, Init subscribes no second time and repeats the announcement at
  // once with the stored value.
  MessagePush::Init();
  EXPECT_EQ(notifications->subscribes, 1);
  EXPECT_EQ(seen.tokens, (std::vector<std::string>{"tok-2", "tok-2"}));
}

namespace {

// Drives the quit dialog from both ends: press sends a key through the native stage, tap touches a
// button on the rendered stage, and exits counts calls to the exit service. The handler, the
// layers and the textures are shared by the process, so TearDown undoes what SetUp installed.
class BackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Layer3DManager::getInstance().createViewLayer(*stage);
    core::Global::assetManager().addTexture("globalBtn1", testsupport::solidTexture(160, 60, 0x336699));
    modules::common::PublicAlert::installAsConfirm();
    ExitForAndroid::setExitService([this] { ++exits; });
    ExitForAndroid::Init();
    ExitForAndroid::Init();  // once is enough
  }
  void TearDown() override {
    ExitForAndroid::uninstall();
    // The service captures this, so it must be cleared before the fixture is destroyed.
    ExitForAndroid::setExitService(nullptr);
    core::Layer3DManager::getInstance().removeAlertAllChild();
    core::Global::assetManager().removeTexture("globalBtn1");
  }
  // Returns whether a handler prevented the key's default action, which is how a test sees that
  // the key was consumed.
  bool press(int key = SDLK_ESCAPE) {
    platform::KeyEvent e;
    e.keyCode = key;
    platform::NativeStage::instance().dispatchKeyDown(e);
    return e.defaultPrevented;
  }
  std::shared_ptr<modules::common::PublicAlert> dialog() {
    // The cast gives null both when there is no dialog and when it is of another type, so the
    // tests need just one check.
    return std::dynamic_pointer_cast<modules::common::PublicAlert>(ExitForAndroid::dialog());
  }
  // A real tap on a dialog button; its press lock wears off on the frame clock.
  void tap(const platform::DisplayObjectPtr& b) {
    // The bounds are taken in stage coordinates, the space that touches use, and the tap lands in
    // the middle of the button.
    const auto r = b->getBounds(stage.get());
    stage->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    platform::Juggler::main().advanceTime(1);
  }
  int alertChildren() { return core::Layer3DManager::getInstance().getAlertLayerChildNums(); }

  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(640, 960);
  int exits = 0;
};

}  // namespace

// Follows one dialog through its life: a second press while it is open neither replaces nor stacks
// it, cancel closes it without an exit, and a later press builds a new one whose ok button exits
// once.
TEST_F(BackKey, TwiceThenCancelThenTheNextPressShowsItAgain) {
  EXPECT_TRUE(press());
  auto first = dialog();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "PublicAlert");
  const auto r = first->getBounds(stage.get());
  // The middle of the 640 by 960 stage is (320, 480); the tolerance of 1 allows for rounding.
  EXPECT_NEAR(r.x + r.width / 2, 320, 1);
  EXPECT_NEAR(r.y + r.height / 2, 480, 1);
  ASSERT_TRUE(first->okBtn && first->closeBtn);
  EXPECT_TRUE(press());
  EXPECT_EQ(dialog(), first);
  EXPECT_EQ(alertChildren(), 1);

  tap(first->closeBtn);
  EXPECT_FALSE(dialog());
  EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("PublicAlert"));
  EXPECT_EQ(exits, 0);

  press();
  ASSERT_TRUE(dialog());
  // Since first still holds the old dialog, its address cannot be reused, so different pointers
  // really mean a new object.
  EXPECT_NE(dialog(), first);
  tap(dialog()->okBtn);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(dialog());
  EXPECT_EQ(alertChildren(), 0);
}

TEST_F(BackKey, AnotherGenericDialogStaysInCharge) {
  auto other = std::make_shared<platform::Sprite>();
  // A plain sprite is enough here: carrying the name PublicAlert on the alert layer makes it count
  // as an open dialog. The press is still consumed, but no quit dialog is added.
  other->setName("PublicAlert");
  core::Layer3DManager::getInstance().addToAlertLayer(other);
  EXPECT_TRUE(press());
  EXPECT_FALSE(dialog());
  EXPECT_EQ(alertChildren(), 1);
}

TEST_F(BackKey, OtherKeysAreLeftAloneAndActivationKeepsTheScreenAwake) {
  EXPECT_FALSE(press(SDLK_a));
  EXPECT_FALSE(dialog());
  // Switched off first, so that the final check can succeed only if becoming active turned it on
  // again.
  platform::device::Device::keepAwake(false);
  platform::NativeStage::instance().setActive(false);
  platform::NativeStage::instance().setActive(true);
  EXPECT_TRUE(platform::device::Device::awake());
}
