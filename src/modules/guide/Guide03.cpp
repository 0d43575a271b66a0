#include "modules/guide/Guide03.h"

#include "core/Global.h"
#include "core/net/GameNet.h"
#include "platform/value/Value.h"

namespace modules::guide {

Guide03::Guide03() { setName("guide03"); }

void Guide03::stepOne(double cellY) { step(1, cellY, "stepOne"); }
void Guide03::stepTwo(double cellY) { step(2, cellY, "stepTwo"); }
void Guide03::stepThree(double cellY) { step(3, cellY, "stepThree"); }

void Guide03::step(int slot, double cellY, const char* name) {
  calls.push_back(std::string(name) + " " + platform::Value(cellY).toText());
  core::Global::setGuideSlot(slot, "0");
  // Reports are numbered one past the slot: step 1 is the walk into the dungeon.
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(platform::Value::object({{"mod", 3}, {"act", 40}, {"step", slot + 1}}));
}

}  // namespace modules::guide
