#include "modules/fuben/view/npcmap/NpcMap.h"

namespace modules::fuben {

NpcMap::NpcMap() { setName("NpcMap"); }

void NpcMap::open() { calls.push_back("open"); }

void NpcMap::dispose() {
  calls.push_back("dispose");
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
