#pragma once
// The disciple status: identity emblem, the day's remaining counts, wandering experience and the
// store of it with its extraction, the bound master or disciples with the time left on each
// bond, and the event log behind a toggle. A bond that runs out asks the host to refresh.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ElapsedSeconds.h"
#include "modules/common/GameText.h"
#include "modules/common/RecordBox.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::studentStatus {

class StudentStatusUI : public core::View {
 public:
  static constexpr double PAGE_Y = 210;
  static constexpr double SLOT_GAP = 268, SLOT_Y = 600, FRAME = 90;
  static constexpr double LINE_GAP = 40;

  struct Countdown {
    platform::Value entry;
    std::int64_t left;
    common::GameTextPtr text;
    double centreX;
  };

  StudentStatusUI();
  void destroy() override;

  // Builds the page from the status record (what a "06076" reply carries as its data).
  void setStatus(const platform::Value& data);
  const platform::Value& status() const { return data_; }
  const std::vector<Countdown>& countdowns() const { return countdowns_; }
  bool timerRunning() const { return timerOn_; }
  bool recordOpen() const { return recordBox_ != nullptr; }
  // The empty or framed slots of the bound-players area, left to right.
  const std::vector<platform::ImagePtr>& slots() const { return slots_; }
  const std::vector<common::TeamHeadBoxPtr>& heads() const { return heads_; }

  platform::ImagePtr emblem;
  common::GameTextPtr grabText, rescueText, talkText, expText, storeText;
  common::ButtomItemPtr extractBtn, recordBtn;

 private:
  void onAdded(platform::Event& e);
  void onStatus(const platform::Args& a);
  void onExtracted(const platform::Args& a);
  void build();
  void buildBound();
  void showEntry(const platform::Value& entry, double centreX);
  void tick();
  void stopTimer();
  void onExtract(platform::Event& e);
  void onRecord(platform::Event& e);
  void openRecord();
  void closeRecord();

  platform::Value data_;
  platform::SpritePtr body_;
  std::vector<platform::ImagePtr> slots_;
  std::vector<common::TeamHeadBoxPtr> heads_;
  std::vector<Countdown> countdowns_;
  std::shared_ptr<common::RecordBox> recordBox_;
  common::ElapsedSeconds elapsed_;
  bool timerOn_ = false;
  bool asked_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::studentStatus
