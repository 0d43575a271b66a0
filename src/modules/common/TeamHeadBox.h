#pragma once
// A hero's or a player's small head in one of nine display types (0-8), with an optional
// selection border and dark shadow.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::common {

class TeamHeadBox : public platform::Sprite {
 public:
  explicit TeamHeadBox(platform::Value record = platform::Value::null(), int type = 0, int pos = 0,
                       bool needAddSgin = false);

  void setChose();
  void setUnChose();
  void shadow(int type);
  void resetData(platform::Value record, int type = 0);

  platform::Value myData;
  int _type;
  bool choseStatus = false;
  int _shadowType = 0;
  platform::DisplayObjectPtr _addSign;

  // Parts (null when the type has none).
  platform::ImagePtr _bg, _head, _border, _levelBg, _posIcon, _campMark, _choseBorder;
  std::shared_ptr<platform::Sprite> _choseLayer;
  std::shared_ptr<platform::TextField> _levelText;
  platform::QuadPtr _shadow;

 private:
  void build();
  void addBadge(const std::string& level, double drop);
  void addCamp();
  int pos_;
  bool needAddSgin_;
};

using TeamHeadBoxPtr = std::shared_ptr<TeamHeadBox>;

}  // namespace modules::common
