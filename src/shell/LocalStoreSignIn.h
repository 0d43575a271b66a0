#pragma once
// The store's sign-in on a desktop, where no store app exists: it answers the SDK's initialise
// with "init" and each sign-in with the code of a test user, one loop pass later, as the store
// app would. The code is the setting "store.local_sign_in_code" ("1001" by default); the stand-in's
// store service turns code C into the store user "orca_C". Without an app key ("store.app_key")
// the store service refuses the token, so a local one is set when none is given.
#include <cstdint>
#include <string>

namespace shell {

class LocalStoreSignIn {
 public:
  static constexpr const char* CODE_SETTING = "store.local_sign_in_code";
  static constexpr const char* DEFAULT_CODE = "1001";
  static constexpr const char* LOCAL_APP_KEY = "local-app-key";

  LocalStoreSignIn();
  ~LocalStoreSignIn();
  LocalStoreSignIn(const LocalStoreSignIn&) = delete;
  LocalStoreSignIn& operator=(const LocalStoreSignIn&) = delete;

  const std::string& code() const { return code_; }

 private:
  void poll();
  std::string code_;
  int initialises_ = 0;
  int signIns_ = 0;
  std::uint64_t pollId_ = 0;
};

}  // namespace shell
