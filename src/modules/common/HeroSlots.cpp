/*
 * Builds the equipment and manual boxes of a hero's page, keeps each in a fixed array so that all
 * can be taken down together, and looks up the config rows behind the move and passive boxes.
 */
#include "modules/common/HeroSlots.h"

#include "data/DataManager.h"

namespace modules::common {

namespace {
// A slot's picture is 100 high: a step as tall keeps a worn piece's level badge out from under the
// slot below.
constexpr double kSlotTop = 240, kSlotStep = 100, kManualX = 25, kEquipX = 525;
}  // namespace

platform::DisplayObjectPtr makeSlotBox(int kind, const platform::Value& worn, bool sign, EquipSlots& equip,
                                       ManualSlots& manuals) {
  // Both columns share the four heights: kind 6 gives (6 - 1) % 4 = 1, so y is 340, level with
  // kind 2.
  const double y = kSlotTop + (kind - 1) % 4 * kSlotStep;
  if (kind <= 4) {
    auto b = std::make_shared<EquipBox>(worn, kind, true, true, sign);
    b->setPosition(kEquipX, y);
    equip[kind - 1] = b;
    return b;
  }
  auto b = std::make_shared<GestBox>(worn, kind, true, 1, sign);
  b->setPosition(kManualX, y);
  // Kinds 5 to 8 map to indexes 0 to 3; the caller must pass no kind outside 1 to 8.
  manuals[kind - 5] = b;
  return b;
}

namespace {
template <class Boxes, class F>
void clearBoxes(Boxes& boxes, const F& first) {
  for (auto& b : boxes)
    if (b) {
      // Runs before the box is taken off and released, while its sign is still reachable.
      if (first) first(b->_addSign);
      b->removeFromParent(true);
      // The emptied slot is skipped if the boxes are cleared again.
      b.reset();
    }
}
}  // namespace

void clearSlotBoxes(EquipSlots& equip, ManualSlots& manuals,
                    const std::function<void(const platform::DisplayObjectPtr& sign)>& first) {
  clearBoxes(equip, first);
  clearBoxes(manuals, first);
}

platform::Value moveRowOf(const platform::Value& hero) {
  const platform::Value move = data::DataManager::getConfigDataById("hero_skill", hero["action_skill"]);
  return move.isObject() ? move : platform::Value::null();
}

platform::Value shownPassiveOf(const platform::Value& hero) {
  const platform::Value passive =
      data::DataManager::getConfigDataById("hero_passive_skill", hero["passive_skill"]);
  // With no passive row the result is still an object, holding just the type, where moveRowOf
  // gives null.
  platform::Value shown = passive.isObject() ? passive.clone() : platform::Value::object();
  shown.set("type", -2);
  return shown;
}

}  // namespace modules::common
