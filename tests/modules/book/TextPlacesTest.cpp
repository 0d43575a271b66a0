// The hero book's texts that stand centred: the two notes across the page, the experience text
// on its bar, the pressed card's name on its plate and the soul dialog's note and experience; and
// the level-up row clear of the notes.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "modules/common/ExpBox.h"
#include "modules/heroBook/ui/SoulAlertBox.h"
#include "platform/display/Image.h"
#include "support/screen/ScreenCheck.h"
#include "support/text/InkPlace.h"

using testsupport::expectInkOn;
using testsupport::findNamed;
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

// The level-up row: the pack's button is wider than the room the row first gave it, and the row
// stood on the level note above it; the collected stamp stood on the cap note's end.
TEST_F(BookTexts, TheLevelUpRowStandsApartAndClearOfTheNotesAndSoDoesTheStamp) {
  openBook();
  const auto ui = book();
  frame();
  const std::vector<std::pair<const char*, platform::DisplayObjectPtr>> row = {
      {"元神升级", ui->soulButton()}, {"银币升级", ui->levelButton()}, {"moreTimes", ui->moreButton()},
      {"元宝 box", ui->choseBox()},  {"item 265", ui->itemBox()}};
  const auto meet = [](const platform::Rectangle& a, const platform::Rectangle& b) {
    const auto r = a.intersection(b);
    return r.width > 0.5 && r.height > 0.5;
  };
  for (std::size_t i = 0; i < row.size(); ++i)
    for (std::size_t j = i + 1; j < row.size(); ++j)
      EXPECT_FALSE(meet(row[i].second->getBounds(nullptr), row[j].second->getBounds(nullptr)))
          << row[i].first << " and " << row[j].first;
  for (const char* name : {"capNote", "levelNote"}) {
    auto* note = findNamedAs<platform::TextField>(*ui, name);
    ASSERT_TRUE(note) << name;
    const auto ink = testsupport::inkOnStage(*note);
    for (const auto& [what, control] : row) EXPECT_FALSE(meet(ink, control->getBounds(nullptr))) << name << " under " << what;
    auto* stamp = findNamed(*ui, "hasGet");
    ASSERT_TRUE(stamp && stamp->stage()) << "roll 1 is complete: its stamp shows";
    EXPECT_FALSE(meet(ink, stamp->getBounds(nullptr))) << name << " under the stamp";
  }
}

TEST_F(BookTexts, TheSoulDialogsCapNoteAndExperienceAreCentred) {
  openBook();
  tapButton(book()->soulButton());
  ASSERT_TRUE(book()->soulBox());
  frames(2);
  auto& box = *book()->soulBox();
  const auto frameBounds = box.frame->getBounds(nullptr);
  const auto at = box.localToGlobal({0, 0});
  auto* exp = findNamedAs<platform::TextField>(box, "soulExp");
  ASSERT_TRUE(exp);
  const auto bar = box.bar()->localToGlobal({0, 0});
  expectInkOn(*exp, {bar.x, bar.y, modules::common::ExpBox::FILL_W, 20}, InkAlign::Centre, "soulExp " + exp->text());
  auto* cap = findNamedAs<platform::TextField>(box, "soulCapNote");
  ASSERT_TRUE(cap);
  expectInkOn(*cap, {at.x, frameBounds.y, static_cast<double>(box.frame->panelWidth()), 30}, InkAlign::Centre,
              "soulCapNote");
}

// The dialogs are centred by the frame they draw, which the tiles may make wider than asked, and
// the bonus panel's heading is centred on it.
TEST_F(BookTexts, TheSoulAndPrizeDialogsLieInsideTheScreen) {
  openBook();
  const platform::Rectangle screen{0, 0, 640, 960};
  tapButton(book()->soulButton());
  ASSERT_TRUE(book()->soulBox());
  frames(2);
  testsupport::expectInside(book()->soulBox()->frame, screen);
  const auto soul = book()->soulBox()->frame->getBounds(nullptr);
  EXPECT_NEAR(soul.x + soul.width / 2, 320, 1) << "soul dialog";
  tapButton(book()->soulBox()->cancelBtn);
  ASSERT_FALSE(book()->soulBox());
  tapButton(book()->prizeButton());
  ASSERT_TRUE(book()->prizeBox());
  frames(2);
  testsupport::expectInside(book()->prizeBox()->frame, screen);
  const auto prize = book()->prizeBox()->frame->getBounds(nullptr);
  EXPECT_NEAR(prize.x + prize.width / 2, 320, 1) << "prize panel";
  auto* heading = findNamedAs<platform::TextField>(*book()->prizeBox(), "prizeHeading");
  ASSERT_TRUE(heading);
  expectInkOn(*heading, {prize.x, prize.y, prize.width, 30}, InkAlign::Centre, "prizeHeading");
}
