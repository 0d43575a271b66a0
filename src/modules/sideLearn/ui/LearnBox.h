#pragma once
// One grandmaster's card: his picture in the frame, his name on the title plate, his award as
// small item boxes under it. The selection frame goes behind the card once; light() flashes it.
#include <memory>
#include <vector>

#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::sideLearn {

class LearnBox : public platform::Sprite {
 public:
  static constexpr double PIC_W = 89, PIC_H = 400, FRAME_W = 109, FRAME_H = 420, AWARD = 60;

  LearnBox(platform::Value learnData, platform::Value heroData);
  void setChose();
  void light();
  bool chosen() const { return choseBorder_ != nullptr; }
  const std::vector<std::shared_ptr<common::ItemBox>>& awards() const { return awards_; }
  const platform::QuadPtr& flash() const { return flash_; }

  platform::Value learnData, heroData;

 private:
  void onFlashEnd();
  platform::ImagePtr choseBorder_;
  platform::QuadPtr flash_;
  std::vector<std::shared_ptr<common::ItemBox>> awards_;
};

using LearnBoxPtr = std::shared_ptr<LearnBox>;

// The item boxes of an award string: one per entry "id:count" with a "base_item" row; none
// unless there are one or two entries.
std::vector<std::shared_ptr<common::ItemBox>> awardBoxes(const platform::Value& award);

}  // namespace modules::sideLearn
