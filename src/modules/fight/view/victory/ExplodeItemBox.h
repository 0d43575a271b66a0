#pragma once
// An item box of the victory page that shows its icon only once started: equipment bursts first
// (a skeletal animation at 0.8 of its frame time), then the icon appears with its glow. Boxes are
// refilled for reuse with changeData; made() counts every box ever made.
#include <memory>

#include "modules/common/ItemBox.h"
#include "modules/fight/effect/JsonAnimEffect.h"
#include "platform/display/MovieClip.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::fight {

class ExplodeItemBox : public common::ItemBox {
 public:
  static constexpr double kBurstTime = 0.8;
  static constexpr const char* kBurst = "EquipExplode";

  explicit ExplodeItemBox(platform::Value row, bool needNum = false, bool needLevel = false, bool needBorder = false);

  // Bursts (equipment) and then calls the callback and builds the icon; other types at once.
  void start(platform::Callback<> callback);
  // A new row: the icon goes until the next start.
  void changeData(platform::Value row);
  using common::ItemBox::enableTips;
  // Stops the burst and takes the glow away.
  void clear();
  void dispose() override;

  bool started() const { return started_; }
  bool bursting() const { return bursting_; }
  // The glow while shown, else null.
  std::shared_ptr<platform::MovieClip> glow() const { return glow_ && glow_->parent() == this ? glow_ : nullptr; }
  static int made() { return made_; }

 protected:
  void init() override;

 private:
  void burstEnded(int run);
  void stopBurst();
  void dropBurst();
  void hideGlow();

  JsonAnimEffectPtr burst_;
  std::shared_ptr<platform::MovieClip> glow_;
  platform::Callback<> callback_;
  bool started_ = false;
  bool bursting_ = false;
  int run_ = 0;
  static inline int made_ = 0;
};

using ExplodeItemBoxPtr = std::shared_ptr<ExplodeItemBox>;

}  // namespace modules::fight
