#pragma once
// The story stages' progress as the battle reads it: the opened maps and the player's node
// records per map.
#include "platform/value/Value.h"

namespace modules::chuangdang {

class ChuangdangModel {
 public:
  static ChuangdangModel& getInstance();
  ChuangdangModel();
  ChuangdangModel(const ChuangdangModel&) = delete;
  ChuangdangModel& operator=(const ChuangdangModel&) = delete;

  // Opened maps' records ({map_id, ...}), in server order.
  platform::Value openMapList = platform::Value::array();
  // Map id (text) -> list of node records {node_id, map_id, is_pass, pass_star}.
  platform::Value gatewayList = platform::Value::object();
};

}  // namespace modules::chuangdang
