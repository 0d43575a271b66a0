#pragma once
// The event-won panel: the camp award, the chief's award, the last blow, the top three, the
// player's figures, the items received and the folded live top list. OK leads home.
#include <memory>

#include "core/View.h"
#include "modules/common/GameText.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class TopUI;

class Victory : public core::View {
 public:
  static constexpr const char* NAME = "guangmingdingVictory";

  Victory();
  // Keeps the data and fills; without the panel picture it loads it first and fills after.
  void setData(const platform::Value& d);
  void dispose() override;

  // The award text and the top-three line of a push's data, names escaped.
  static std::string awardHtml(const platform::Value& d);
  static std::string topThree(const platform::Value& d);
  // The item list cut into rows of four.
  static std::vector<platform::Value> rowsOf(const platform::Value& items);

  platform::Value data;
  // How many times the panel was filled (after its picture was there).
  int filled = 0;
  platform::ImagePtr bg, icon;
  common::GameTextPtr award, top3, single, total, exp, money, note;
  std::shared_ptr<platform::ui::List> items;
  std::shared_ptr<TopUI> topUI;
  platform::ui::ButtonPtr okBtn;

 private:
  void build();
  void fill();
  void onOk(platform::Event& e);

  bool loadTried_ = false;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
