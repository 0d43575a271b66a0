// The lobby's socket replies and pushes on fuzzed bodies, through the bus as the socket
// dispatches them: the data chain ("02006", "06002", "03002", "03020"), the stage tables
// ("07002" to "07004"), the HUD's pushes ("08xxx"), the stamina and gift countdowns; then the
// readers of what was stored. Input: records of one selector byte, a two-byte length and a body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "core/CdtimeUtils.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/RoleData.h"
#include "data/StoryDB.h"
#include "modules/bottommenu/StaminaCountdown.h"
#include "modules/bottommenu/SyncPushes.h"
#include "modules/home/GiftCountdown.h"
#include "modules/start/logic/DataChain.h"

namespace {

// A record's selector byte picks its id by remainder: with 16 entries, byte 0x14 is 20, 20 % 16 is
// 4, and the body goes out as "02008". Reordering or inserting ids changes what saved inputs mean.
const char* const kIds[] = {"02006", "06002", "03002", "03020", "02008", "06054", "07002", "07003", "07004",
                            "08002", "08003", "08004", "08005", "08006", "08020", "08080"};

// Runs once, after the last record, so the readers face whatever mix the dispatched bodies left
// behind. The results are dropped; the point is that the calls return.
void readBack() {
  using data::DataManager;
  const platform::Value role = data::RoleData::get();
  (void)data::RoleData::guideOver(data::RoleData::guideSlots(role));
  (void)data::RoleData::uiScene(role);
  (void)data::RoleData::skills(role);
  (void)DataManager::getMainHeroData();
  (void)DataManager::getFightingHeroNum();
  (void)DataManager::getBagNumByItemId(platform::Value(301));
  (void)DataManager::getAllEquip(platform::Value::array(), 0);
  (void)DataManager::getEquipWithNoWear();
  (void)data::StoryDB::getInstance().getStory(1);
  (void)data::MapDB::getInstance().get(1);
  (void)data::GatewayDB::getInstance().get(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  data::DataManager::reset();
  data::MapDB::getInstance();
  data::GatewayDB::getInstance();
  data::StoryDB::getInstance();
  modules::bottommenu::SyncPushes pushes([] { return false; });
  pushes.attach();
  modules::start::logic::DataChain chain;
  chain.run(true, [] {}, [] {});
  modules::bottommenu::StaminaCountdown stamina;
  modules::home::GiftCountdown gift;
  std::size_t at = 0;
  while (at + 3 <= size) {
    const char* id = kIds[data[at] % (sizeof kIds / sizeof kIds[0])];
    // The length is big-endian: bytes 01 02 give 258.
    const std::size_t len = (std::size_t(data[at + 1]) << 8) | data[at + 2];
    at += 3;
    // A length larger than what is left is cut to the rest, so a record claiming 500 bytes with 20
    // remaining gets 20. The loop's condition keeps at within size, so the subtraction cannot
    // wrap.
    const std::size_t n = len < size - at ? len : size - at;
    const platform::Value body = fuzzsupport::json(fuzzsupport::text(data + at, n));
    at += n;
    if (body.isUndefined()) continue;
    core::MessageManager::dispatch(id, body);
    // The countdowns are local objects not handed to the bus, so their two ids are also fed to
    // them directly.
    if (std::string(id) == "02008") {
      stamina.setNeedTime(body);
      stamina.tick(1, 2, false);
      const auto left = stamina.remaining();
      if (left > core::CdtimeUtils::MAX_SECONDS) std::abort();
    } else if (std::string(id) == "06054") {
      gift.onReply(body, 1000);
      gift.onTick(1001);
      if (gift.remaining() > core::CdtimeUtils::MAX_SECONDS) std::abort();
    }
  }
  readBack();
  // The bus is reached through static calls and one process runs many inputs, so both are unhooked
  // before these locals go away.
  chain.cancel();
  pushes.detach();
  return 0;
}
