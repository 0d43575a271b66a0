#pragma once
// The master (entry 0 of the host's identity record, whose bond time the page counts down in
// place), the disciple's anger, three bonuses anger buys, and "叛师". Everything shown comes
// from the server; the page only asks again.
#include <array>
#include <cstdint>
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ElapsedSeconds.h"
#include "modules/common/GameText.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::studentRebel {

class StudentRebelUI : public core::View {
 public:
  static constexpr double PAGE_Y = 210;

  explicit StudentRebelUI(platform::Value identity);
  void destroy() override;

  // The master's entry of the identity record; undefined when the record has none.
  const platform::Value& master() const { return master_; }
  bool timerRunning() const { return timerOn_; }

  common::TeamHeadBoxPtr head;
  common::GameTextPtr nameText, angerText, timeText;
  std::array<common::ButtomItemPtr, 3> proBtns;
  std::array<common::GameTextPtr, 3> proTexts, costTexts;
  common::ButtomItemPtr rebelBtn;

 private:
  void onAdded(platform::Event& e);
  void ask();
  void onData(const platform::Args& a);
  void onAdded87(const platform::Args& a);
  void onFightResult(const platform::Args& a);
  void onTouch(platform::Event& e);
  void tick();
  void stopTimer();

  platform::Value identity_;
  platform::Value master_;
  common::ElapsedSeconds elapsed_;
  bool timerOn_ = false;
  bool asked_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::studentRebel
