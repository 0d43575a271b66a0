#pragma once
// The sweep result window ("SaodangResult1"): the title, the totals won as total lines 52 points
// apart and the items won in rows of four in a list under them. Filling merges the reply's node
// records into the model. Made per sweep reply; "确定" closes it.
#include <memory>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/fuben/ImgLoader.h"
#include "modules/fuben/view/grid/PassAllFloorItem.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/ui/List.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class SaodangResult : public platform::Sprite {
 public:
  static constexpr const char* NAME = "SaodangResult1";
  static constexpr double LINE_X = 170, LINE_Y = 360, LINE_STEP = 52;

  SaodangResult();
  ~SaodangResult() override;
  void setData(const platform::Value& reply);
  void clear();
  void dispose() override;

  const std::vector<std::shared_ptr<PassAllFloorItem>>& lines() const { return lines_; }
  const std::vector<std::shared_ptr<PassAllFloorItem>>& cache() const { return cache_; }
  const platform::ui::ListPtr& items() const { return list_; }
  const platform::ImagePtr& title() const { return title_; }
  common::ButtomItemPtr okBtn;
  std::shared_ptr<ImgLoader> background;

 private:
  void fill();
  void onTitleLoaded(double ratio);
  void onTouch(platform::Event& e);

  platform::Value reply_;
  std::vector<std::shared_ptr<PassAllFloorItem>> lines_, cache_;
  platform::ui::ListPtr list_;
  platform::ImagePtr title_;
  std::unique_ptr<platform::assets::AssetManager> loader_;
};

}  // namespace modules::fuben
