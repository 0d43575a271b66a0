#pragma once
// The tower's root view: holds its screens and shows the one the screen key names. New screens go
// on top; the card flip keeps the ready screen beneath.
#include <memory>

#include "core/View.h"
#include "platform/value/Value.h"

namespace modules::activity::shilianta {

class ReadyUI;
class SLTMap;
class StartUI;
class FanPaiUI;
class RankPage;

class ShiLianTaUI : public core::View {
 public:
  void init(const platform::Value& args);
  void onOpenRank();
  void closeRankPage();
  void closeGuwuPage();
  void closeFanPaiPage();
  void destroy() override;

  const std::shared_ptr<ReadyUI>& ready() const { return ready_; }
  const std::shared_ptr<SLTMap>& map() const { return map_; }
  const std::shared_ptr<StartUI>& start() const { return start_; }
  const std::shared_ptr<FanPaiUI>& fanpai() const { return fanpai_; }
  const std::shared_ptr<RankPage>& rank() const { return rank_; }

 private:
  void dropReady();
  void dropMap();

  std::shared_ptr<ReadyUI> ready_;
  std::shared_ptr<SLTMap> map_;
  std::shared_ptr<StartUI> start_;
  std::shared_ptr<FanPaiUI> fanpai_;
  std::shared_ptr<RankPage> rank_;
};

}  // namespace modules::activity::shilianta
