/*
 * Draws three headed columns and fills them from the text given at construction, with one addLine
 * call per non-empty piece between semicolons. An accepted entry takes the next free line of its
 * column through _nextY, while a malformed one is traced and skipped without using up a line.
 */
#include "modules/team/ui/TeamBuffArea.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "conf/GameConfig.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PercentText.h"
#include "modules/team/Team.h"
#include "platform/util/Trace.h"
#include "platform/value/Value.h"

namespace modules::team {

namespace {
// A whole number written as such (" 2", "2.0" and "" are refused).
bool wholeNumber(const std::string& s, int& out) {
  const double d = platform::Value(s).toNumber();
  // The 1e6 bound keeps the cast inside int's range, and out stays untouched on a refusal.
  if (s.empty() || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e6) return false;
  out = static_cast<int>(d);
  return true;
}
}  // namespace

TeamBuffArea::TeamBuffArea(std::string lineupEff) : _lineupEff(std::move(lineupEff)) {
  _bg = common::kit::imageFrom(&Team::assetManager(), "teamBuffBg");
  _bg->setScale(2);
  addChild(_bg);
  const char* headings[] = {"前排效果", "中排效果", "后排效果"};
  for (int i = 0; i < 3; ++i) addChild(common::kit::text(180, 30, headings[i], kColumnX[i], 10, platform::text::HAlign::Left, 25, 0xFFFFFF));
  if (_lineupEff.empty()) return;
  for (const auto& entry : common::kit::split(_lineupEff, ';'))
    if (!entry.empty()) addLine(entry);
}

void TeamBuffArea::addLine(const std::string& entry) {
  const auto f = common::kit::split(entry, ':');
  int row = 0, attr = 0;
  const double value = f.size() == 3 ? platform::Value(f[2]).toNumber() : NAN;
  if (f.size() != 3 || !wholeNumber(f[0], row) || row < 1 || row > 3 || !wholeNumber(f[1], attr) || f[2].empty() ||
      !std::isfinite(value)) {
    JH_TRACE("team", "lineup bonus entry skipped: ", entry);
    return;
  }
  // "2:95:0.1" becomes column index 1, attribute 5 and a plus sign, drawn at x 200, y 50; the next
  // entry for row 2 lands at y 80. Attribute 90 itself is not reduced.
  if (attr > 90) attr -= 90;
  const std::string name(conf::GameConfig::lookup(conf::GameConfig::PRO_TO_ID, attr, std::string_view("")));
  const std::string line = name + (value * 100 > 0 ? "+" : "") + common::percentText(value) + "%";
  const int col = row - 1;
  addChild(common::kit::text(200, 26, line, kColumnX[col] - 20, _nextY[col], platform::text::HAlign::Left, 20, 0xFFFFFF));
  _nextY[col] += kLineStep;
}

}  // namespace modules::team
