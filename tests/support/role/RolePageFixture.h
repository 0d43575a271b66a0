#pragma once
// The role page on the stage over the store of scenario "role_page" (five formation heroes, three
// on the bench, worn and unworn pieces of every slot), with placeholder textures for the parts
// that take touches, the child pages as recording modules and the toasts collected.
#include <memory>
#include <string>
#include <vector>

#include "modules/role/ui/RoleUI.h"
#include "platform/value/Value.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

class RolePageTest : public HudTest {
 protected:
  std::string scenario() const override { return "role_page"; }
  bool withServer() const override { return false; }
  void SetUp() override;
  void TearDown() override;

  // Builds the page and puts it on the scene layer.
  void build();
  // The store's hero list (the records the page shows).
  static platform::Value heroes();
  // A fresh copy of the scenario's hero reply as the store held it.
  platform::Value fixtureHeroes() const { return heroData_.clone(); }
  static platform::Value hero(int id);
  void pressOn(platform::DisplayObject& o);
  void releaseOn(platform::DisplayObject& o);
  void tapOn(platform::DisplayObject& o);
  // A horizontal drag of the pictures by dx points, then frames until they rest.
  void swipe(double dx);
  std::vector<int> headTypes() const;
  std::vector<std::string> opened() const;

  std::shared_ptr<modules::role::RoleUI> page;
  std::vector<std::string> toasts, heard;
  std::vector<platform::Value> heardArgs;

 private:
  platform::Value heroData_;
};

}  // namespace testsupport
