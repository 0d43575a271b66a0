#pragma once
// The perfect-clear award page of a map ("完美通关"): one row per award entry, 112 points apart,
// and "领 取", which claims the award on every press. Hears "04005" from construction to dispose;
// kept and reused by its opener.
#include <memory>
#include <vector>

#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/Panel.h"
#include "modules/fuben/view/smallmap/PassAwardItem.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class PassAwardPage : public core::View {
 public:
  static constexpr const char* NAME = "passAwardPage";
  static constexpr double ROW_STEP = 112;

  PassAwardPage();
  ~PassAwardPage() override;
  void open(int mapId);
  void onGetAwrad();
  void onReceiveAward(const platform::Args& a);
  void dispose() override;

  int mapId() const { return mapId_; }
  const std::vector<std::shared_ptr<PassAwardItem>>& rows() const { return rows_; }
  const std::vector<std::shared_ptr<PassAwardItem>>& cache() const { return cache_; }
  common::ButtomItemPtr getBtn, closeBtn;

 private:
  void onTouch(platform::Event& e);
  void close();

  int mapId_ = 0;
  common::PanelPtr frame_;
  platform::SpritePtr rowLayer_;
  std::vector<std::shared_ptr<PassAwardItem>> rows_, cache_;
};

}  // namespace modules::fuben
