#pragma once
// Attribute comprehension of the formation's heroes: the hero row, the selected hero's points, four
// attribute boxes, the raise request ({mod 3, act 12}) and the way to the comprehension swap. The
// new levels arrive only by the hero and role pushes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/KitButton.h"
#include "modules/common/TeamArea.h"
#include "modules/heroMind/ui/MindProBox.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::heroMind {

class HeroMindUI : public core::View {
 public:
  static constexpr int HEADS = 5;
  static constexpr double HEAD_STEP = 125;
  static constexpr int SWAP_LEVEL = 10;
  // What the tutorial's comprehension lesson dispatches for a press of "领悟".
  static constexpr const char* GUIDE_STUDY = "80011";

  HeroMindUI();
  void destroy() override;

  // The nine entries for the selected hero: points, four current rows, four next rows.
  const platform::Value& levels() const { return _levels; }
  const platform::Value& selectedHero() const;

  std::string _enterModName;
  std::shared_ptr<common::CommonBg> _pageBg;
  std::shared_ptr<common::TeamArea> _teamArea;
  std::vector<platform::Value> _heroes;  // the hero row's records, in row order
  int _selected = 0;
  std::array<std::shared_ptr<MindProBox>, 4> _boxes;
  int _choseBox = 0;
  std::shared_ptr<platform::TextField> _pointText, _popularityText;
  common::KitButtonPtr _studyBtn, _swapBtn, _addBtn;

 private:
  void rebuildLevels();
  void resetBoxes();
  void onHeroChange(platform::Event& e);
  void onBoxTouch(platform::Event& e);
  void onStudyTouch(platform::Event& e);
  void onSwapTouch(platform::Event& e);
  void onAddTouch(platform::Event& e);
  void study();
  void onGuideStudy(const platform::Args&);
  void onReply(const platform::Args&);
  void onHeroData(const platform::Args&);
  void onRoleData(const platform::Args&);
  void onModShow(const platform::Args&);
  platform::Value _levels;
  platform::Value _role;
};

}  // namespace modules::heroMind
