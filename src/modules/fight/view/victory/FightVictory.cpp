/*
 * Fills the victory page and runs two independent chains from setData. The star row calls onStars,
 * which plays the rating animation, whose end calls onDone_; meanwhile each item box starts the
 * next through its own callback. ratingRun_ and itemsRun_ number the runs, and a callback that
 * captured an older number does nothing. setData does not remove earlier boxes, so clear() has to
 * come between two fills; it moves them to cache_, from which showItem takes them again.
 */
#include "modules/fight/view/victory/FightVictory.h"

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WidgetTextures.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using platform::Value;
using platform::text::HAlign;

namespace {
constexpr const char* kTrace = "fight";
constexpr std::uint32_t kCaptionColour = 0xF8E589;
constexpr std::uint32_t kValueColour = 0x33FF33;
constexpr double kCaptionX = 60, kValueX = 270;
constexpr double kStarsX = 300;
constexpr double kExpX = 170, kExpY = 110;

struct LineSpec {
  const char* caption;
  const char* field;
};
// The order of this table is the order of the lines on the page, from top to bottom.
constexpr LineSpec kLines[] = {{"获得经验", "exp"},     {"获得银币", "money"},   {"获得历练值", "ll"},
                               {"获得声望", "popularity"}, {"阵营贡献度", "gx"}, {"获得士气", "sq"}};

// A missing figure shows as nothing.
std::string figure(const Value& v) { return v.isNullish() ? std::string() : v.toText(); }

// "0", 0 and a missing field all mean none.
bool none(const Value& v) { return v.isNullish() || v.toText() == "0" || (v.isNumber() && v.toNumber() == 0); }

std::shared_ptr<platform::TextField> lineText(const std::string& s, double x, std::uint32_t colour) {
  auto t = common::kit::text(240, 36, s, x, 0, HAlign::Left, 30, colour, "lishu_fonts");
  t->setVisible(false);
  return t;
}
}  // namespace

FightVictory::FightVictory(std::function<void()> onDone) : onDone_(std::move(onDone)) {
  portrait_ = std::make_shared<platform::ui::ImageLoader>();
  portrait_->setTouchable(false);
  level_ = common::kit::text(200, 48, "", 250, 40, HAlign::Left, 40, 0xFFFFFF, "lishu_fonts");
  addChild(level_);
  expBg_ = std::make_shared<platform::Image>(common::textureFrom(&Fight::assetManager(), "fightoverExpBg"));
  expBg_->setPosition(kExpX, kExpY);
  addChild(expBg_);
  expClip_ = std::make_shared<platform::Sprite>();
  expFg_ = std::make_shared<platform::Image>(common::textureFrom(&Fight::assetManager(), "fightoverExpFg"));
  expFg_->setPosition(kExpX, kExpY);
  expClip_->addChild(expFg_);
  // The foreground bar lies exactly over the background and is revealed by this window, which
  // starts at x = 170 + 25 = 195 with width 0, so the bar is empty until setData widens it.
  expClip_->setClipRect(platform::Rectangle{kExpX + kExpInset, kExpY, 0, kExpHeight});
  addChild(expClip_);
  rateCaption_ = common::kit::text(200, 36, "获得评价", kCaptionX, kLineTop, HAlign::Left, 30, kCaptionColour,
                                   "lishu_fonts");
  rateCaption_->setVisible(false);
  addChild(rateCaption_);
  stars_ = std::make_shared<StarEffect>(platform::Callback<>::bound(this, "stars", [this] { onStars(); }));
  stars_->setX(kStarsX);
  addChild(stars_);
  for (const auto& spec : kLines) {
    Line l{lineText(spec.caption, kCaptionX, kCaptionColour), lineText("", kValueX, kValueColour), spec.field};
    addChild(l.caption);
    addChild(l.value);
    lines_.push_back(std::move(l));
  }
}

