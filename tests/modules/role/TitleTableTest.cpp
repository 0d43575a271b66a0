// The title table: the start offset and highlight by the role's title, the culled list, the bar,
// the close on release, and the veil and HUD lock around it on the role page.
#include <gtest/gtest.h>

#include <functional>

#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/BodyArea.h"
#include "modules/role/ui/TitleBox.h"
#include "support/home/StubModules.h"
#include "support/role/RolePageFixture.h"

using modules::role::TitleBox;
using platform::Value;

namespace {

using TitleTable = testsupport::RolePageTest;

Value titles() { return data::DataManager::getConfigData("user_title"); }
Value roleWith(const char* title, const char* upgrade = "120") {
  return Value::object({{"title", title}, {"upgrade_popularity", upgrade}});
}
// A child that is not a text field reads as an empty string, so a wrong index shows up as a failed
// comparison and not as a crash.
std::string text(const std::shared_ptr<platform::Sprite>& row, int i) {
  auto t = std::dynamic_pointer_cast<platform::TextField>(row->getChildAt(i));
  return t ? t->text() : std::string();
}

}  // namespace

// The index is the title's place in the table, so title "10" gives 9, and an unknown title gives
// -1 with offset 0. The offset is not simply the row's y: index 2 has 54, while that row stands at
// 52.
TEST_F(TitleTable, StartOffsetAndHighlightByTheCurrentTitle) {
  ASSERT_GE(titles().size(), 12u);
  struct Case {
    const char* title;
    int index;
    double offset;
  } cases[] = {{"1", 0, 0}, {"10", 9, 245}, {"3", 2, 54}, {"999", -1, 0}};
  for (const auto& c : cases) {
    TitleBox box(roleWith(c.title), titles());
    EXPECT_EQ(box._currentIndex, c.index) << c.title;
    EXPECT_EQ(box._startOffset, c.offset) << c.title;
    // The stored offset stays unclamped, but the list cannot scroll beyond its end, so the smaller
    // of the two is expected.
    EXPECT_EQ(box._list->verticalScrollPosition(), std::min(c.offset, box._list->maxVerticalScrollPosition()))
        << c.title;
    EXPECT_EQ(box._list->contentHeight(), titles().size() * TitleBox::ROW_H);
    int highlighted = 0;
    // The child named "reputationVal" serves as the mark of the highlighted row. One row has it,
    // or none when the title is unknown.
    for (auto& r : box._rows) highlighted += r->getChildByName("reputationVal") != nullptr;
    EXPECT_EQ(highlighted, c.index < 0 ? 0 : 1) << c.title;
  }
}

TEST_F(TitleTable, RowsAndColoursOfTheCurrentAndTheOthers) {
  TitleBox box(roleWith("3"), titles());
  ASSERT_EQ(box._rows.size(), titles().size());
  auto current = box._rows[2];
  // Row 2 at 52 means 26 for each row.
  EXPECT_EQ(current->y(), 52);
  EXPECT_EQ(box._headline->text(), "小有名气");
  EXPECT_EQ(box._barText->text(), "升级声望:120/900");
  auto colour = [](const platform::DisplayObjectPtr& o) {
    // The cast is not checked, so this may be called only for children that are text fields.
    return std::dynamic_pointer_cast<platform::TextField>(o)->format().color;
  };
  EXPECT_EQ(colour(current->getChildAt(1)), 0xFFFFFFu);
  EXPECT_EQ(colour(box._rows[0]->getChildAt(0)), 0x000000u);
  EXPECT_EQ(colour(box._rows[0]->getChildAt(1)), 0x9C2B24u);
  EXPECT_EQ(text(box._rows[0], 0), "江湖新秀");
}

// With no current row there is no next goal to measure against. The bar is then drawn at its full
// width and the headline stays empty.
TEST_F(TitleTable, NoCurrentTitleGivesAnEmptyHeadlineAndAFullBar) {
  TitleBox box(roleWith("999"), titles());
  EXPECT_EQ(box._headline->text(), "");
  EXPECT_EQ(box._expBox->shownWidth(), modules::common::ExpBox::FILL_W);
}

// The close button stands centred across the window, its bar text inside it.
TEST_F(TitleTable, TheCloseButtonIsCentredAndTheBarTextInsideTheWindow) {
  TitleBox box(roleWith("1", "120"), titles());
  // The bounds are all taken in the box's own coordinates; measured in different parents, they
  // could not be compared.
  const auto window = box._panel->getBounds(&box);
  const auto close = box._closeBtn->getBounds(&box);
  EXPECT_NEAR(close.x + close.width / 2, window.x + window.width / 2, 2);
  const auto bar = box._barText->getBounds(&box);
  EXPECT_LE(bar.right(), window.right());
}

