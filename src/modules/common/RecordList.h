#pragma once
// One record line: coloured text pieces side by side, each a pair [text, colour code], and for
// type 0 the separator "list_line" of the disciple module under them.
#include <cstdint>
#include <memory>
#include <vector>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::common {

class RecordList : public platform::Sprite {
 public:
  explicit RecordList(const platform::Value& obj = platform::Value(), int type = 0);
  // Empties the line, separator included, and lays out the new pieces from x 0.
  void setData(const platform::Value& obj);

  // Colours: the constructor knows codes 0 and other; setData also 2.
  static std::uint32_t constructorColour(int code) { return code == 0 ? 0x312109 : 0x2B8128; }
  static std::uint32_t dataColour(int code) { return code == 0 ? 0x312109 : code == 2 ? 0x830B0D : 0x2B8128; }

  const std::vector<GameTextPtr>& pieces() const { return pieces_; }
  const platform::ImagePtr& separator() const { return line_; }
  void dispose() override;

 private:
  void layout(const platform::Value& obj, bool fromSetData);
  std::vector<GameTextPtr> pieces_;
  platform::ImagePtr line_;
  double nextX_ = 0;
};

}  // namespace modules::common
