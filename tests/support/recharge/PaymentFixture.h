#pragma once
// The payment screens on the HUD fixture in the stand-in scenario "shop": the factories of the
// chosen edition (RECHARGE and CARD named as its document class names them), placeholder
// pictures in the screens' own managers, the UI layer over the root for the web page, a
// recording URL opener, and the home and role pages as recording stand-ins.
#include <memory>
#include <string>
#include <vector>

#include "modules/card/CardUI.h"
#include "modules/recharge/RechargeUI.h"
#include "modules/vip/VipUI.h"
#include "platform/device/Opener.h"
#include "platform/input/TouchProcessor.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

class PaymentTest : public HudTest {
 protected:
  std::string scenario() const override { return "shop"; }
  virtual bool storeEdition() const { return false; }
  void SetUp() override;
  void TearDown() override;

  // Placeholder pictures of the three screens' groups (a destroyed module purges its manager).
  static void addArt();
  // Switches to the module and returns once it is current and shown.
  void open(const std::string& name, const platform::Value& args = platform::Value());
  modules::recharge::RechargeUI* rechargeUi() const;
  modules::card::CardUI* cardUi() const;
  modules::vip::VipUI* vipUi() const;
  // Opens the recharge screen and waits for its rows.
  void openRecharge();
  // Opens the card screen and waits for the pay configuration.
  void openCard();
  // The stand-in pushes "08002" with the scenario's role and these fields changed.
  void pushRole(const platform::Value& changes);
  void setRole(const platform::Value& changes);
  std::string lastToast() const;
  // Lets the toasts run out and the buttons' press locks pass.
  void settle();
  // A touch that begins at the object's centre, drags dy away and comes back to end there.
  void dragAndBack(const platform::DisplayObjectPtr& o, double dy);
  // Taps the centre of the part of an object that lies inside the design space.
  void tapVisible(const platform::DisplayObjectPtr& o);
  std::string currentModule() const;

  std::shared_ptr<platform::device::RecordingOpener> opener;
};

class StorePaymentTest : public PaymentTest {
 protected:
  bool storeEdition() const override { return true; }
};

}  // namespace testsupport
