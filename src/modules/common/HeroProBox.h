#pragma once
// The hero attribute panel: ten attributes on two swipeable pages and, in its full form
// (types 0 and 3), power, breakthrough count, level and experience bar with the break and
// hero-book buttons.
#include <array>
#include <memory>

#include "modules/common/KitButton.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Value.h"

namespace modules::common {

class HeroProBox : public platform::Sprite {
 public:
  static constexpr const char* GOTO_HERO_BREAK = "goto_hero_break";
  static constexpr const char* GOTO_HERO_BOOK = "goto_hero_book";
  static constexpr const char* CLOSE = "close";
  static constexpr double BAR_W = 160;

  explicit HeroProBox(int type = 0, bool isBig = false, bool needBreakSign = false);
  void setVal(const platform::Value& heroData);
  void distory();

  int _type;
  bool _needBreakSign;
  int _now_page = 0;
  std::shared_ptr<platform::ui::ScrollContainer> _pager;
  std::array<std::shared_ptr<platform::TextField>, 10> _titles, _values;
  platform::ImagePtr _dot1, _dot2, _fill, _breakIcon;
  std::shared_ptr<platform::TextField> _levelText, _powerText, _breakText;
  platform::QuadPtr _cover;
  KitButtonPtr _bookBtn, _breakBtn;

 private:
  void onScroll(platform::Event& e);
  void onBook(platform::Event& e);
  void onBreak(platform::Event& e);
  void showPage(int page);
  void put(const platform::DisplayObjectPtr& obj, bool on);
};

}  // namespace modules::common
