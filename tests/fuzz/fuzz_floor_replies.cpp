// The dungeon floor's replies on fuzzed bodies: "04032" (a floor and its cells) as the dungeon
// module hands it to its store, and "04033" (the next floor) through the bus as the socket
// dispatches it; then the store's readers the floor screens use. Input: records of one selector
// byte, a two-byte length and a body.
// Whatever came, the floor holds its 25 cells, each at its own index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/MessageManager.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/fuben/model/FubenModel.h"

namespace {

using modules::fuben::FubenModel;
using platform::Value;

void check(const FubenModel& m) {
  if (m.gridList.size() != 0 && m.gridList.size() != 25) std::abort();
  for (std::size_t i = 0; i < m.gridList.size(); ++i)
    if (m.gridList[i]["index"].toInt() != static_cast<int>(i) + 1) std::abort();
}

void readBack(const FubenModel& m) {
  (void)m.getOpenChapter();
  (void)m.getSimpleNpc();
  (void)m.findNpcData(m.npcId);
  (void)m.findDifficultNpcData(m.npcId);
  (void)FubenModel::knownStyle(m.npcNodeBg);
  for (const auto& cell : m.gridList.items()) (void)cell["type"].toInt();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  data::DataManager::reset();
  auto& m = FubenModel::getInstance();
  m.dispose();
  std::size_t at = 0;
  while (at + 3 <= size) {
    const bool next = data[at] % 2 == 1;
    const std::size_t len = (std::size_t(data[at + 1]) << 8) | data[at + 2];
    at += 3;
    const std::size_t n = len < size - at ? len : size - at;
    const Value body = fuzzsupport::json(fuzzsupport::text(data + at, n));
    at += n;
    if (body.isUndefined()) continue;
    if (next) {
      core::MessageManager::dispatch(core::net::NetRecvEvent::FUBEN_NEXT_FLOOR, body);
    } else {
      if (!body.isObject() || body.has("err")) continue;
      m.parseGrid(body);
    }
    check(m);
    readBack(m);
  }
  m.dispose();
  return 0;
}
