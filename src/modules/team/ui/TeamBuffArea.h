#pragma once
// The formation's bonus panel: what the line-up gives each row, read once from the role's
// `lineup_eff` ("row:attribute:fraction;..."), in three columns. It never changes afterwards.
#include <array>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::team {

class TeamBuffArea : public platform::Sprite {
 public:
  explicit TeamBuffArea(std::string lineupEff = std::string());

  static constexpr std::array<double, 3> kColumnX = {30, 220, 410};
  static constexpr double kFirstLineY = 50, kLineStep = 30;

  const std::string& lineupEff() const { return _lineupEff; }
  platform::ImagePtr _bg;

 private:
  void addLine(const std::string& entry);
  std::string _lineupEff;
  std::array<double, 3> _nextY{kFirstLineY, kFirstLineY, kFirstLineY};
};

}  // namespace modules::team
