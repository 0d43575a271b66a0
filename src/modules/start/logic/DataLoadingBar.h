#pragma once
// The configuration progress bar: "loading_bg" with a strip of "loading_val" inside, STRIP_WIDTH wide
// when full. Each setProgress() is one table; reaching the maximum dispatches "loading_complate" once.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/texture/Texture.h"

namespace modules::start::logic {

class DataLoadingBar : public platform::Sprite {
 public:
  static constexpr const char* LOADING_COMPLATE = "loading_complate";
  static constexpr double STRIP_WIDTH = 529;

  DataLoadingBar(int maximum, platform::TexturePtr bg, platform::TexturePtr val);
  void setProgress();
  // Fills the bar when fewer tables came than the maximum (dispatches once as well).
  void complete();
  // A refetched archive counts its tables from zero again (before completion only).
  void restart();

  int steps() const { return steps_; }
  int maximum() const { return maximum_; }
  bool completed() const { return completed_; }
  double stripWidth() const;
  const platform::ImagePtr& strip() const { return strip_; }

 private:
  void layout();
  int maximum_;
  int steps_ = 0;
  bool completed_ = false;
  platform::ImagePtr bg_;
  platform::ImagePtr strip_;
};

}  // namespace modules::start::logic
