#pragma once
// The victory page of the result panel: the main hero's portrait, level and experience window,
// the grade as stars followed by the rating animation, up to six reward lines and the dropped
// items, equipment first with a burst each. Built once and refilled at every victory; the panel's
// callback runs when the rating animation has ended.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/fight/effect/JsonAnimEffect.h"
#include "modules/fight/view/victory/ExplodeItemBox.h"
#include "modules/fight/view/victory/StarEffect.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/ImageLoader.h"
#include "platform/value/Value.h"

namespace modules::fight {

class FightVictory : public core::View {
 public:
  static constexpr double kLineTop = 447;
  static constexpr double kLineStep = 51;
  static constexpr double kExpWidth = 425;
  static constexpr double kExpInset = 25;
  static constexpr double kExpHeight = 31;
  static constexpr double kColumn = 140;
  static constexpr double kWideColumn = 60;
  static constexpr double kColumnStep = 125;
  static constexpr double kRowStep = 105;

  struct Line {
    std::shared_ptr<platform::TextField> caption, value;
    const char* field;
  };

  explicit FightVictory(std::function<void()> onDone);

  // Fills the page from the award record and starts the stars and the items.
  void setData(const platform::Value& award);
  // A replay: the rating animation goes and the stars pop again; lines and items stay.
  void play();
  // Empties the page; the item boxes go to the cache.
  void clear();

  // Parts, for the panel's host and tests.
  const std::shared_ptr<platform::ui::ImageLoader>& portrait() const { return portrait_; }
  const std::shared_ptr<platform::TextField>& levelText() const { return level_; }
  const std::vector<Line>& lines() const { return lines_; }
  const std::shared_ptr<platform::TextField>& rateCaption() const { return rateCaption_; }
  const StarEffectPtr& stars() const { return stars_; }
  const JsonAnimEffectPtr& rating() const { return rating_; }
  bool ratingShown() const { return rating_ && rating_->parent() == this; }
  // Width of the experience window.
  double expWindow() const { return expWindow_; }
  const std::vector<ExplodeItemBoxPtr>& boxes() const { return boxes_; }
  std::size_t cached() const { return cache_.size(); }

 private:
  void showItem(std::size_t i);
  void onStars();
  void dropRating();

  std::function<void()> onDone_;
  platform::Value award_;
  std::shared_ptr<platform::ui::ImageLoader> portrait_;
  std::shared_ptr<platform::TextField> level_, rateCaption_;
  platform::ImagePtr expBg_, expFg_;
  platform::SpritePtr expClip_;
  double expWindow_ = 0;
  StarEffectPtr stars_;
  std::vector<Line> lines_;
  JsonAnimEffectPtr rating_;
  int ratingRun_ = 0;
  std::vector<platform::Value> items_;
  std::vector<ExplodeItemBoxPtr> boxes_, cache_;
  double firstColumn_ = kColumn, itemTop_ = kLineTop;
  int itemsRun_ = 0;
};

}  // namespace modules::fight