void FightVictory::setData(const Value& award) {
  // Kept as a member because play() reads the star count from it again.
  award_ = award.isObject() ? award : Value::object();
  if (auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "avatar/",
                                                    data::DataManager::getMainHeroData().get("hero_ico"), ".png"))
    portrait_->setSource(*path);
  else
    portrait_->clearSource();
  // Index 0 puts the portrait behind everything else on the page. It is added on each fill because
  // clear() takes it off.
  addChildAt(portrait_, 0);

  // Running y of the next row, so absent rows leave no gap. With stars, exp and ll but no money,
  // the grade is at 447, exp at 498, ll at 549, and the items start at 600.
  double line = kLineTop;
  const int star = award_.get("star").toInt();
  rateCaption_->setVisible(star > 0);
  stars_->setVisible(star > 0);
  if (star > 0) {
    // The stars have their pivot in the middle, so this y is their centre and not their top edge.
    stars_->setY(line + 20);
    line += kLineStep;
  }
  level_->setText("LV." + figure(award_.get("level")));
  for (auto& l : lines_) {
    const Value v = award_.get(l.field);
    const bool shown = !none(v);
    l.caption->setVisible(shown);
    l.value->setVisible(shown);
    if (!shown) continue;
    l.value->setText(v.toText());
    l.caption->setY(line);
    l.value->setY(line);
    line += kLineStep;
  }

  // With sumExp 200 and currExp 50 the window is 425 * 50 / 200 = 106.25 wide; a currExp above the
  // total is held at 425.
  const double sum = award_.get("sumExp").toNumber();
  const double cur = award_.get("currExp").toNumber();
  // A level without a total shows full, as every bar with a maximum of 0 does.
  expWindow_ = !(sum > 0) ? kExpWidth : std::clamp(kExpWidth * cur / sum, 0.0, kExpWidth);
  // NaN passes through std::clamp unchanged, since comparisons with it are false, so it is caught
  // here.
  if (!std::isfinite(expWindow_)) expWindow_ = 0;
  expClip_->setClipRect(platform::Rectangle{kExpX + kExpInset, kExpY, expWindow_, kExpHeight});

  items_.clear();
  const Value list = award_.get("nodeAward");
  if (!list.isArray() && !list.isUndefined()) JH_TRACE(kTrace, "victory: nodeAward is not a list");
  // Two lists keep the received order within each group when they are joined below.
  std::vector<Value> equipment, others;
  if (list.isArray())
    for (const auto& entry : list.items()) {
      if (!entry.isObject()) {
        JH_TRACE(kTrace, "victory: an award entry is not an object");
        continue;
      }
      const Value row = data::DataManager::getConfigDataById("base_item", entry.get("id"));
      if (!row.isObject()) {
        JH_TRACE(kTrace, "victory: no item row for ", entry.get("id").toText());
        continue;
      }
      (row.get("type").toInt() == 2 ? equipment : others).push_back(row);
    }
  items_ = std::move(equipment);
  items_.insert(items_.end(), others.begin(), others.end());
  // Counts the received list, entries skipped above included. Four entries start at x = 60 and
  // reach 435; three start at 140.
  firstColumn_ = list.isArray() && list.size() > 3 ? kWideColumn : kColumn;
  itemTop_ = line;
  // Raised before showItem captures it, so a box still running from an earlier fill cannot add
  // items to this one.
  ++itemsRun_;
  showItem(0);
  // Called for 0 stars too: none pops, but the row's callback still leads to the rating and
  // onDone_.
  stars_->showStar(star);
}

// Shows one item and returns; the box's callback asks for the next, and an index past the end, or
// an empty list, ends the chain.
void FightVictory::showItem(std::size_t i) {
  if (i >= items_.size()) return;
  ExplodeItemBoxPtr box;
  if (!cache_.empty()) {
    box = std::move(cache_.back());
    cache_.pop_back();
    box->changeData(items_[i]);
  } else {
    box = std::make_shared<ExplodeItemBox>(items_[i]);
  }
  box->enableTips();
  // Four boxes to a row: i = 5 lands in column 1 of row 1, at firstColumn_ + 125 and itemTop_ +
  // 105.
  box->setPosition(firstColumn_ + static_cast<double>(i % 4) * kColumnStep,
                   itemTop_ + std::floor(static_cast<double>(i) / 4) * kRowStep);
  addChild(box);
  boxes_.push_back(box);
  const int run = itemsRun_;
  box->start(platform::Callback<>::bound(box.get(), "next", [this, run, i] {
    if (run == itemsRun_) showItem(i + 1);
  }));
}

void FightVictory::onStars() {
  // Once the battle has been left there is no result any more, and nothing follows.
  const Value result = FightModel::getInstance().battleResult;
  if (!result.isObject()) return;
  // A player that ended without its clear keeps its pictures; a new play would add more, so every
  // play has a player of its own.
  dropRating();
  rating_ = std::make_shared<JsonAnimEffect>();
  rating_->setOverIsClear(false);
  const int run = ++ratingRun_;
  rating_->setPosition(320, 250);
  addChild(rating_);
  rating_->play({"fightvictory" + std::to_string(result.get("victory").toInt()), &Fight::assetManager(), false,
                 platform::Callback<>::bound(this, "rating", [this, run] {
                   if (run == ratingRun_ && onDone_) onDone_();
                 })});
}

void FightVictory::dropRating() {
  // Raised even when there is no player, and before clear(), so a completion arriving during or
  // after it finds an outdated run.
  ++ratingRun_;
  if (!rating_) return;
  rating_->clear();
  rating_.reset();
}

void FightVictory::play() {
  dropRating();
  stars_->showStar(award_.get("star").toInt());
}

void FightVictory::clear() {
  ++itemsRun_;
  items_.clear();
  level_->setText("");
  // field is a char pointer, so string_view is needed to compare the text and not the addresses.
  // The other lines are refilled or hidden by the next setData.
  for (auto& l : lines_)
    if (std::string_view(l.field) == "exp" || std::string_view(l.field) == "money" ||
        std::string_view(l.field) == "ll")
      l.value->setText("");
  dropRating();
  for (auto& box : boxes_) {
    box->clear();
    box->removeFromParent();
    cache_.push_back(std::move(box));
  }
  // The loop moved the pointers out, so only null entries are left to discard.
  boxes_.clear();
  portrait_->clearSource();
  portrait_->removeFromParent();
}

}  // namespace modules::fight
