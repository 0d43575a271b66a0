#pragma once
// The tower bench on scenario "rank" (the tower's replies plus the flip's and the ranking's), with
// placeholder art of the flip board, the cards and the ranking rows in the shared store.
#include <algorithm>
#include <memory>
#include <string>

#include "core/Global.h"
#include "modules/common/Alert.h"
#include "support/display/RenderFixture.h"
#include "support/tower/TowerFixture.h"

namespace rankfixture {

inline const char* const kArt[] = {"SLT_T1",  "SLT_T2",     "SLT_T3",      "SLT_T4",     "SLT_T5",  "SLT_T6",
                                   "SLT_T7",  "SLT_T8",     "SLT_smalBg",  "pro_bg1",    "rankBg",  "rankItemBg",
                                   "side1",   "side2",      "globalBtn2",  "choseBoxBg", "nameBg1", "bg_public",
                                   "windowCloseBtn"};

class TowerBench : public testsupport::TowerTest {
 protected:
  std::string scenario() const override { return "rank"; }
  void SetUp() override {
    TowerTest::SetUp();
    if (HasFatalFailure()) return;
    auto& am = core::Global::assetManager();
    for (const char* n : kArt)
      if (!am.getTexture(n)) {
        am.addTexture(n, testsupport::solidTexture(60, 80, 0x605040));
        added_.push_back(n);
      }
  }
  void TearDown() override {
    TowerTest::TearDown();
    for (const auto& n : added_) core::Global::assetManager().removeTexture(n);
  }
  bool toasted(const std::string& text) {
    const auto t = toasts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  std::shared_ptr<modules::common::Alert> alert() {
    auto layer = layers.alertLayer();
    return layer ? std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildByName(modules::common::Alert::NAME))
                 : nullptr;
  }

 private:
  std::vector<std::string> added_;
};

}  // namespace rankfixture
