// Touches injected at design coordinates, routed to the topmost touchable object and bubbled.
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"

using namespace platform;

namespace {

// Listeners made by on() write into this object through its address and keep a plain pointer to
// the object they report for, so both must outlive any dispatch.
struct Seen {
  std::vector<std::string> log;
  // Records "<listener>:<phase>@<target name>" for every touch of the event.
  EventListener on(DisplayObject* who) {
    return EventListener::anonymous([this, who](Event& e) {
      const TouchEvent* te = TouchEvent::cast(e);
      ASSERT_NE(te, nullptr);
      for (const Touch& t : te->touches()) {
        // Indexed by the numeric value of the phase, so the order must match that of TouchPhase.
        static const char* names[] = {"began", "moved", "stationary", "ended", "hover"};
        // A touch without a target is written as "-". The suffix "(out)" marks a touch that the
        // listening object is told of although it is not on that object.
        log.push_back(who->name() + ":" + names[int(t.phase)] + "@" + (t.target ? t.target->name() : "-") +
                      (t.isTouching(who) ? "" : "(out)"));
      }
    });
  }
};

std::shared_ptr<Quad> named(double x, double y, double w, double h, const std::string& n) {
  auto q = std::make_shared<Quad>(w, h);
  q->setPosition(x, y);
  q->setName(n);
  return q;
}

class TouchRouting : public ::testing::Test {
 protected:
  StagePtr stage = std::make_shared<Stage>();
  Seen seen;
};

TEST_F(TouchRouting, ImageInAContainerBubblesToTheContainer) {
  auto box = std::make_shared<Sprite>();
  box->setName("box");
  box->setPosition(100, 100);
  auto img = std::make_shared<Image>(nullptr);  // no texture: still its size and touchable
  img->setSize(50, 50);
  img->setName("img");
  box->addChild(img);
  stage->addChild(box);
  img->addEventListener(TouchEvent::TOUCH, seen.on(img.get()));
  box->addEventListener(TouchEvent::TOUCH, seen.on(box.get()));
  stage->setName("stage");
  stage->addEventListener(TouchEvent::TOUCH, seen.on(stage.get()));
  // A tap is a began and an ended at one point. Each phase climbs from the image through the box
  // to the stage before the next starts, and the target stays the image at every level.
  stage->touches().tap(120, 130);
  EXPECT_EQ(seen.log, (std::vector<std::string>{"img:began@img", "box:began@img", "stage:began@img",
                                                "img:ended@img", "box:ended@img", "stage:ended@img"}));
}

TEST_F(TouchRouting, TouchKeepsItsTargetUntilItEndsOutside) {
  auto a = named(0, 0, 100, 100, "a"), b = named(200, 0, 100, 100, "b");
  stage->addChild(a);
  stage->addChild(b);
  a->addEventListener(TouchEvent::TOUCH, seen.on(a.get()));
  b->addEventListener(TouchEvent::TOUCH, seen.on(b.get()));
  auto& tp = stage->touches();
  tp.began(50, 50);
  // The finger is now over b, but a touch belongs to the object it began on, so b hears nothing
  // and a receives the end as well.
  tp.moved(250, 50);
  EXPECT_EQ(tp.targetOf(0), a.get());
  tp.ended(250, 50);
  EXPECT_EQ(seen.log, (std::vector<std::string>{"a:began@a", "a:moved@a", "a:ended@a"}));
  EXPECT_EQ(tp.activeTouches(), 0);
}

TEST_F(TouchRouting, UntouchableObjectPassesTouchesThrough) {
  // Both quads cover the same area and over is added last, so it lies on top and would take the
  // touch if it were touchable.
  auto under = named(0, 0, 100, 100, "under"), over = named(0, 0, 100, 100, "over");
  over->setTouchable(false);
  stage->addChild(under);
  stage->addChild(over);
  under->addEventListener(TouchEvent::TOUCH, seen.on(under.get()));
  over->addEventListener(TouchEvent::TOUCH, seen.on(over.get()));
  stage->touches().began(10, 10);
  EXPECT_EQ(seen.log, (std::vector<std::string>{"under:began@under"}));
}

TEST_F(TouchRouting, TwoFingersKeepTheirOwnTargets) {
  auto a = named(0, 0, 100, 100, "a"), b = named(200, 0, 100, 100, "b");
  stage->addChild(a);
  stage->addChild(b);
  auto& tp = stage->touches();
  // The third argument is the id of the finger, and each id keeps a target of its own.
  tp.began(10, 10, 1);
  tp.began(210, 10, 2);
  EXPECT_EQ(tp.targetOf(1), a.get());
  EXPECT_EQ(tp.targetOf(2), b.get());
  tp.cancelAll();
  EXPECT_EQ(tp.activeTouches(), 0);
}

TEST_F(TouchRouting, HoverMovesBetweenObjectsAndTellsTheOldOneItLeft) {
  auto a = named(0, 0, 100, 100, "a"), b = named(200, 0, 100, 100, "b");
  stage->addChild(a);
  stage->addChild(b);
  a->addEventListener(TouchEvent::TOUCH, seen.on(a.get()));
  b->addEventListener(TouchEvent::TOUCH, seen.on(b.get()));
  stage->touches().hover(10, 10);
  stage->touches().hover(20, 10);
  // Crossing over sends two events. The old object hears first, with b already as the target,
  // which is why its entry reads "(out)"; then b gets its own.
  stage->touches().hover(210, 10);
  EXPECT_EQ(seen.log, (std::vector<std::string>{"a:hover@a", "a:hover@a", "a:hover@b(out)", "b:hover@b"}));
  seen.log.clear();
  stage->touches().hoverOut();  // the pointer left the window
  // Nothing is hovered any more, so the second call adds no entry to the log.
  stage->touches().hoverOut();
  EXPECT_EQ(seen.log, (std::vector<std::string>{"b:hover@-(out)"}));
}

TEST_F(TouchRouting, TargetDisposedByItsOwnHandlerStillEndsSafely) {
  auto a = named(0, 0, 100, 100, "a");
  stage->addChild(a);
  // The handler uses a plain pointer because a shared one, kept in the quad's own listener, would
  // make the quad own itself.
  Quad* raw = a.get();
  int ended = 0;
  stage->addEventListener(TouchEvent::TOUCH, EventListener::anonymous([&](Event& e) {
    if (TouchEvent::cast(e)->getTouch(stage.get(), TouchPhase::Ended)) ++ended;
  }));
  raw->addEventListener(TouchEvent::TOUCH, EventListener::anonymous([&](Event&) { raw->removeFromParent(true); }));
  // The stage now holds the quad in place of the test, so the removal in the handler gives up that
  // hold while the began event is still being handled.
  a.reset();
  stage->touches().began(10, 10);
  stage->touches().ended(10, 10);  // the target is off the stage now: nothing bubbles to the stage
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(stage->numChildren(), 0);
}

// The stage owns the touch processor; a touch or hover left on it must not keep it alive.
TEST_F(TouchRouting, TouchesLeftOnTheStageDoNotKeepItAlive) {
  for (bool hover : {false, true}) {
    SCOPED_TRACE(hover ? "hover" : "touch");
    StagePtr s = std::make_shared<Stage>();
    int seenOnStage = 0;
    s->addEventListener(TouchEvent::TOUCH, EventListener::anonymous([&](Event&) { ++seenOnStage; }));
    if (hover)
      s->touches().hover(10, 10);
    else
      s->touches().began(10, 10);  // never ends
    // The stage has no children, so it is itself the target. The count shows that the touch or
    // hover was taken up before the stage is let go.
    EXPECT_EQ(seenOnStage, 1);
    std::weak_ptr<Stage> watch = s;
    // A strong reference from the processor back to its target would form a cycle here, and the
    // weak pointer would never expire.
    s.reset();
    EXPECT_TRUE(watch.expired());
  }
}

TEST_F(TouchRouting, TouchOutsideTheStageIsIgnored) {
  stage->touches().began(-5, 10);
  EXPECT_EQ(stage->touches().activeTouches(), 0);
  // No touch was registered for this finger, so its end must pass without effect.
  stage->touches().ended(-5, 10);
}

}  // namespace
