#pragma once
// One buff icon beside a card; pooled for the whole run.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::fight {

class BufferItem : public platform::Sprite {
 public:
  static constexpr const char* BUFFER_POOL_NAME = "fight_bufferItem";

  void setBuffer(const std::string& buffId);
  void clear();

  platform::ImagePtr _img;
};

using BufferItemPtr = std::shared_ptr<BufferItem>;

}  // namespace modules::fight
