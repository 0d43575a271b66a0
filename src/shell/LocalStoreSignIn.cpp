/*
 * Plays the store app's part by polling: the SDK counts its calls, and each loop pass compares
 * those counts with the ones last seen and raises the matching event when they grew. The
 * constructor takes the starting counts before it registers the poll, and the destructor removes
 * that poll because it holds this object's pointer.
 */
#include "shell/LocalStoreSignIn.h"

#include "platform/extensions/StoreSdk.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace shell {

using platform::extensions::StoreSdk;

LocalStoreSignIn::LocalStoreSignIn() {
  auto& s = platform::Settings::instance();
  code_ = s.getString(CODE_SETTING, DEFAULT_CODE);
  if (code_.empty()) code_ = DEFAULT_CODE;
  if (s.getString("store.app_key", "").empty()) s.set("store.app_key", platform::Value(LOCAL_APP_KEY));
  // Calls made before this existed are not answered twice.
  initialises_ = StoreSdk::instance().count("initialise");
  signIns_ = StoreSdk::instance().count("signIn");
  pollId_ = platform::PollRegistry::instance().add([this] { poll(); });
}

LocalStoreSignIn::~LocalStoreSignIn() { platform::PollRegistry::instance().remove(pollId_); }

void LocalStoreSignIn::poll() {
  auto& sdk = StoreSdk::instance();
  // Answered in the order they were asked: an initialise always comes before its sign-in.
  const int inits = sdk.count("initialise"), signIns = sdk.count("signIn");
  const bool answerInit = inits > initialises_, answerSignIn = signIns > signIns_;
  // Stored before raising: a listener that signs in during the init event lifts the count above
  // this value, and the next pass answers it.
  initialises_ = inits;
  signIns_ = signIns;
  if (answerInit) {
    JH_TRACE("store", "local sign-in: init finished");
    sdk.raise(StoreSdk::INIT_FINISHED);
  }
  if (answerSignIn) {
    JH_TRACE("store", "local sign-in: signed in");
    const platform::Value payload = platform::Value::object({{"data", platform::Value::object({{"code", code_}})}});
    sdk.raise(StoreSdk::SIGN_IN, platform::json::stringify(payload));
  }
}

}  // namespace shell
