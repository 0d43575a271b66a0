#pragma once
// The passport service's three requests and the reading of their replies. The password only
// travels as the lower-case MD5 hex digest of its UTF-8 bytes; the variables are percent-encoded
// by the HTTP layer.
#include <string>
#include <utility>
#include <vector>

namespace modules::start {

enum class PassportAct { FastReg = 1, Reg = 2, Login = 3 };

using Variables = std::vector<std::pair<std::string, std::string>>;

// The service address of the request (GameConfig's passport addresses).
std::string passportUrl(PassportAct act);
// The query variables; quick registration's address already carries its own.
Variables passportVariables(PassportAct act, const std::string& passport = "", const std::string& password = "");

struct PassportReply {
  enum class Kind { Ok, Refused, Failed };
  Kind kind = Kind::Failed;
  std::string msg;       // refusal text (may be empty)
  std::string authKey;   // login
  std::string passport;  // quick registration
  std::string password;  // quick registration, in clear
};

// Failed: not JSON, not an object, or a success without what the request must return
// (quick registration's passport and password, login's auth_key).
PassportReply readPassportReply(PassportAct act, const std::string& text);

}  // namespace modules::start
