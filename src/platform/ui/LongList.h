#pragma once
// A vertical list that builds every row at once and attaches only the rows inside the window:
// a row is on the display list exactly while its span [y, y + height] meets [p, p + view
// height] (edges included, p the scroll position). Rows are owned whether attached or not; a
// detached row keeps its children and listeners and gets the stage events as it leaves and
// comes back. Attached rows are drawn in list order.
//
// Placement: a row keeps the x and y its screen gives it, or stack() places the rows in list
// order (and keeps doing so as rows are added or removed). A row's y and height (the bottom of
// its own bounds) are read when it is added and at restack(): culling a long list then walks
// one packed array, never thousands of rows scattered in memory. A screen that moves or
// resizes rows after adding them calls restack().
//
// Taps: a touch that began on a row and ends on it, did not become a drag and did not catch the
// list while it moved dispatches "rowTap" with {index}; isTap() gives the same answer to any
// handler during that touch's end. The row a touch began on stays attached until the touch
// ends, so that its moves keep reaching the list while the finger drags it out of the window.
#include <memory>
#include <vector>

#include "platform/ui/ScrollContainer.h"

namespace platform::ui {

class LongList : public ScrollContainer {
 public:
  static constexpr const char* ROW_TAP = "rowTap";

  LongList(double width = 0, double height = 0);

  void addRow(const DisplayObjectPtr& row);
  // index 0 .. rowCount(); another index does nothing (traced).
  void addRowAt(const DisplayObjectPtr& row, int index);
  void removeRow(const DisplayObject* row, bool dispose = false);
  void removeRow(const DisplayObjectPtr& row, bool dispose = false) { removeRow(row.get(), dispose); }
  void removeAllRows(bool dispose = false);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Null for an index outside the rows.
  DisplayObjectPtr rowAt(int index) const;
  // -1 for an object that is not a row of this list.
  int indexOf(const DisplayObject* row) const;
  bool isAttached(int index) const;
  int attachedCount() const;

  // Rows in list order from top, each gap below the bottom of the one before; centred across
  // the view's width when centred.
  void stack(double top = 0, double gap = 0, bool centred = false);
  // Reads the rows' places and sizes again (after the screen changed them), places them again
  // when stacked, culls.
  void restack();
  // The scrolled height; by default (or after a negative value) the bottom of the lowest row.
  void setContentHeight(double h);
  double contentHeight() const;

  bool isTap(const Touch& touch) const;

  // Clamped to the scroll range; a row index outside the rows does nothing (traced).
  void scrollToRow(int index);
  void scrollToTop();
  void scrollToEnd();

  void dispose() override;

 protected:
  Rectangle measureContent() override;
  void scrolled() override;
  void tapped(const Touch& t) override;

 private:
  struct Row {
    DisplayObjectPtr object;
    double y = 0, height = 0;
    bool attached = false;
  };
  void onTouch(Event& e);
  void cull();
  // Places the rows from that index on (when stacked) and culls.
  void rowsChanged(std::size_t from);
  void place(std::size_t from);
  void detach(Row& row);
  DisplayObject* rowOf(DisplayObject* target) const;
  static double measure(DisplayObject& row);

  std::vector<Row> rows_;
  std::vector<char> inWindow_;
  double explicitHeight_ = -1;
  bool stacked_ = false, centred_ = false;
  double top_ = 0, gap_ = 0;
  bool culling_ = false;
  // The touch the list follows for taps: its id, its target and the row it began on.
  int tapId_ = -1;
  const DisplayObject* tapTarget_ = nullptr;
  DisplayObject* tapRow_ = nullptr;
  DisplayObject* pinned_ = nullptr;  // kept attached while its touch lasts
};

using LongListPtr = std::shared_ptr<LongList>;

}  // namespace platform::ui
