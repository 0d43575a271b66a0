// What local play adds to the stand-in, kept in its reply queues rather than as rules: the role a
// player creates is served to that account from then on, and a chat line comes back on its channel.
#include "platform/value/Json.h"
#include "standin/StandinServer.h"

namespace standin {

using platform::Value;

namespace {
// The role record's payload sits under data in the login road's fixtures, at the top level otherwise.
Value rolePayload(const Value& reply) { return reply["data"].isObject() ? reply["data"] : reply; }
}  // namespace

void StandinServer::keepCreatedRole(const std::string& passport, const Value& request) {
  auto fixture = fixtures_.socketBody("02006", RoleState::Created);
  if (!fixture) return;
  auto parsed = platform::json::parse(*fixture);
  if (!parsed.ok || !parsed.value.isObject()) return;
  Value role = rolePayload(parsed.value);
  role.set("passport", Value(passport));
  if (request["user_name"].isString()) role.set("user_name", request["user_name"]);
  if (!request["role"].isNullish()) role.set("role", Value(request["role"].toText()));
  queueStandingReply("02006", passport, platform::json::stringify(parsed.value));
  trace("local play: the new role of " + passport + " is kept");
}

void StandinServer::echoChat(int session, const Value& request) {
  const std::string passport = sessions_[session].passport;
  std::string name = passport;
  std::optional<std::string> role;
  {
    std::lock_guard lock(mu_);
    if (auto it = queues_.find("02006"); it != queues_.end())
      for (const auto& r : it->second)
        if (r.standing && r.passport == passport) role = r.body;
  }
  if (!role) role = fixtures_.socketBody("02006", false);
  if (role) {
    auto parsed = platform::json::parse(*role);
    if (parsed.ok && rolePayload(parsed.value)["user_name"].isString())
      name = rolePayload(parsed.value)["user_name"].toText();
  }
  const Value line = Value::object({{"chat_type", request["chat_type"]},
                                    {"say_msg", request["say_msg"]},
                                    {"say_user", Value(name)},
                                    {"say_user_id", request["user_id"]},
                                    {"to_user", request["to_user"]},
                                    {"vip_lv", Value(0)}});
  sendFrame(session, "05002", platform::json::stringify(line), Compression::Auto);
}

}  // namespace standin
