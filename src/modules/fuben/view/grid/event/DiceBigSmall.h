#pragma once
// The big or the small button of the dice game: a background and the word, each with a selected
// picture. It takes a touch anywhere in its bounds.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::fuben {

class DiceBigSmall : public platform::Sprite {
 public:
  static constexpr int BIG = 1, SMALL = 2;
  static constexpr double W = 150, H = 150;

  DiceBigSmall();
  void setFace(int face);
  void select(bool on);
  int face() const { return face_; }

  platform::DisplayObject* hitTest(platform::Point local) override;

  bool isSelect = false;

  // The names of the pictures shown now (background, word).
  std::string bgName() const { return bgName_; }
  std::string wordName() const { return wordName_; }

 private:
  void show(const std::string& bg, const std::string& word);

  int face_ = BIG;
  platform::ImagePtr bg_, word_;
  std::string bgName_, wordName_;
};

using DiceBigSmallPtr = std::shared_ptr<DiceBigSmall>;

}  // namespace modules::fuben
