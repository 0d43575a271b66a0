// What the account host sends: the server list (which entry is shown and selected, the
// chooser's bar text) and the passport service's replies to each of its three requests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "modules/start/Passport.h"
#include "modules/start/ServerPick.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzzsupport::text(data, size));
  using modules::start::PassportAct;
  for (PassportAct act : {PassportAct::FastReg, PassportAct::Reg, PassportAct::Login}) {
    const auto reply = modules::start::readPassportReply(act, text);
    if (reply.kind == modules::start::PassportReply::Kind::Ok && act == PassportAct::Login && reply.authKey.empty())
      std::abort();
  }
  const platform::Value list = fuzzsupport::json(text);
  if (list.isUndefined()) return 0;
  const bool usable = modules::start::usableServerList(list);
  for (long long saved : {0LL, 1LL, -1LL, 9223372036854775807LL}) {
    const auto pick = modules::start::pickServer(list, saved);
    if (usable && (pick.shown < 0 || static_cast<std::size_t>(pick.shown) >= list.size())) std::abort();
    if (usable) (void)modules::start::chooserBarText(list, saved);
  }
  return 0;
}
