#pragma once
// The store account of the signed-in player; every field is text, empty until filled.
#include <string>

namespace shell {

struct UserInfo {
  std::string velumUserId;
  std::string velumUserName;
  std::string velumUserAvatar;
  std::string accessToken;
  std::string refreshToken;
  std::string expiresIn;
};

}  // namespace shell
