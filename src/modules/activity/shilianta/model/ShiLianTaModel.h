#pragma once
// The trial tower's store, as far as the battle reads it: the floors with their stars. The tower
// screens fill it.
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

class ShiLianTaModel {
 public:
  static ShiLianTaModel& getInstance();
  // Only getInstance() makes it; any other construction throws "请用 getInstance() 取实例".
  ShiLianTaModel();
  ShiLianTaModel(const ShiLianTaModel&) = delete;
  ShiLianTaModel& operator=(const ShiLianTaModel&) = delete;

  // The floors in climbing order, each with node_id and star ("0": no star yet).
  platform::Value mapList = platform::Value::array();
};

}  // namespace modules::activity::shilianta
