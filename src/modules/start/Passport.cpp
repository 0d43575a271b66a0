/*
 * Picks the address and query variables of a passport request and turns the reply text into a
 * PassportReply. One act must go through all three functions, because it decides the address, the
 * variables and the fields that make a reply a success. A reply starts as Failed and is raised to
 * Ok or Refused only once its checks hold.
 */
#include "modules/start/Passport.h"

#include "conf/GameConfig.h"
#include "platform/formats/Md5.h"
#include "platform/value/Json.h"

namespace modules::start {

using platform::Value;

std::string passportUrl(PassportAct act) {
  switch (act) {
    case PassportAct::FastReg:
      return conf::GameConfig::FAST_REG_PASSPORT;
    case PassportAct::Reg:
      return conf::GameConfig::REG_PASSPORT;
    case PassportAct::Login:
      break;
  }
  return conf::GameConfig::PASSPORT_LOGIN;
}

Variables passportVariables(PassportAct act, const std::string& passport, const std::string& password) {
  if (act == PassportAct::FastReg) return {};
  const std::string data =
      platform::json::stringify(Value::object({{"passport", passport}, {"password", platform::md5::hex(password)}}));
  // The enum's number goes on the wire: Reg gives mod=1 and act=2, so renumbering PassportAct
  // changes the request.
  return {{"mod", "1"}, {"act", std::to_string(static_cast<int>(act))}, {"request_data", data}};
}

PassportReply readPassportReply(PassportAct act, const std::string& text) {
  PassportReply r;
  auto parsed = platform::json::parse(text);
  if (!parsed.ok || !parsed.value.isObject()) return r;
  const Value& v = parsed.value;
  // Quick registration returns before err is looked at, so a reply without both credentials stays
  // Failed, never Refused.
  if (act == PassportAct::FastReg) {
    r.passport = v["passport"].isNullish() ? "" : v["passport"].toText();
    r.password = v["password"].isNullish() ? "" : v["password"].toText();
    if (!r.passport.empty() && !r.password.empty()) r.kind = PassportReply::Kind::Ok;
    return r;
  }
  const Value err = v["err"];
  // An empty err counts as no error and goes on to the success checks.
  if (!err.isNullish() && !err.toText().empty()) {
    r.kind = PassportReply::Kind::Refused;
    r.msg = v["msg"].isNullish() ? "" : v["msg"].toText();
    return r;
  }
  if (act == PassportAct::Login) {
    r.authKey = v["auth_key"].isNullish() ? "" : v["auth_key"].toText();
    if (r.authKey.empty()) return r;
  }
  r.kind = PassportReply::Kind::Ok;
  return r;
}

}  // namespace modules::start
