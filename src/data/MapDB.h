#pragma once
// Story-stage maps by id, from the reply "07002" (request {mod 7, act 2}).
#include <map>
#include <memory>

#include "core/net/NetRecvEvent.h"
#include "data/StageTables.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace data {

class MapDB : public platform::HasLife {
 public:
  static constexpr const char* REPLY = core::net::NetRecvEvent::MAP_DB;
  static MapDB& getInstance();
  static inline bool isParse = false;

  // Rows replace records of the same id; then "30512" is dispatched.
  void parse(const platform::Value& reply);
  std::shared_ptr<const MapVo> get(int id) const;
  void clear();

  std::map<int, std::shared_ptr<MapVo>> db;

 private:
  MapDB();
  void onReply(const platform::Args& args);
};

}  // namespace data
