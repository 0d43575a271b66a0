// The hero book's texts that stand centred: the two notes across the page, the experience text
// on its bar and the pressed card's name on its plate.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "modules/common/ExpBox.h"
#include "platform/display/Image.h"
#include "support/text/InkPlace.h"

using testsupport::expectInkOn;
using testsupport::findNamedAs;
using testsupport::InkAlign;

namespace {
class BookTexts : public booktest::BookTest {};
}  // namespace

TEST_F(BookTexts, NotesExperienceAndCardNameAreCentredOnWhatTheyStandOn) {
  openBook();
  const auto ui = book();
  frame();
  const auto page = ui->getBounds(nullptr);
  const platform::Rectangle across{0, page.y, 640, 30};
  for (const char* name : {"capNote", "levelNote"}) {
    auto* t = findNamedAs<platform::TextField>(*ui, name);
    ASSERT_TRUE(t) << name;
    expectInkOn(*t, across, InkAlign::Centre, name);
  }
  auto* exp = findNamedAs<platform::TextField>(*ui, "bookExp");
  ASSERT_TRUE(exp);
  const auto bar = ui->bar()->localToGlobal({0, 0});
  expectInkOn(*exp, {bar.x, bar.y, modules::common::ExpBox::FILL_W, 20}, InkAlign::Centre, "bookExp " + exp->text());

  press(ui->portraits()[0].picture);
  ASSERT_TRUE(ui->card());
  ASSERT_TRUE(waitFor([&] { return ui->card()->drawn(); }));
  auto* plate = findNamedAs<platform::Image>(*ui->card(), "namePlate");
  auto* name = findNamedAs<platform::TextField>(*ui->card(), "heroName");
  ASSERT_TRUE(plate && name);
  expectInkOn(*name, plate->getBounds(nullptr), InkAlign::Centre, "card name " + name->text());
  release(600, 100);
}
