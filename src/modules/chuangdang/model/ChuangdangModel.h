#pragma once
// The story stages' progress for the run: the opened maps and the player's stage records per
// map. Records are the server's own objects; screens and the battle write on them in place.
#include <cstdint>
#include <string>

#include "platform/value/Value.h"

namespace modules::chuangdang {

class ChuangdangModel {
 public:
  static ChuangdangModel& getInstance();
  ChuangdangModel();
  ChuangdangModel(const ChuangdangModel&) = delete;
  ChuangdangModel& operator=(const ChuangdangModel&) = delete;

  // False until a progress reply of the right shape has been parsed.
  bool dataInit = false;
  // Opened maps' records ({map_id, is_perfect, is_receive}), in server order.
  platform::Value openMapList = platform::Value::array();
  // Map id (text) -> list of stage records {map_id, node_id, is_pass, pass_star, currMode}.
  platform::Value gatewayList = platform::Value::object();

  // Fills the model from a progress reply. A refusal, or lists of the wrong kind, fill nothing
  // (traced) and answer false; entries that are not objects are skipped.
  bool parse(const platform::Value& reply);
  // The map's stage records that are not elite twins, in model order; empty without an array.
  platform::Value getGatewayList(int mapId) const;
  // Kept for the callers that expect it: the progress lasts for the run.
  void clear() {}

  // The map's record in openMapList, or undefined.
  platform::Value mapRecord(int mapId) const;
  // The stage's record in the map's array, or undefined.
  platform::Value stageRecord(int mapId, int nodeId) const;

  // The progress belongs to one role on one server: asked for another, it empties itself, so
  // the next entry fetches that role's progress.
  void claimFor(std::int64_t roleId, const std::string& serverId);

 private:
  std::int64_t roleId_ = 0;
  std::string serverId_;
  bool owned_ = false;
};

}  // namespace modules::chuangdang
