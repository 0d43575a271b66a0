#pragma once
// The hero information window "人物信息": one hero in full (body card, attributes, growth values,
// move, description) and two buttons by mode: 0 the player's own hero (formation, power
// transfer), 1 a recruitable hero (recruit, dungeon), 2 another player's hero (friend, chat; or
// back when the player looks at himself). Built once from its arguments; it never redraws.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/BodyArea.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/KitButton.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/SkillBox.h"
#include "modules/common/TipsArea.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::heroInfo {

class HeroInfoUI : public core::View {
 public:
  static constexpr const char* TRANS_POWER = "trans_power";

  explicit HeroInfoUI(platform::Value args = platform::Value());
  void destroy() override;

  // The refusal toast of a recruit press, or "" when the question is to be asked.
  std::string recruitRefusal() const;

  std::string _enterModName;
  platform::Value _args, _hero, _recruitData, _role;
  int _mode = 0;

  std::shared_ptr<common::BodyArea> _bodyArea;
  std::shared_ptr<common::HeroProBox> _heroProBox;
  std::shared_ptr<common::SkillBox> _skillBox;
  std::shared_ptr<common::TipsArea> _tips;
  std::shared_ptr<platform::TextField> _tokenText, _soulText, _skillName, _skillDetail, _detail;
  std::vector<std::shared_ptr<platform::TextField>> _rates;
  std::vector<common::KitButtonPtr> _buttons;
  platform::ImagePtr _closeBtn;
  std::shared_ptr<platform::Sprite> _lockLayer;
  platform::QuadPtr _veil;
  common::PublicAlertPtr _alert;

 private:
  common::KitButtonPtr button(const std::string& caption, const std::string& sname, double x);
  void onButton(platform::Event& e);
  void onClose(platform::Event& e);
  void onSkillTouch(platform::Event& e);
  void onBreak(platform::Event& e);
  void recruit();
  void lock(const std::string& question);
  void unlock();
  void onAlertOk(platform::Event&);
  void onAlertClose(platform::Event&);
  int templateId() const;
};

}  // namespace modules::heroInfo
