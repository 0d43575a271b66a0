// Geometry, tree operations and the added/removed events of the display list.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

std::shared_ptr<Quad> quad(double w, double h, const std::string& name = "") {
  auto q = std::make_shared<Quad>(w, h);
  q->setName(name);
  return q;
}

// Compares within 1e-9, because rotated corners go through sine and cosine and may miss whole
// numbers slightly.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(DisplayGeometry, BoundsFollowPivotScaleAndRotation) {
  // The pivot is the point of the object that lands on its position, so pivot (20, 10) moves the
  // left top corner to (80, 40). Mirroring runs the width leftwards, from 100 to 60. The quarter
  // turn takes corner (-20, -10) from the pivot to (10, -20) and the opposite one to (-10, 20),
  // giving x 90 to 110 and y 30 to 70.
  struct Case {
    const char* what;
    double px, py, sx, sy, rot;
    Rectangle expected;  // in the parent's space, object at (100, 50), size 40 x 20
  } cases[] = {
      {"plain", 0, 0, 1, 1, 0, {100, 50, 40, 20}},
      {"pivot", 20, 10, 1, 1, 0, {80, 40, 40, 20}},
      {"scaled", 0, 0, 2, 0.5, 0, {100, 50, 80, 10}},
      {"mirrored", 0, 0, -1, 1, 0, {60, 50, 40, 20}},
      {"quarter turn about the pivot", 20, 10, 1, 1, std::numbers::pi / 2, {90, 30, 20, 40}},
  };
  for (const Case& c : cases) {
    auto parent = std::make_shared<Sprite>();
    auto q = quad(40, 20);
    q->setPosition(100, 50);
    q->setPivotX(c.px);
    q->setPivotY(c.py);
    q->setScaleX(c.sx);
    q->setScaleY(c.sy);
    q->setRotation(c.rot);
    parent->addChild(q);
    SCOPED_TRACE(c.what);
    expectRect(q->getBounds(parent.get()), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

TEST(DisplayGeometry, WidthWritesScaleAndReadsBounds) {
  auto parent = std::make_shared<Sprite>();
  auto q = quad(40, 20);
  parent->addChild(q);
  q->setWidth(100);
  // The scale is worked out from the unscaled width, 100 / 40 = 2.5, so writing the same width
  // again changes nothing.
  EXPECT_DOUBLE_EQ(q->scaleX(), 2.5);
  q->setWidth(100);  // a second write does not compound
  EXPECT_DOUBLE_EQ(q->scaleX(), 2.5);
  EXPECT_DOUBLE_EQ(q->width(), 100);
  q->setRotation(std::numbers::pi / 2);
  // After a quarter turn the unscaled height of 20 lies along the parent's x axis, so that is the
  // width read.
  EXPECT_NEAR(q->width(), 20, 1e-9);  // bounds in the parent's space
}

TEST(DisplayGeometry, LocalAndGlobalPointsRoundTripThroughNestedTransforms) {
  Stage stage;
  auto outer = std::make_shared<Sprite>();
  outer->setPosition(100, 100);
  outer->setScale(2);
  auto inner = quad(10, 10);
  inner->setPosition(5, 5);
  inner->setRotation(std::numbers::pi);
  stage.addChild(outer);
  outer->addChild(inner);
  // The half turn takes (1, 0) to (-1, 0), the position moves it to (4, 5), and the outer scale
  // and offset give (108, 110).
  const Point g = inner->localToGlobal({1, 0});
  EXPECT_NEAR(g.x, 100 + 2 * (5 - 1), 1e-9);
  EXPECT_NEAR(g.y, 110, 1e-9);
  const Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 1, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  // Turned by half, the square covers -10 to 0 on both axes, and its position shifts that to -5 to
  // 5. The outer sprite doubles this and adds 100, which gives 90 to 110.
  expectRect(inner->getBounds(outer.get()), -5, -5, 10, 10);
  expectRect(outer->getBounds(nullptr), 90, 90, 20, 20);
}

TEST(DisplayTree, AddAtIndexRemoveAndLookUp) {
  auto box = std::make_shared<Sprite>();
  auto a = quad(1, 1, "a"), b = quad(1, 1, "b"), c = quad(1, 1, "c");
  box->addChild(a);
  box->addChild(c);
  box->addChildAt(b, 1);
  ASSERT_EQ(box->numChildren(), 3);
  EXPECT_EQ(box->getChildAt(1), b);
  EXPECT_EQ(box->getChildByName("c"), c);
  EXPECT_EQ(box->getChildByName("none"), nullptr);
  EXPECT_EQ(box->getChildIndex(c.get()), 2);
  // Moving c from 2 to 0 pushes a and b up by one.
  box->setChildIndex(c.get(), 0);
  EXPECT_EQ(box->getChildAt(0), c);
  EXPECT_EQ(box->addChildAt(quad(1, 1), 9), nullptr);  // index out of range is refused
  EXPECT_EQ(box->removeChild(b), b);
  EXPECT_EQ(b->parent(), nullptr);
  // It is no longer a child, so there is nothing to remove and the answer is null.
  EXPECT_EQ(box->removeChild(b), nullptr);
  box->removeChildren();
  EXPECT_EQ(box->numChildren(), 0);
}

TEST(DisplayTree, RemoveChildrenTakesAnInclusiveRange) {
  auto box = std::make_shared<Sprite>();
  std::vector<std::shared_ptr<Quad>> q;
  // emplace_back returns the stored pointer, so q keeps the quads alive after the box lets them
  // go.
  for (int i = 0; i < 5; ++i) box->addChild(q.emplace_back(quad(1, 1, std::to_string(i))));
  // Takes out 1 and 2 and, because of the last argument, disposes them; q[3] moves down to index
  // 1.
  box->removeChildren(1, 2, true);
  ASSERT_EQ(box->numChildren(), 3);
  EXPECT_EQ(box->getChildAt(1), q[3]);
  EXPECT_TRUE(q[1]->isDisposed());
  EXPECT_FALSE(q[3]->isDisposed());
  // Ends outside the list are cut to its range, so this empties the box.
  box->removeChildren(-3, 99);
  EXPECT_EQ(box->numChildren(), 0);
}

TEST(DisplayTree, ContainsIsDeepAndCyclesAreRefused) {
  auto root = std::make_shared<Sprite>();
  auto mid = std::make_shared<Sprite>();
  auto leaf = quad(1, 1);
  root->addChild(mid);
  mid->addChild(leaf);
  EXPECT_TRUE(root->contains(leaf.get()));
  // An object counts as containing itself.
  EXPECT_TRUE(root->contains(root.get()));
  EXPECT_FALSE(mid->contains(root.get()));
  // Taking in an ancestor, or itself, would close a loop in which walks up or down the tree never
  // end.
  EXPECT_EQ(mid->addChild(root), nullptr);
  EXPECT_EQ(mid->addChild(mid), nullptr);
  EXPECT_EQ(root->parent(), nullptr);
}

TEST(DisplayTree, AddingToAnotherParentMovesTheChild) {
  auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
  auto q = quad(1, 1);
  a->addChild(q);
  // No removal from a is needed first: addChild() takes the child out of its old parent, so it
  // never sits in two lists.
  b->addChild(q);
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(q->parent(), b.get());
  b->addChild(quad(1, 1));
  b->addChild(q);  // re-adding moves it to the top
  EXPECT_EQ(b->getChildIndex(q.get()), 1);
}

TEST(DisplayTree, ChildOutlivingItsParentForgetsIt) {
  auto q = quad(1, 1);
  {
    // The sprite dies at the end of this block while q lives on, so q's link to it must be cleared
    // or it would dangle.
    auto p = std::make_shared<Sprite>();
    p->addChild(q);
  }
  EXPECT_EQ(q->parent(), nullptr);
  q->removeFromParent();  // nothing to do, and safe
}

TEST(DisplayTree, StageEventsReachTheWholeSubtreeOnce) {
  auto stage = std::make_shared<Stage>();
  auto box = std::make_shared<Sprite>();
  auto leaf = quad(1, 1);
  box->addChild(leaf);
  std::vector<std::string> log;
  // who is kept as a bare pointer, which holds because the names passed in are string literals.
  auto note = [&log](const char* who) {
    return EventListener::anonymous([&log, who](Event& e) { log.push_back(std::string(who) + ":" + e.type()); });
  };
  box->addEventListener(Event::ADDED_TO_STAGE, note("box"));
  leaf->addEventListener(Event::ADDED_TO_STAGE, note("leaf"));
  leaf->addEventListener(Event::REMOVED_FROM_STAGE, note("leaf"));
  leaf->addEventListener(Event::ADDED, note("leaf"));
  box->addEventListener(Event::ADDED, note("box"));
  stage->addChild(box);
  // The leaf was put in the box before its listeners existed, so it logs no "added" of its own.
  // The parent hears of the stage before its child does.
  EXPECT_EQ(log, (std::vector<std::string>{"box:added", "box:addedToStage", "leaf:addedToStage"}));
  log.clear();
  auto other = std::make_shared<Sprite>();
  other->addChild(quad(1, 1));  // off stage: "added" bubbles, no stage events
  EXPECT_TRUE(log.empty());
  box->removeFromParent();
  // The box has no listener for removal, so the leaf's entry is the only one.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:removedFromStage"}));
  EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(DisplayTree, RemovedHandlerThatRemovesASiblingLeavesAConsistentTree) {
  auto stage = std::make_shared<Stage>();
  auto a = quad(1, 1, "a"), b = quad(1, 1, "b");
  stage->addChild(a);
  stage->addChild(b);
  // This handler runs while the removal of a is still under way, so a child index or count taken
  // before the event may no longer hold after it.
  a->addEventListener(Event::REMOVED_FROM_STAGE,
                      EventListener::anonymous([&](Event&) { stage->removeChild(b); }));
  stage->removeChild(a);
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), nullptr);
}

TEST(DisplayTree, DisposeReleasesChildrenListenersAndTexture) {
  auto box = std::make_shared<Sprite>();
  auto img = std::make_shared<Image>(nullptr);
  box->addChild(img);
  int calls = 0;
  img->addEventListener("x", EventListener::anonymous([&](Event&) { ++calls; }));
  // Disposing the box reaches down to the image and drops its listeners too, so the later dispatch
  // finds nobody.
  box->dispose();
  EXPECT_EQ(box->numChildren(), 0);
  EXPECT_EQ(img->parent(), nullptr);
  EXPECT_TRUE(img->isDisposed());
  img->dispatchEventWith("x");
  EXPECT_EQ(calls, 0);
}

TEST(DisplayHitTest, TopmostTouchableVisibleObjectIsHit) {
  Stage stage;
  auto below = quad(100, 100, "below"), above = quad(50, 50, "above");
  stage.addChild(below);
  stage.addChild(above);
  // (10, 10) lies in both quads and the one added later is on top; (70, 70) lies in the larger one
  // alone.
  EXPECT_EQ(stage.hitTest({10, 10}), above.get());
  EXPECT_EQ(stage.hitTest({70, 70}), below.get());
  above->setTouchable(false);
  EXPECT_EQ(stage.hitTest({10, 10}), below.get());
  above->setTouchable(true);
  above->setVisible(false);
  EXPECT_EQ(stage.hitTest({10, 10}), below.get());
  above->setVisible(true);
  above->setAlpha(0);  // transparent still takes touches
  EXPECT_EQ(stage.hitTest({10, 10}), above.get());
  // An empty spot inside the stage answers with the stage itself, while a point beyond its edge
  // answers null.
  EXPECT_EQ(stage.hitTest({300, 300}), &stage);
  EXPECT_EQ(stage.hitTest({700, 10}), nullptr);
}

TEST(DisplayHitTest, UntouchableContainerHidesItsChildrenAndClipCutsHits) {
  Stage stage;
  auto box = std::make_shared<Sprite>();
  auto inner = quad(100, 100);
  box->addChild(inner);
  stage.addChild(box);
  box->setClipRect(Rectangle{0, 0, 50, 50});
  EXPECT_EQ(stage.hitTest({10, 10}), inner.get());
  // The point is inside the quad, which reaches to 100, but outside the clip that ends at 50, so
  // the hit falls through to the stage.
  EXPECT_EQ(stage.hitTest({70, 70}), &stage);
  box->setTouchable(false);
  EXPECT_EQ(stage.hitTest({10, 10}), &stage);
}

TEST(DisplayImage, MissingTextureHasNoSizeAndSetTextureKeepsOrAdoptsSize) {
  auto img = std::make_shared<Image>(nullptr);
  EXPECT_EQ(img->width(), 0);
  // The pixel is one opaque white RGBA value, and its temporary vector lives until this statement
  // ends. The last rectangle gives the texture the 30 by 40 size that the image adopts below.
  auto t1 = Texture::fromTexture(Texture::fromPixels(1, 1, std::vector<std::uint8_t>(4, 255).data()),
                                 Rectangle{0, 0, 1, 1}, Rectangle{0, 0, 30, 40});
  img->setTexture(t1);
  EXPECT_EQ(img->width(), 0);  // keeps its size
  img->setTexture(t1, true);
  EXPECT_EQ(img->width(), 30);
  EXPECT_EQ(img->height(), 40);
}

}  // namespace
