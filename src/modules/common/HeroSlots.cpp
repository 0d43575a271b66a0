#include "modules/common/HeroSlots.h"

namespace modules::common {

namespace {
constexpr double kSlotTop = 240, kSlotStep = 90, kManualX = 25, kEquipX = 525;
}  // namespace

platform::DisplayObjectPtr makeSlotBox(int kind, const platform::Value& worn, bool sign, EquipSlots& equip,
                                       ManualSlots& manuals) {
  const double y = kSlotTop + (kind - 1) % 4 * kSlotStep;
  if (kind <= 4) {
    auto b = std::make_shared<EquipBox>(worn, kind, true, true, sign);
    b->setPosition(kEquipX, y);
    equip[kind - 1] = b;
    return b;
  }
  auto b = std::make_shared<GestBox>(worn, kind, true, 1, sign);
  b->setPosition(kManualX, y);
  manuals[kind - 5] = b;
  return b;
}

}  // namespace modules::common
