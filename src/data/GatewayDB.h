/*
 * Declares a cache that fills itself from the server: the constructor subscribes to REPLY, so
 * getInstance() has to be called before the reply arrives.
 */
#pragma once
// Story-stage nodes by node id, from the reply "07003" (request {mod 7, act 3}).
#include <map>
#include <memory>

#include "core/net/NetRecvEvent.h"
#include "data/StageTables.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace data {

class GatewayDB : public platform::HasLife {
 public:
  static constexpr const char* REPLY = core::net::NetRecvEvent::GATEWAY_DB;
  static GatewayDB& getInstance();
  static inline bool isParse = false;

  // Rows replace records of the same node id, and other nodes stay.
  void parse(const platform::Value& reply);
  std::shared_ptr<const GatewayVo> get(int id) const;
  void clear();

  std::map<int, std::shared_ptr<GatewayVo>> db;

 private:
  GatewayDB();
  void onReply(const platform::Args& args);
};

}  // namespace data
