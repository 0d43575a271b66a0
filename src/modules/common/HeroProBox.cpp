/*
 * Builds the attribute panel once in the constructor and afterwards only rewrites it, so setVal
 * can be called for one hero after another. The table kEntries ties each attribute's record field
 * to its page and place, and its index is shared by `_titles` and `_values`. In the full form
 * setVal also redraws the experience bar and attaches or detaches the break and book controls,
 * which start off the display list. Scrolling updates the page dots, and touches on the buttons
 * leave as events for the host.
 */
#include "modules/common/HeroProBox.h"

#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "modules/common/GameText.h"
#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/Fonts.h"

namespace modules::common {

using platform::Value;
using platform::text::HAlign;

namespace {
// One attribute: `id` finds its name, `field` its value in the hero record, and `y` counts from
// the top of its page. `second` picks the right column at x 125, where name (45) and value (70)
// end exactly at the page width of 240.
struct ProEntry {
  int id;
  const char* field;
  int page;
  double y;
  bool second;
};
constexpr std::array<ProEntry, 10> kEntries = {{{1, "hp", 0, 25, false},
                                             {2, "agile", 0, 25, true},
                                             {3, "attk", 0, 60, false},
                                             {4, "df", 0, 60, true},
                                             {5, "hit", 1, 20, false},
                                             {6, "dodge", 1, 20, true},
                                             {7, "crit", 1, 42.5, false},
                                             {8, "crit_df", 1, 42.5, true},
                                             {9, "wreck", 1, 65, false},
                                             {10, "block", 1, 65, true}}};
constexpr double kHeaderW = 395;
}  // namespace

// `isBig` lowers the pager, arrows and dots by 20 and leaves the header where it is. In types
// other than 0 and 3 the header members stay null, which is why setVal returns early for them.
HeroProBox::HeroProBox(int type, bool isBig, bool needBreakSign) : _type(type), _needBreakSign(needBreakSign) {
  const double drop = isBig ? 20 : 0;
  const bool full = _type == 0 || _type == 3;
  if (full) {
    auto proBg = kit::image("pro_bg");
    proBg->setPosition((kHeaderW - proBg->width()) / 2, -5);
    addChild(proBg);
    auto frame = kit::image("expbox_bg");
    frame->setPosition((kHeaderW - frame->width()) / 2, -5);
    addChild(frame);
    _fill = kit::image("exp_box_val");
    _fill->setPosition(frame->x() + 45, 35);
    // setVal computes the cover from BAR_W and not from the image, so the strip is stretched to
    // that same width.
    if (_fill->texture()) _fill->setSize(BAR_W, _fill->height());
    addChild(_fill);
    _levelText = kit::text(44, 30, "0", 30, 13, HAlign::Center, 30, 0xFFFFFF);
    addChild(_levelText);
    auto power = kit::image("icon_power");
    power->setPosition(proBg->x() + 60, proBg->y() + 5);
    addChild(power);
    _powerText = kit::text(100, 20, "0", power->x() + power->width(), power->y(), HAlign::Left, 25, 0xFF9900,
                           kit::OUTLINE);
    addChild(_powerText);
    // Created but not added: whether the icon and count show depends on the hero, so setVal
    // attaches them through put. The same goes for both buttons below.
    _breakIcon = kit::image("icon_break");
    _breakIcon->setPosition(_powerText->x() + 100, _powerText->y());
    _breakText = kit::text(20, 20, "0", _breakIcon->x() + _breakIcon->width(), _breakIcon->y(), HAlign::Left, 25,
                           0xFF9900, kit::OUTLINE);
    if (_type == 3) {
      _bookBtn = std::make_shared<KitButton>("icon_book", true, 300, 10);
      _bookBtn->sname = "bookBtn";
      _bookBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroProBox::onBook));
    }
    _breakBtn = std::make_shared<KitButton>("break_icon_btn", false, 340, 10);
    _breakBtn->sname = "gotoBreak";
    _breakBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroProBox::onBreak));
  }
  _pager = std::make_shared<platform::ui::ScrollContainer>(240, 100);
  _pager->setPosition(77.5, 50 + drop);
  _pager->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::On);
  _pager->setVerticalScrollPolicy(platform::ui::ScrollPolicy::Off);
  _pager->setSnapToPages(true);
  _pager->setPageWidth(240);
  std::array<std::shared_ptr<platform::Sprite>, 2> pages;
  for (int p = 0; p < 2; ++p) {
    pages[p] = std::make_shared<platform::Sprite>();
    pages[p]->setX(240.0 * p);
    // Each page is a whole 240 wide, also where its texts end earlier.
    auto span = std::make_shared<platform::Quad>(240, 100, 0x000000);
    span->setAlpha(0);
    pages[p]->addChild(span);
    _pager->addContent(pages[p]);
  }
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const ProEntry& e = kEntries[i];
    const double x = e.second ? 125 : 0;
    // An id missing from the table gives an empty title, and the value beside it is still shown.
    const std::string name(conf::GameConfig::lookup(conf::GameConfig::PRO_TO_ID, e.id, std::string_view()));
    // A two-character name at size 20 is a hair wider than its 45-point box: kept on one line,
    // centred on the box, it spills into the value box's blank margin instead of wrapping
    // down onto the next row.
    auto title = std::make_shared<GameText>(45, 25, name, x, e.y, false, "center", 20, false, 0x2F2108, false,
                                            platform::text::kGameFace);
    title->keepBox();
    _titles[i] = title;
    _values[i] = kit::text(70, 25, "0", x + 45, e.y, HAlign::Center, 20, 0x94160A);
    _values[i]->setName(e.field);
    pages[e.page]->addChild(_titles[i]);
    pages[e.page]->addChild(_values[i]);
  }
  _pager->updateBounds();
  addChild(_pager);
  _pager->addEventListener(platform::ui::ScrollContainer::SCROLL, platform::EventListener(this, &HeroProBox::onScroll));
  auto left = kit::image("pro_left");
  left->setPosition(55, 90 + drop);
  addChild(left);
  auto right = kit::image("pro_right");
  right->setPosition(313, 90 + drop);
  addChild(right);
  _dot1 = kit::image("page_light");
  _dot1->setPosition(170, 140 + drop);
  addChild(_dot1);
  _dot2 = kit::image("page_dark");
  _dot2->setPosition(190, 140 + drop);
  addChild(_dot2);
}

