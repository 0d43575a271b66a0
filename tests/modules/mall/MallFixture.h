#pragma once
// The shop on the HUD fixture against the stand-in in scenario "mall" (1000 yb; three lists with a
// discounted good, allowances left and used up, unlimited goods, counts of 90061, 59 and 5 seconds,
// a free good). The recharge and home screens are recording stand-ins.
#include <string>
#include <vector>

#include "modules/mall/Mall.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

class MallTest : public HudTest {
 protected:
  std::string scenario() const override { return "mall"; }
  void SetUp() override;
  void TearDown() override;

  // Switches to the shop and waits for its first lists.
  void openMall();
  modules::mall::MallUI* mall() const;
  modules::common::ItemListBoxPtr row(const std::string& id) const;
  // Stores the role with these fields changed.
  void setRole(const platform::Value& changes);
  void tapBuy(const std::string& id);
  void tapBox(const char* name);
  std::vector<platform::Value> sent(int act) const;
  std::string currentModule() const;

  std::vector<std::string> toasts;
};

}  // namespace testsupport
