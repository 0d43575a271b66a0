/*
 * Sets out one record line as coloured text pieces side by side. The data is an array of pairs,
 * text first and colour code second; anything but an array adds no pieces.
 */
#include "modules/common/RecordList.h"

#include "modules/common/StudentServices.h"
#include "modules/common/WidgetTextures.h"

namespace modules::common {

RecordList::RecordList(const platform::Value& obj, int type) {
  if (type == 0) {
    line_ = std::make_shared<platform::Image>(textureFrom(services::studentAssets, "list_line"));
    line_->setY(22);
    addChild(line_);
  }
  layout(obj, false);
}

void RecordList::setData(const platform::Value& obj) {
  // Removes the separator line along with the pieces, and it is not made again.
  removeChildren(0, -1, true);
  line_.reset();
  pieces_.clear();
  nextX_ = 0;
  layout(obj, true);
}

void RecordList::layout(const platform::Value& obj, bool fromSetData) {
  if (!obj.isArray()) return;
  for (std::size_t i = 0; i < obj.size(); ++i) {
    const platform::Value pair = obj[i];
    const int code = pair[1].toInt();
    auto piece = std::make_shared<GameText>(100, 20, pair[0].toText(), nextX_, 0, false, "left", 22, false,
                                            fromSetData ? dataColour(code) : constructorColour(code));
    addChild(piece);
    pieces_.push_back(piece);
    // Each piece starts where the last one ends: after widths of 40 and 60 the third stands at
    // 100.
    nextX_ += piece->width();
  }
}

void RecordList::dispose() {
  pieces_.clear();
  line_.reset();
  Sprite::dispose();
}

}  // namespace modules::common