// Adds or removes only when the state really changes, so repeated setVal calls don't add a child
// that is already in place. A removed object lives on through its member pointer and can return
// for the next hero.
void HeroProBox::put(const platform::DisplayObjectPtr& obj, bool on) {
  if (!obj) return;
  if (on && obj->parent() != this) addChild(obj);
  if (!on && obj->parent() == this) obj->removeFromParent();
}

void HeroProBox::setVal(const Value& hero) {
  for (std::size_t i = 0; i < kEntries.size(); ++i) _values[i]->setText(kit::field(hero, kEntries[i].field));
  const bool full = _type == 0 || _type == 3;
  if (!full) return;
  // A record without one of these fields leaves the previous text standing, "0" at first.
  if (hero.has("surmount_times")) _breakText->setText(kit::field(hero, "surmount_times"));
  if (hero.has("fighting")) _powerText->setText(kit::field(hero, "fighting"));
  if (_cover) {
    _cover->removeFromParent(true);
    _cover = nullptr;
  }
  // A level without a known maximum shows the bar full.
  const double next = hero.get("next_exp").toNumber(), curr = hero.get("curr_exp").toNumber();
  const double share = next > 0 ? curr / next : 1;
  // The filled strip keeps its width; a black cover hides the part still to be earned, from the
  // right. With 30 of 120 points the share is 0.25, so the cover is 120 wide and starts 40 into
  // the bar. More points than needed make `len` negative and no cover is made; a negative share
  // counts as 0.
  const double len = BAR_W * (1 - (share >= 0 ? share : 0));
  if (len > 0) {
    _cover = std::make_shared<platform::Quad>(std::min(len, BAR_W), 8, 0x000000);
    _cover->setName("expCover");
    _cover->setTouchable(false);
    _cover->setPosition(_fill->x() + BAR_W - std::min(len, BAR_W), _fill->y() + 3);
    addChild(_cover);
  }
  _levelText->setText(kit::field(hero, "hero_lv"));
  // The main hero has no breakthrough controls; in type 3 its book button appears only when the
  // role's `ui_scene` list holds "5".
  if (hero.get("is_main").toInt() == 1) {
    put(_breakIcon, false);
    put(_breakText, false);
    put(_breakBtn, false);
    if (_type == 3) {
      const std::string scenes = kit::field(data::DataManager::getData("role_data"), "ui_scene");
      put(_bookBtn, kit::listHolds(scenes, "5"));
    }
  } else {
    put(_breakIcon, true);
    put(_breakText, true);
    put(_breakBtn, _needBreakSign);
    if (_type == 3) put(_bookBtn, false);
  }
}

void HeroProBox::onScroll(platform::Event&) {
  // Events during the movement are ignored; the page index is read once the pager rests.
  if (!_pager || _pager->isScrolling()) return;
  showPage(_pager->horizontalPageIndex());
}

void HeroProBox::showPage(int page) {
  _now_page = page;
  const bool second = page >= 1;
  _dot1->setTexture(kit::texture(second ? "page_dark" : "page_light"), true);
  _dot1->setName(second ? "page_dark" : "page_light");
  _dot2->setTexture(kit::texture(second ? "page_light" : "page_dark"), true);
  _dot2->setName(second ? "page_light" : "page_dark");
}

void HeroProBox::onBook(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  if (!te || !_bookBtn) return;
  // The button works by holding: the host hears GOTO_HERO_BOOK as the finger goes down and CLOSE
  // when it lifts.
  if (te->getTouch(_bookBtn.get(), platform::TouchPhase::Began)) dispatchEventWith(GOTO_HERO_BOOK);
  else if (te->getTouch(_bookBtn.get(), platform::TouchPhase::Ended)) dispatchEventWith(CLOSE);
}

void HeroProBox::onBreak(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  if (te && _breakBtn && te->getTouch(_breakBtn.get(), platform::TouchPhase::Ended)) dispatchEventWith(GOTO_HERO_BREAK);
}

void HeroProBox::distory() {
  if (_pager) {
    _pager->removeEventListener(platform::ui::ScrollContainer::SCROLL,
                                platform::EventListener(this, &HeroProBox::onScroll));
    _pager->removeFromParent(true);
    _pager = nullptr;
  }
  removeFromParent();
  dispose();
}

}  // namespace modules::common
