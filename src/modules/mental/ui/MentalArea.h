#pragma once
// The passive-skill wheel: up to eight slots round the study clip, and the spin that reveals a
// comprehension's outcome. The light makes one full turn, then slows down by 50 ms a step until
// it stands on the stop slot, and "show_move_end" fires.
#include <array>
#include <memory>
#include <vector>

#include "modules/common/SkillBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geom.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Timer.h"

namespace modules::mental {

class MentalArea : public platform::Sprite {
 public:
  using SkillBoxPtr = std::shared_ptr<common::SkillBox>;
  static constexpr int METAL_STUDY_MAX_NUM = 8;
  static constexpr const char* SHOW_MOVE_END = "show_move_end";
  static constexpr double kTickMs = 200, kSlowDownMs = 50, kSpinFps = 9, kClipY = 390;
  static constexpr int kFullTurnTicks = 8;
  // Clockwise from the top: the top-left corner of each slot.
  static constexpr std::array<platform::Point, METAL_STUDY_MAX_NUM> kPositions = {
      {{275, 255}, {400, 310}, {465, 437}, {400, 570}, {275, 630}, {140, 570}, {85, 437}, {140, 310}}};

  MentalArea();
  ~MentalArea() override;

  // Beyond the eighth a box is not added.
  void addSkillBox(const SkillBoxPtr& box);
  int getChoseId() const;
  void setChoseSkill(int index);
  void showMove(int stopIndex);
  void reSetData();
  void destroy();

  bool spinning() const { return _timer.running(); }

  std::vector<SkillBoxPtr> _skillBoxArr;
  SkillBoxPtr _choseBox;
  int _stopPos = -1;
  std::shared_ptr<platform::MovieClip> _studyMv;
  platform::Timer _timer{kTickMs, 0};

 private:
  void onTick();
  void endSpin();
  int _lightPos = 0;
  int _countdown = 0;
  bool _stopKnown = false;
};

}  // namespace modules::mental
