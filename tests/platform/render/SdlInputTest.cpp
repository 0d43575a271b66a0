// SDL events, pumped by the loop's poll step, reach the stage at design coordinates.
#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/input/SdlInput.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/NativeStage.h"
#include "support/display/RenderFixture.h"

using namespace platform;

namespace {

// Builds one mouse event and queues it; nothing reaches the stage until the queue is pumped.
// SDL_Event is a union, so the position has to go into the member that belongs to the type: motion
// for a move, button for a press or release. SDL copies the event, so the local one may go at
// once.
void pushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

class SdlInputPump : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.ok());
    fx.renderer().setViewport(Rectangle{33, 0, 1600.0 / 3, 800});  // 600 x 800 window
    // The quad covers design x 300 to 340 and y 460 to 500, so its centre is (320, 480).
    target->setPosition(300, 460);
    fx.stage().addChild(target);
    target->addEventListener(TouchEvent::TOUCH, EventListener::anonymous([this](Event& e) {
      for (const Touch& t : TouchEvent::cast(e)->touches()) phases.push_back(int(t.phase)), last = t;
    }));
    // Events raised by opening the window are gathered first and then thrown away, so that the
    // phases a test counts come from its own events.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  testsupport::RenderFixture fx{600, 800};
  std::shared_ptr<Quad> target = std::make_shared<Quad>(40, 40);
  std::vector<int> phases;
  Touch last;
};

TEST_F(SdlInputPump, MouseBecomesATouchThroughTheViewport) {
  SdlInput input(fx.stage(), fx.renderer());
  // Window pixel (33 + 320 / 1.2, 400) is design (320, 480).
  pushMouse(SDL_MOUSEBUTTONDOWN, 300, 400);
  // This is design x (500 - 33) * 1.2 = 560.4, well off the quad. Moved and Ended still arrive
  // there, because a touch stays with the target it began on.
  pushMouse(SDL_MOUSEMOTION, 500, 400);
  pushMouse(SDL_MOUSEBUTTONUP, 500, 400);
  PollRegistry::instance().pollAll();
  EXPECT_EQ(phases, (std::vector<int>{int(TouchPhase::Began), int(TouchPhase::Moved), int(TouchPhase::Ended)}));
  EXPECT_NEAR(last.globalX, (500 - 33) * 1.2, 1e-3);
  EXPECT_NEAR(last.globalY, 480, 1e-3);
}

TEST_F(SdlInputPump, FingersAreTouchesOfTheirOwn) {
  SdlInput input(fx.stage(), fx.renderer());
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window: 300 / 600 is pixel 300 and 0.5 is pixel
  // 400, again over the quad.
  e.tfinger.x = 300.0f / 600;
  e.tfinger.y = 0.5f;
  SDL_PushEvent(&e);
  input.pump();
  EXPECT_EQ(fx.stage().touches().targetOf(SdlInput::kFingerBase + 7), target.get());
  e.type = SDL_FINGERUP;
  SDL_PushEvent(&e);
  input.pump();
  EXPECT_EQ(fx.stage().touches().activeTouches(), 0);
}

TEST_F(SdlInputPump, EscapeAndBackReachTheNativeStage) {
  SdlInput input(fx.stage(), fx.renderer());
  struct Keys : HasLife {
    std::vector<int> codes;
    void onKey(KeyEvent& k) { codes.push_back(k.keyCode); }
  } keys;
  // The stage outlives this test and the callback is not removed by hand; HasLife ends it together
  // with keys.
  NativeStage::instance().keyDown().add(Callback<KeyEvent&>(&keys, &Keys::onKey));
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }
  input.pump();
  // Back arrives under the Escape key code, so listeners need to know only one of them.
  EXPECT_EQ(keys.codes, (std::vector<int>{SDLK_ESCAPE, SDLK_ESCAPE}));
}

TEST_F(SdlInputPump, RemovedFromThePollRegistryWhenGone) {
  { SdlInput input(fx.stage(), fx.renderer()); }
  // The input above is already destroyed. Had it stayed registered, pollAll would call into a dead
  // object.
  pushMouse(SDL_MOUSEBUTTONDOWN, 300, 400);
  PollRegistry::instance().pollAll();
  EXPECT_TRUE(phases.empty());
  // Nothing has read the press, so it is still queued.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
