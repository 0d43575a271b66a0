// The temple's texts that stand centred or right-aligned on something: the token counts on
// their strip and the recruit card's name on its plate.
#include <gtest/gtest.h>

#include "modules/heroVisit/HeroVisitUI.h"
#include "modules/heroVisit/ui/HeroVisitBox.h"
#include "modules/heroTemple/ui/HeroTempleUI.h"
#include "platform/display/Image.h"
#include "support/temple/TempleFixture.h"
#include "support/text/InkPlace.h"

using platform::Value;
using testsupport::expectInkOn;
using testsupport::InkAlign;

namespace {
class TempleTexts : public testsupport::TempleTest {};
}  // namespace

TEST_F(TempleTexts, TokenCountsAreRightAlignedAndCardNamesCentredOnTheirPlates) {
  showHud();
  pushRole(Value::object({{"token1", "7"}, {"token2", "12345"}, {"token3", "88"}}));
  openTemple();
  ASSERT_TRUE(visitUI());
  const auto ui = temple()->_heroTempleUI;
  const auto strip = ui->strip()->getBounds(nullptr);
  // Each count stands in its 80-point box on the strip, its digits ending at the box's right edge.
  for (int k = 1; k <= 3; ++k) {
    auto& t = *ui->tokenText(k);
    const platform::Rectangle box{strip.x + modules::heroTemple::HeroTempleUI::TOKEN_X[k - 1] + 30, strip.y, 80, 28};
    expectInkOn(t, box, InkAlign::Right, "token" + std::to_string(k) + " \"" + t.text() + "\"", 2);
  }
  ASSERT_FALSE(visitUI()->cards().empty());
  ASSERT_TRUE(waitFor([&] {
    for (const auto& c : visitUI()->cards())
      if (!c->drawn()) return false;
    return true;
  }));
  for (const auto& card : visitUI()->cards()) {
    auto* plate = testsupport::findNamedAs<platform::Image>(*card, "namePlate");
    auto* name = testsupport::findNamedAs<platform::TextField>(*card, "heroName");
    ASSERT_TRUE(plate && name);
    expectInkOn(*name, plate->getBounds(nullptr), InkAlign::Centre, "card name " + name->text());
  }
}
