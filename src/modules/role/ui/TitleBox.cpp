/*
 * Builds the whole title table in the constructor: it finds the role's row, fills the headline and
 * progress bar from it, then lays out the rows and scrolls to the current one. Nothing is
 * refreshed afterwards, so new role data needs a new box. The close button only raises CLOSE;
 * taking the box down is left to whoever listens.
 */
#include "modules/role/ui/TitleBox.h"

#include <cmath>

#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"

namespace modules::role {

using platform::Value;
using platform::text::HAlign;

namespace {
constexpr double kW = 538, kH = 676;
constexpr std::uint32_t kRed = 0x9C2B24, kTitleGold = 0xF5DC68;
}  // namespace

TitleBox::TitleBox(const Value& role, const Value& titles) {
  _panel = std::make_shared<common::Panel>(static_cast<int>(kW), static_cast<int>(kH));
  _panel->setTitle("江湖名号");
  addChild(_panel);

  // Ids are compared as text and the first match wins. Without a match the record stays null and
  // _currentIndex stays -1, which marks no row and starts the list at the top.
  Value current;
  const std::string title = common::kit::field(role, "title");
  if (titles.isArray())
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (common::kit::field(titles[i], "id") == title) {
        current = titles[i];
        _currentIndex = static_cast<int>(i);
        break;
      }

  _headline = common::kit::text(kW, 40, common::kit::field(current, "title_name"), 0, 100, HAlign::Center, 30, kTitleGold);
  addChild(_headline);
  for (double x : {120.0, 390.0}) {
    auto ornament = common::kit::image("titleOrnament");
    ornament->setPosition(x, 108);
    addChild(ornament);
  }

  // No current row: the goal counts 0 and the bar shows full.
  const double now = role.get("upgrade_popularity").toNumber();
  const double goal = current.isObject() ? current.get("need_popularity").toNumber() : 0;
  _expBox = std::make_shared<common::ExpBox>();
  // A value that does not read as a finite number is passed on as 0, so the bar never receives NaN
  // or infinity.
  _expBox->setVal(std::isfinite(now) ? now : 0, std::isfinite(goal) ? goal : 0);
  _expBox->setPosition(40, 160);
  addChild(_expBox);
  _barText = common::kit::text(140, 24, "升级声望:" + common::kit::field(role, "upgrade_popularity") + "/" +
                                            common::kit::field(current, "need_popularity"),
                               390, 160, HAlign::Left, 15, 0xFFFFFF);
  addChild(_barText);

  auto band = common::kit::image("titleHeadBand");
  band->setPosition(59, 200);
  addChild(band);
  // The captions start at x 79, 179 and 349, from widths 100, 170 and 120. row() repeats the same
  // start and widths, so a change here must be made there too or the columns drift apart.
  double x = 79;
  for (auto [caption, w] : {std::pair{"名号", 100.0}, {"奖励历练/天", 170.0}, {"升级声望", 120.0}}) {
    addChild(common::kit::text(w, 26, caption, x, 205, HAlign::Center, 20, 0x000000));
    x += w;
  }

  _list = std::make_shared<platform::ui::LongList>(kW, LIST_H);
  _list->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::Off);
  _list->setPosition(0, 240);
  if (titles.isArray())
    for (std::size_t i = 0; i < titles.size(); ++i) {
      auto r = row(titles[i], static_cast<int>(i) == _currentIndex);
      r->setY(static_cast<double>(i) * ROW_H);
      _rows.push_back(r);
      _list->addRow(r);
    }
  // The rows are placed by hand at multiples of ROW_H, so the content height is given the same
  // way. It has to be set before the scroll limit is read below.
  _list->setContentHeight(static_cast<double>(_rows.size()) * ROW_H);
  addChild(_list);
  // Row 3 gives 27.3 * 3 = 81.9, cut to 81, a little past its top edge at 78. _startOffset keeps
  // this figure even when the list's scroll limit holds the real position lower.
  _startOffset = _currentIndex < 0 ? 0 : std::trunc(START_STEP * _currentIndex);
  _list->setVerticalScrollPosition(std::min(_startOffset, _list->maxVerticalScrollPosition()));

  _closeBtn = std::make_shared<common::KitButton>("globalBtn1", true, 0, 0, "关闭");
  // The button's position is its centre.
  _closeBtn->setPosition(kW / 2, 560);
  _closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &TitleBox::onClose));
  addChild(_closeBtn);
  // The button's listener goes when the box leaves the stage, so a box put back on the stage no
  // longer reacts to its button. Build a fresh one for each showing.
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &TitleBox::onRemoved));
}

std::shared_ptr<platform::Sprite> TitleBox::row(const Value& title, bool current) {
  auto r = std::make_shared<platform::Sprite>();
  if (current) {
    auto band = common::kit::image("reputationVal");
    band->setPosition(79, 0);
    r->addChild(band);
  }
  double x = 79;
  const std::pair<const char*, double> cols[] = {{"title_name", 100}, {"ll_award", 170}, {"need_popularity", 120}};
  for (std::size_t c = 0; c < 3; ++c) {
    // The current row is white throughout, to stand out on its band; in other rows the name is
    // black and the two figures are red.
    const std::uint32_t colour = current ? 0xFFFFFF : (c == 0 ? 0x000000 : kRed);
    r->addChild(common::kit::text(cols[c].second, ROW_H, common::kit::field(title, cols[c].first), x, 0,
                                  HAlign::Center, 20, colour));
    x += cols[c].second;
  }
  return r;
}

void TitleBox::onClose(platform::Event& e) {
  // The touch must end on the button: pressing it down does not close anything yet.
  const auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(_closeBtn.get(), platform::TouchPhase::Ended)) dispatchEventWith(CLOSE);
}

void TitleBox::onRemoved(platform::Event&) {
  // The list culls by itself; only the button was heard.
  _closeBtn->removeEventListeners(platform::TouchEvent::TOUCH);
}

}  // namespace modules::role
