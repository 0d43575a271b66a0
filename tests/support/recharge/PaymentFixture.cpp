/*
 * Runs the recharge, card and vip screens on the HUD fixture with plain coloured pictures in place
 * of real art. SetUp picks the edition's module names, puts a recording opener and stub modules in
 * place and registers the payment modules; TearDown undoes the shared parts of this. Tests open a
 * screen by switching modules and pumping frames until it shows, then read it through accessors
 * that look at the current module afresh. The remaining helpers change the role, read the last
 * toast and make touches.
 */
#include "support/recharge/PaymentFixture.h"

#include "support/recharge/PurchaseHooks.h"

#include "com/DoRecharge.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/LayerManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/QVModuleName.h"
#include "data/DataManager.h"
#include "modules/card/Card.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/recharge/PaymentModules.h"
#include "modules/recharge/Recharge.h"
#include "modules/vip/Vip.h"
#include "platform/extensions/StoreSdk.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using platform::Value;

namespace {
struct Art {
  const char* name;
  int w, h;
};
const Art kRecharge[] = {{"icon1", 90, 90},   {"icon2", 90, 90},    {"icon3", 90, 90},   {"extra8", 70, 70},
                         {"extra10", 70, 70}, {"extra12", 70, 70},  {"t1", 300, 50},     {"t2", 300, 50},
                         {"rowBg", 600, 110}, {"stripBg", 620, 70}, {"vipBtn", 100, 60}, {"closeBtn", 56, 56}};
const Art kCard[] = {{"cardBanner", 600, 110}, {"weekCard", 290, 250}, {"monthCard", 290, 250}, {"yes1", 180, 56},
                     {"no1", 180, 56},         {"yes2", 180, 56},      {"no2", 180, 56},        {"getBtn", 130, 50},
                     {"getBtnGrey", 130, 50},  {"dayBg", 200, 32}};
const Art kVip[] = {{"tab0", 150, 80}, {"tab1", 150, 80}, {"stamp", 110, 70}, {"vipPanel", 460, 610}, {"closeBtn", 56, 56}};

// Names a manager already holds are skipped, so filling twice is harmless and the first picture
// stays. The colour follows the width: 90 % 7 is 6, which gives 0x406080 + 0x606060 = 0xA0C0E0.
// The remainder is at most 6, so no colour channel carries into the next.
void fill(platform::assets::AssetManager& am, const Art* begin, const Art* end) {
  for (auto* a = begin; a != end; ++a)
    if (!am.getTexture(a->name)) am.addTexture(a->name, solidTexture(a->w, a->h, 0x406080 + 0x101010 * (a->w % 7)));
}
}  // namespace

void PaymentTest::addArt() {
  fill(modules::recharge::Recharge::assetManager(), std::begin(kRecharge), std::end(kRecharge));
  fill(modules::card::Card::assetManager(), std::begin(kCard), std::end(kCard));
  // The card screen draws the strip from its own manager.
  fill(modules::card::Card::assetManager(), std::begin(kRecharge), std::end(kRecharge));
  fill(modules::vip::Vip::assetManager(), std::begin(kVip), std::end(kVip));
  auto& shared = core::Global::assetManager();
  // The kit's pictures the screens and the choice box draw.
  const Art kShared[] = {{"titleBg", 320, 72},    {"commonBg1", 32, 64}, {"commonBg2", 64, 64}, {"top_bg", 640, 100},
                         {"greenGridBg", 101, 101}, {"bookInfoBg", 100, 100}, {"side11", 40, 76}, {"side12", 40, 76},
                         {"mid", 64, 76},          {"shadow", 12, 64},    {"close", 60, 60},     {"closeBtn", 56, 56}};
  fill(shared, std::begin(kShared), std::end(kShared));
}

void PaymentTest::SetUp() {
  HudTest::SetUp();
  // A fatal assertion in the base SetUp returns only from that function, so it has to be checked
  // for here.
  if (HasFatalFailure()) return;
  // These names are shared variables that open() is later called with, so the change lasts the
  // whole test, until resetVariables() in TearDown.
  if (storeEdition()) {
    core::ModuleName::RECHARGE = core::QVModuleName::QVPAY;
    core::ModuleName::CARD = core::QVModuleName::QVCARD;
  }
  core::LayerManager::getInstance().createViewLayer(*root);
  opener = std::make_shared<platform::device::RecordingOpener>();
  platform::device::setOpener(opener);
  testsupport::PurchaseHooks::install();
  platform::extensions::StoreSdk::instance().reset();
  StubModules::reset();
  StubModules::registerNames({core::ModuleName::HOME, core::ModuleName::ROLE_INFO});
  modules::recharge::registerPaymentModules(storeEdition() ? shell::Edition::Store : shell::Edition::Default);
  addArt();
  showHud();
}

