// Device services and the SDL event pump: foreground changes, the back key, the pointer as touches.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/device/EventPump.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeStage.h"

namespace {

// The helpers only queue SDL events, and nothing reacts until a test calls EventPump::pump(). The
// queue, the pump and the native stage are shared by the whole process, so setup and teardown
// bring them back to a known state around each test.
class Pump : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // Events left in the queue would otherwise be delivered by this test's first pump and upset
    // its counts.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    platform::NativeStage::instance().setActive(true);
  }
  void TearDown() override {
    platform::device::EventPump::uninstall();
    // A test may end while inactive, and the next one counts changes starting from active.
    platform::NativeStage::instance().setActive(true);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  static void window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  static void key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
  }
  static void button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
};

TEST_F(Pump, FocusLostOrMinimisedDeactivatesAndRestoredActivates) {
  auto& native = platform::NativeStage::instance();
  int deactivations = 0, activations = 0;
  auto d = platform::Callback<>::anonymous([&] { ++deactivations; });
  auto a = platform::Callback<>::anonymous([&] { ++activations; });
  native.deactivate().add(d);
  native.activate().add(a);
  // Only a change of state may notify. Losing focus and then being minimised is one deactivation,
  // and restored followed by focus gained is one activation. The last two steps add one of each,
  // giving 2 and 2 from six events.
  const std::tuple<Uint8, bool> steps[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_MINIMIZED, false}, {SDL_WINDOWEVENT_RESTORED, true},
      {SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_MINIMIZED, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, true}};
  for (auto [event, active] : steps) {
    window(event);
    platform::device::EventPump::pump();
    EXPECT_EQ(native.active(), active) << int(event);
  }
  EXPECT_EQ(deactivations, 2);
  EXPECT_EQ(activations, 2);
  // The callbacks capture this test's local counters by reference and the native stage outlives
  // the test, so they must come off before it returns.
  native.deactivate().remove(d);
  native.activate().remove(a);
}

TEST_F(Pump, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  int backs = 0;
  auto h = platform::Callback<platform::KeyEvent&>::anonymous([&](platform::KeyEvent&) { ++backs; });
  platform::device::Device::onBackKey(h);
  // Return and Backspace are here to show that they do not count, so four key presses give two
  // backs.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_RETURN, SDLK_BACKSPACE}) key(k);
  platform::device::EventPump::pump();
  EXPECT_EQ(backs, 2);
  platform::device::Device::removeBackKey(h);
}

TEST_F(Pump, LeftButtonBecomesATouchAtDesignCoordinates) {
  auto stage = std::make_shared<platform::Stage>();
  auto target = std::make_shared<platform::Quad>(100, 100);
  // The press at (250, 350) lands 50 units in from this corner on both axes, the middle of the 100
  // by 100 quad.
  target->setPosition(200, 300);
  stage->addChild(target);
  std::vector<platform::TouchPhase> phases;
  target->addEventListener(platform::TouchEvent::TOUCH,
                           platform::EventListener::anonymous([&](platform::Event& e) {
                             auto& t = static_cast<platform::TouchEvent&>(e);
                             // getTouch gives null when the event holds no touch for the target,
                             // so such events record no phase.
                             if (auto* touch = t.getTouch(target.get())) phases.push_back(touch->phase);
                           }));
  platform::device::EventPump::install(nullptr, stage.get());
  button(SDL_MOUSEBUTTONDOWN, 250, 350);
  button(SDL_MOUSEBUTTONUP, 250, 350);
  button(SDL_MOUSEBUTTONDOWN, 10, 10);  // elsewhere: not the target's
  button(SDL_MOUSEBUTTONUP, 10, 10);
  platform::device::EventPump::pump();
  // One press and release gives exactly one Began and one Ended, in that order; the pair at (10,
  // 10) adds nothing.
  EXPECT_EQ(phases, (std::vector<platform::TouchPhase>{platform::TouchPhase::Began, platform::TouchPhase::Ended}));
}

TEST(DeviceStrings, OsAndModelAreKnown) {
  EXPECT_FALSE(platform::device::Device::osVersion().empty());
  EXPECT_FALSE(platform::device::Device::deviceModel().empty());
}

TEST(AnalyticsStandIn, RecordsCallsWithoutTheKey) {
  auto& a = platform::device::Analytics::instance();
  // The instance is shared, so calls recorded earlier would break the exact list compared below.
  a.reset();
  a.init("0123456789abcdef01234567", "Orca", true);
  a.pause();
  a.resume();
  EXPECT_EQ(a.calls(), (std::vector<std::string>{"init Orca", "pause", "resume"}));
  // Searching for the first digits of the init argument also catches a record that holds just part
  // of it.
  for (const auto& c : a.calls()) EXPECT_EQ(c.find("0123"), std::string::npos);
  a.reset();
}

}  // namespace