TEST_F(TitleTable, OnlyRowsMeetingTheWindowAreAttached) {
  TitleBox box(roleWith("1"), titles());
  const int rows = static_cast<int>(box._rows.size());
  // The division drops the part row and the 1 adds it back. The limit below allows one more, for a
  // row cut off at each end: a window of 100 over rows of 26 holds 3.8 rows, counted as 4, but
  // scrolled by 25 it meets 5.
  const int window = static_cast<int>(TitleBox::LIST_H / TitleBox::ROW_H) + 1;
  EXPECT_LE(box._list->attachedCount(), window + 1);
  // At the far end the first row must be detached and the last one attached, so rows are let go as
  // well as added.
  box._list->setVerticalScrollPosition(box._list->maxVerticalScrollPosition());
  EXPECT_FALSE(box._list->isAttached(0));
  EXPECT_TRUE(box._list->isAttached(rows - 1));
}

// The HUD has to be shown first, so that the lock can be seen to go on with the table and off
// again. Table, veil and lock come together on the tap and go together on the release of the close
// button.
TEST_F(TitleTable, ThePlateOpensItOverAVeilAndTheReleaseClosesIt) {
  showHud();
  build();
  frames(5);
  ASSERT_TRUE(page->_pages[0]->_titleBtn);
  tapOn(*page->_pages[0]->_titleBtn);
  ASSERT_TRUE(page->_titleBox);
  EXPECT_TRUE(page->_veil && page->_veil->parent());
  EXPECT_EQ(page->_titleBox->_headline->text(), "小有名气");
  EXPECT_TRUE(testsupport::StubModules::opened.empty()) << "the plate is no tap on the picture";
  EXPECT_TRUE(ui().locked());
  pressOn(*page->_titleBox->_closeBtn);
  EXPECT_TRUE(page->_titleBox) << "not on the press";
  releaseOn(*page->_titleBox->_closeBtn);
  EXPECT_FALSE(page->_titleBox);
  EXPECT_FALSE(page->_veil);
  EXPECT_FALSE(ui().locked());
}

// Whatever rebuilds the slots and the panel (a head, a swipe, a push, before the table opens or
// while it is open), the table's overlay stays on top and a tap inside it reaches nothing below.
TEST_F(TitleTable, TheTableKeepsCoveringThePageAfterEveryRebuild) {
  // Wraps an event name in a function for the table below. The pointer is copied and not the text,
  // so the name has to outlive the case.
  const auto push = [](const char* what) { return [what] { core::MessageManager::dispatch(what); }; };
  struct Case {
    const char* name;
    // Either step may be empty, and the loop checks for that before calling, since calling an
    // empty std::function throws.
    std::function<void()> before, during;
  };
  const Case cases[] = {
      {"a head chosen, then the table", [this] { tapOn(*page->_teamArea->_headBoxArr[2]); }, nullptr},
      {"a swipe, then the table", [this] { swipe(-modules::role::RoleUI::PAGE_W); }, nullptr},
      {"a bag push, then the table", push(events::DataEvent::BAG_DATA_CHANGE), nullptr},
      {"the table, then a bag push", nullptr, push(events::DataEvent::BAG_DATA_CHANGE)},
      {"the table, then a hero push", nullptr, push(events::DataEvent::HERO_DATA_CHANGE)},
  };
  showHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build();
    frames(5);
    if (c.before) c.before();
    // Only the pages near the window are made: the first of them asks for the table.
    for (auto& p : page->_pages)
      if (p) {
        p->dispatchEventWith(modules::common::BodyArea::SHOW_TITLE);
        break;
      }
    ASSERT_TRUE(page->_titleBox);
    if (c.during) c.during();
    // The last child is drawn on top and is hit first. A rebuild that adds new slots at the end
    // would put them above the overlay and move it from this index.
    EXPECT_EQ(page->getChildIndex(page->_overlay.get()), page->numChildren() - 1);
    // Taps the slots as they are after the rebuild, so newly made boxes are covered too. No module
    // and no toast may come of it, as the overlay takes the touch.
    for (auto& b : page->_equipBoxes) tapOn(*b);
    for (auto& b : page->_gestBoxes) tapOn(*b);
    tapOn(*page->_actionBox);
    tapOn(*page->_passiveBox);
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(ui().locked());
    // Each case gets a page of its own, and the record is emptied so that the next case's check
    // for no opened module starts clean.
    page->destroy();
    page.reset();
    testsupport::StubModules::opened.clear();
  }
}
