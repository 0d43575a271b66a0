#pragma once
// The event's live top list: a dark box of the leading players with their share and camp. Type 0
// folds and unfolds; type 1 stays open. Every "04064" while it lives replaces the lines.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class TopUI : public core::View {
 public:
  static constexpr double WIDTH = 250;
  static constexpr double HEIGHT = 230;

  explicit TopUI(int type = 0);
  void closeTop();
  void openTop();
  bool folded() const { return !list->visible(); }
  void dispose() override;

  // One line of the list, its texts escaped: "n.name bai%(正)" with the camp mark coloured.
  static std::string lineOf(int n, const platform::Value& row);

  int type = 0;
  platform::QuadPtr bg;
  platform::ImagePtr title;
  common::GameTextPtr list;
  common::ButtomItemPtr foldBtn, unfoldBtn;

 private:
  void onTop(const platform::Args& a);
  void onTouch(platform::Event& e);

  core::MsgFunc onTop_;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
