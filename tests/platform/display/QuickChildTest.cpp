// Taking children out and putting them back without disposing them (pooled digit and line displays).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "support/display/RenderFixture.h"

using namespace platform;
using testsupport::RenderFixture;
using testsupport::solidTexture;

namespace {

// A pooled display goes through this cycle: put in, taken out, put in again. The image must
// survive the middle step with its texture, or the second drawing would show nothing.
TEST(QuickChildren, ImageTakenOutKeepsItsTextureAndDrawsAgain) {
  RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  fx.stage().setColor(0x000000);
  auto box = std::make_shared<Sprite>();
  fx.stage().addChild(box);
  auto img = std::make_shared<Image>(solidTexture(20, 20, 0xFF0000));
  img->setPosition(100, 100);
  box->addQuiackChild(img);
  EXPECT_TRUE(fx.snap()->at(110, 110).near(0xFF0000));

  // The child comes back as a shared pointer, so the caller can keep it alive after the box has
  // let go of it.
  EXPECT_EQ(box->removeQuickChild(img.get()), img);
  EXPECT_EQ(img->parent(), nullptr);
  EXPECT_FALSE(img->isDisposed());
  ASSERT_NE(img->texture(), nullptr);
  EXPECT_TRUE(fx.snap()->at(110, 110).near(0x000000));

  box->addQuiackChild(img);
  EXPECT_TRUE(fx.snap()->at(110, 110).near(0xFF0000));
}

TEST(QuickChildren, AddGoesOnTopAndSendsTheEventsOfAddChild) {
  Stage stage;
  auto box = std::make_shared<Sprite>();
  stage.addChild(box);
  auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
  // With one child already in the box, index 1 for the second shows that it was appended on top
  // and not put underneath.
  box->addChild(first);
  // The listeners sit on the child itself, and the list keeps the order of arrival: ADDED before
  // ADDED_TO_STAGE, then REMOVED before REMOVED_FROM_STAGE.
  std::vector<std::string> seen;
  for (const char* t : {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
    second->addEventListener(t, EventListener::anonymous([&seen](Event& e) { seen.push_back(e.type()); }));

  box->addQuiackChild(second);
  EXPECT_EQ(box->getChildIndex(second.get()), 1);
  box->removeQuickChild(second);
  EXPECT_EQ(seen, (std::vector<std::string>{Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED,
                                            Event::REMOVED_FROM_STAGE}));
}

TEST(QuickChildren, StrangersAndAncestorsAreRefused) {
  auto outer = std::make_shared<Sprite>();
  auto box = std::make_shared<Sprite>();
  outer->addChild(box);
  auto child = std::make_shared<Sprite>();
  box->addChild(child);
  auto stranger = std::make_shared<Sprite>();
  auto elsewhere = std::make_shared<Sprite>();
  elsewhere->addChild(stranger);

  // A child of another container is refused with null and stays where it is.
  EXPECT_EQ(box->removeQuickChild(stranger), nullptr);
  EXPECT_EQ(stranger->parent(), elsewhere.get());
  EXPECT_EQ(box->numChildren(), 1);

  // Taking in its own parent, or itself, would close a loop in the display tree. Both calls return
  // null and leave the parents and the child count as they were.
  EXPECT_EQ(box->addQuiackChild(outer), nullptr);
  EXPECT_EQ(box->addQuiackChild(box), nullptr);
  EXPECT_EQ(outer->parent(), nullptr);
  EXPECT_EQ(box->parent(), outer.get());
  EXPECT_EQ(box->numChildren(), 1);
}

}  // namespace
