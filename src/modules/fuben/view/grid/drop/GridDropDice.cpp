/*
 * Shows one fixed picture, put up at construction, whatever the record says.
 */
#include "modules/fuben/view/grid/drop/GridDropDice.h"

namespace modules::fuben {

GridDropDice::GridDropDice() {
  pictureName_ = "dice";
  image_ = picture(pictureName_);
  addChild(image_);
}

}  // namespace modules::fuben
