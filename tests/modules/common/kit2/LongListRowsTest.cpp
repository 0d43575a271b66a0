// Widget kit rows in the runtime's long list: culled away and attached again, a row shows the
// same display list and its controls still answer.
#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

#include "Kit2Fixture.h"
#include "modules/common/ItemListBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/LongList.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

namespace {

// Every object below root: type, name, place, visibility and text, in display order.
std::string describe(platform::DisplayObject& root) {
  std::ostringstream o;
  for (platform::DisplayObject* d : findAll(root, [](platform::DisplayObject&) { return true; })) {
    o << typeid(*d).name() << ' ' << d->name() << ' ' << d->x() << ',' << d->y() << ' ' << d->visible();
    if (auto* t = dynamic_cast<platform::TextField*>(d)) o << ' ' << t->text();
    o << '\n';
  }
  return o.str();
}

}  // namespace

class LongListRowsTest : public Kit2Test {};

TEST_F(LongListRowsTest, CulledRowsKeepTheirDisplayListAndListeners) {
  auto list = place(std::make_shared<platform::ui::LongList>(612, 500), 14, 100);
  list->stack(0, 4);  // rows added later are stacked as they come
  std::vector<std::shared_ptr<ItemListBox>> rows;
  for (int i = 0; i < 12; ++i) {
    rows.push_back(std::make_shared<ItemListBox>(bagRow(i + 1, 2001), item(2001), Value::null(), 3));
    list->addRow(rows.back());
  }
  ASSERT_TRUE(rows[0]->isBuilt());
  EXPECT_FALSE(rows[11]->isBuilt());  // bag rows are built when first shown
  const std::string before = describe(*rows[0]);
  ASSERT_NE(rows[0]->_choseBtn, nullptr);
  int pressed = 0;
  auto* button = rows[0]->_choseBtn.get();
  button->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener::anonymous([&, button](platform::Event& e) {
    auto* te = platform::TouchEvent::cast(e);
    if (te && te->getTouch(button, platform::TouchPhase::Ended)) ++pressed;
  }));

  list->scrollToEnd();
  EXPECT_EQ(rows[0]->parent(), nullptr);
  EXPECT_TRUE(rows[11]->isBuilt());
  list->scrollToTop();
  ASSERT_NE(rows[0]->parent(), nullptr);
  EXPECT_EQ(describe(*rows[0]), before);

  tapOn(*rows[0]->_choseBtn);
  EXPECT_EQ(pressed, 1);
}
