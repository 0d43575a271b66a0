#pragma once
// The list of one boss ranking. It owns the closing of the player view a row opened.
#include <memory>
#include <vector>

#include "core/View.h"
#include "core/MessageManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/List.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class RankOnePage : public core::View {
 public:
  RankOnePage();
  void onRankData(std::vector<platform::Value> rows);
  void dispose() override;

  std::shared_ptr<platform::ui::List> list;

 private:
  void onOtherClose(const platform::Args&);
  core::MsgFunc onOther_;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