void PaymentTest::TearDown() {
  // The current module goes first, while the HUD fixture it was shown on still stands.
  if (auto m = core::ModuleManager::getCurrentModule()) m->destroy();
  platform::device::setOpener(nullptr);
  core::ModuleName::resetVariables();
  StubModules::reset();
  HudTest::TearDown();
}

void PaymentTest::open(const std::string& name, const Value& args) {
  // Puts back any picture a manager no longer holds since SetUp.
  addArt();
  core::ModuleManager::switchModule(name, args);
  ASSERT_TRUE(pumpUntil([&] {
    auto m = core::ModuleManager::getCurrentModule();
    return m && m->Name() == name && m->isShow();
  })) << name;
  frame();
}

namespace {
// Null when there is no current module or its screen is of another type. The pointer owns nothing,
// so ask again after a module switch.
template <class V>
V* viewOf() {
  auto m = std::dynamic_pointer_cast<core::Module>(core::ModuleManager::getCurrentModule());
  return m ? dynamic_cast<V*>(m->screen().get()) : nullptr;
}
}  // namespace

modules::recharge::RechargeUI* PaymentTest::rechargeUi() const { return viewOf<modules::recharge::RechargeUI>(); }
modules::card::CardUI* PaymentTest::cardUi() const { return viewOf<modules::card::CardUI>(); }
modules::vip::VipUI* PaymentTest::vipUi() const { return viewOf<modules::vip::VipUI>(); }

void PaymentTest::openRecharge() {
  open(core::ModuleName::RECHARGE);
  ASSERT_TRUE(rechargeUi());
  // The view exists before its rows do; they wait for the 06059 reply.
  ASSERT_TRUE(pumpUntil([&] { return rechargeUi() && !rechargeUi()->rows().empty(); })) << "no 06059";
  frame();
}

void PaymentTest::openCard() {
  open(core::ModuleName::CARD);
  ASSERT_TRUE(cardUi());
  ASSERT_TRUE(pumpUntil([&] { return cardUi() && cardUi()->payFlow().configured(); })) << "no 06059";
  frame();
}

// Starts from the fixture role each time, so changes from an earlier call are dropped. This writes
// the data directly, while pushRole sends the role as an 08002 message.
void PaymentTest::setRole(const Value& changes) {
  Value role = fixtureRole();
  for (const auto& [k, v] : changes.members()) role.set(k, v);
  data::DataManager::setData("role_data", role);
}

void PaymentTest::pushRole(const Value& changes) {
  Value role = fixtureRole();
  for (const auto& [k, v] : changes.members()) role.set(k, v);
  push("08002", role);
  frame();
}

std::string PaymentTest::lastToast() const {
  auto box = modules::common::PublicMsgBox::mySp.lock();
  return box && !box->boxes().empty() ? box->boxes().back()->msg : std::string();
}

void PaymentTest::settle() {
  for (int i = 0; i < 30; ++i) frame(100);
}

void PaymentTest::dragAndBack(const platform::DisplayObjectPtr& o, double dy) {
  const auto a = o->getBounds(stage.get());
  const double x = a.x + a.width / 2, y = a.y + a.height / 2;
  stage->touches().began(x, y);
  frame(16);
  for (int i = 1; i <= 12; ++i) {
    // k climbs to 1 at the sixth move and falls to 0 at the twelfth: with dy 60 the offsets run
    // 10, 20 up to 60, then 50 down to 0. The touch thus ends where it began, though it has
    // travelled.
    const double k = i <= 6 ? i / 6.0 : (12 - i) / 6.0;
    stage->touches().moved(x, y + dy * k);
    frame(16);
  }
  stage->touches().ended(x, y);
  frame(16);
}

void PaymentTest::tapVisible(const platform::DisplayObjectPtr& o) {
  auto b = o->getBounds(stage.get());
  // Taps the middle of the part within the stage's height of 960: a row at y 900, 110 high, is
  // tapped at 930, not 955. Some of the object must lie within that height; x is not clamped.
  const double top = std::max(b.y, 0.0), bottom = std::min(b.y + b.height, 960.0);
  tap(b.x + b.width / 2, (top + bottom) / 2);
}

std::string PaymentTest::currentModule() const {
  auto m = core::ModuleManager::getCurrentModule();
  return m ? m->Name() : std::string();
}

}  // namespace testsupport
