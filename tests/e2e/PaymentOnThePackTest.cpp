// The payment road on the resource pack in both editions, by taps against the stand-in in the
// scenario "shop": home's gold button, a pack bought through the choice box's platform payment,
// the server's settlement, then the card screen, a claim, the VIP screen and back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/DoRecharge.h"
#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/card/Card.h"
#include "modules/drop/Drop.h"
#include "modules/home/Home.h"
#include "modules/qvstart/QVStart.h"
#include "modules/recharge/Recharge.h"
#include "modules/start/Start.h"
#include "modules/vip/Vip.h"
#include "platform/device/Opener.h"
#include "platform/extensions/StoreSdk.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "shell/AndroidOrca.h"
#include "shell/Test99.h"
#include "support/recharge/PurchaseHooks.h"
#include "support/display/RenderFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/HttpGet.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


// The budget of one wait, in milliseconds of the client's virtual clock, so the speed of the
// machine running the test does not shorten it.
constexpr double kStepMs = 60000;

class PaymentOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip in the base SetUp() leaves just that function, so it has to be asked for here, or the
    // rest would be set up for a test that will not run.
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("shop");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    for (const char* host : {"game.account_host", "game.store_account_host"}) s.set(host, "127.0.0.1");
    for (const char* port : {"game.account_port", "game.store_account_port"})
      s.set(port, static_cast<double>(standin_->httpPort()));
    // The store's token request needs an app key.
    s.set("store.app_key", "dummyAppKey");
    conf::GameConfig::applySettings();
    modules::home::Home::createBottomMenu = false;
    // The fixture keeps its own reference, and TearDown() puts nullptr back so that the platform
    // does not hold this test's opener afterwards.
    opener_ = std::make_shared<platform::device::RecordingOpener>();
    platform::device::setOpener(opener_);
    testsupport::PurchaseHooks::install();
    // The SDK is a single object for the whole process. Its recorded calls must start empty here,
    // because road() expects exactly one "pay".
    platform::extensions::StoreSdk::instance().reset();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
  }
  // The whole session is handed to endClientSession() together with two hooks. The base TearDown()
  // runs inside the first hook, so it must not be called a second time here.
  void TearDown() override {
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState =
                                       [this] {
                                         OnThePackTest::TearDown();
                                         // The module names are variables: RECHARGE is
                                         // "recharge.Recharge" in one edition and
                                         // "qvrecharge.QVRecharge" in the other. Without the
                                         // reset, one test's names could remain for the next test
                                         // in the same process.
                                         core::ModuleName::resetVariables();
                                         platform::device::setOpener(nullptr);
                                       },
                                   .afterShell =
                                       [] {
                                         platform::extensions::StoreSdk::instance().reset();
                                         modules::qvstart::QVStart::reset();
                                       }});
  }

  // Gives "" when no module is current, which lets the assertions print it to tell where the
  // client stopped.
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  // Frames of virtual time until pred holds, at most one step's 60 virtual seconds.
  bool within(const std::function<bool()>& pred) {
    // The deadline is fixed once, before the first frame: at a clock of 5000 ms the wait ends at
    // 65000 ms.
    const double end = platform::Clock::instance().nowMs() + kStepMs;
    pumpUntil([&] { return pred() || platform::Clock::instance().nowMs() >= end; });
    // The loop ends on success and on timeout alike, so the condition is asked once more to tell
    // them apart. A predicate must therefore bear repeated calls without side effects.
    return pred();
  }
  // Waits until the module is both current and showing. The name is compared first, which guards
  // the dereference after it; name must not be empty, since current() also gives "" when there is
  // no module.
  bool shown(const std::string& name) {
    return within([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  // Lets animations and timers run for a fixed stretch. The clock is compared between frames, so
  // the wait may overshoot ms by part of a frame.
  void pumpFor(double ms) {
    const double end = platform::Clock::instance().nowMs() + ms;
    pumpUntil([end] { return platform::Clock::instance().nowMs() >= end; });
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  // Touches the middle of the object's bounds in stage coordinates, so x 100 and width 40 give
  // 120, then runs a frame for the client to handle it. A failed ASSERT leaves just tap(); the
  // caller carries on.
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(&stage());
    stage().touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);
  }
  // The current module's screen as a V, or null when there is no module or its screen is of
  // another type. The pointer owns nothing, so it must not be used once that screen has been
  // closed.
  template <class V>
  V* view() {
    auto m = std::dynamic_pointer_cast<core::Module>(ModuleManager::getCurrentModule());
    return m ? dynamic_cast<V*>(m->screen().get()) : nullptr;
  }
  // Describes one expected picture and has it checked. The bottom menu is listed as shown beside
  // the module in each step. A mismatch is an EXPECT failure named after the png, so the road goes
  // on to its later screens.
  void step(const std::string& png, const std::string& module, std::vector<std::string> textures,
            std::vector<std::string> texts, const platform::assets::AssetManager* own,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.veils = std::move(veils);
    s.module = module;
    s.shown = {ModuleName::BOTTOMMENU};
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(own);
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << png;
  }
  // Null until the start module exists, so the callers test the result before they use it while
  // polling.
  std::shared_ptr<modules::start::StartUI> loginScreen() {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
    return start ? start->ui() : nullptr;
  }

  void loginDefault() {
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
    ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    auto ui = loginScreen();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    // The switch is tapped only when the panel opened in another mode; tapping it in Login mode
    // would lead away from the login form.
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  }
  // No name or password is typed here. The test plays the SDK's part by raising its events, first
  // the finished initialisation, then the sign-in with a code, and waits for the enter button to
  // become visible before tapping it.
  void loginStore() {
    shell_ = shell::AndroidOrca::create();
    shell_->start(&render_->renderer());
    ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
    using platform::extensions::StoreSdk;
    StoreSdk::instance().raise(StoreSdk::INIT_FINISHED);
    StoreSdk::instance().raise(StoreSdk::SIGN_IN, R"({"data":{"code":"c7"}})");
    ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->interBtn()->visible(); })) << current();
    tap(loginScreen()->interBtn());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  }

  void road(bool store);

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::shared_ptr<platform::device::RecordingOpener> opener_;
};

// Needs home to be current. The steps build on each other: the purchase leads to the settlement,
// and the settled level decides what the VIP screen opens on. The store flag picks the expected
// module names, the png names and the way the payment is checked.
void PaymentOnThePack::road(bool store) {
  const std::string tag = store ? "store" : "default";
  const std::string rechargeName = store ? "qvrecharge.QVRecharge" : "recharge.Recharge";
  const std::string cardName = store ? "qvcard.QVCard" : "card.Card";
  // Shows at once that the shell has set up the intended edition, instead of a timeout later on a
  // screen of another name.
  ASSERT_EQ(ModuleName::RECHARGE, rechargeName);
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(home && home->view());
  pumpFor(200);

  // 1. The gold button: five packs once the configuration has come.
  tap(home->view()->control("ybBtn"));
  ASSERT_TRUE(shown(rechargeName)) << current();
  using modules::recharge::RechargeUI;
  // The screen can be current before its rows are there, so both are polled.
  ASSERT_TRUE(within([&] { return view<RechargeUI>() && view<RechargeUI>()->rows().size() == 5; }));
  auto* recharge = view<RechargeUI>();
  pumpFor(300);
  step("pay_" + tag + "_1_recharge.png", rechargeName, {"icon2", "extra8", "t2"}, {"1382"},
       &modules::recharge::Recharge::assetManager(), {recharge->rows()[2]->_buyBtn});

  // 2. "购买" on the third row, then "平台充值".
  tap(recharge->rows()[2]->_buyBtn);
  ASSERT_TRUE(recharge->payFlow().choiceBox());
  pumpFor(100);
  step("pay_" + tag + "_2_choice.png", rechargeName, {}, {"请选择支付方式"},
       &modules::recharge::Recharge::assetManager(),
       {recharge->payFlow().choiceBox()->okBtn, recharge->payFlow().choiceBox()->ok1Btn,
        recharge->payFlow().choiceBox()->closeBtn},
       // The choice locks the HUD under its dialog until it is answered.
       {"bottomUI"});
  tap(recharge->payFlow().choiceBox()->okBtn);
  // The veil expected over "bottomUI" in the picture above must be gone once the choice is
  // answered.
  EXPECT_FALSE(modules::bottommenu::BottomMenu::current()->locked());
  if (store) {
    const auto& sdk = platform::extensions::StoreSdk::instance();
    // Exactly one payment for one tap. The check also makes sure that calls() is not empty before
    // back() is read.
    ASSERT_EQ(sdk.count("pay"), 1);
    const auto& call = sdk.calls().back();
    EXPECT_EQ(call.args[4].toText(), "12800");
    EXPECT_EQ(call.args[7].toText(), "gems150");
    const std::string notify = call.args[8].toText();
    EXPECT_TRUE(notify.ends_with("/Orca/pay_notice.php")) << notify;
    // The store's service tells the account service.
    const auto r = standin::support::httpPost(notify, "order=1&product=gems150&amount=12800");
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(within([&] {
      return !standin_->server().log().matching([](const standin::LogEntry& e) { return e.id == "orca.payNotice"; }).empty();
    }));
  } else {
    // In this edition the purchase ends at the recorded hook; nothing is posted, and the
    // settlement comes from the pushes below.
    ASSERT_FALSE(testsupport::PurchaseHooks::calls().empty());
    EXPECT_EQ(testsupport::PurchaseHooks::calls().back().hook, "buyProduct");
    EXPECT_EQ(testsupport::PurchaseHooks::calls().back().arg, "gems150");
  }

  // 3. The server settles: the toast, the new gold and the strip for level 5.
  Value role = data::DataManager::getData("role_data").clone();
  // The role is a clone, so the client's own data stays as it was until the 08002 push brings the
  // change. All other fields keep their values.
  role.set("yb", Value("1482"));
  role.set("sum_pay", Value("1280"));
  role.set("vip_lv", Value("4"));
  standin_->server().push("07080", "{}");
  standin_->server().push("08002", platform::json::stringify(role));
  // Level 5 follows the pushed vip_lv of 4. Once the strip shows it the settlement has arrived, so
  // the two checks below need no wait of their own.
  ASSERT_TRUE(within([&] { return recharge->strip()->_nextText && recharge->strip()->_nextText->text() == "5"; }));
  EXPECT_EQ(recharge->strip()->_payText->text(), "720");
  EXPECT_EQ(recharge->topPro()->ybText->text(), "1482");
  pumpFor(200);
  step("pay_" + tag + "_3_settled.png", rechargeName, {"t2"}, {"购买成功", "1482", "720"},
       &modules::recharge::Recharge::assetManager(), {recharge->closeBtn()});

  // 4. Home, the card screen, a claim, the VIP screen and back.
  {
    // The touch is sent without the frame that tap() adds; shown() runs the frames that close the
    // screen. The recharge pointer must not be used after this.
    const auto b = recharge->closeBtn()->getBounds(&stage());
    stage().touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  // Looked up again, because home may have been built anew since the road began.
  home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getCurrentModule());
  pumpFor(400);
  tap(home->view()->control("cardBtn"));
  ASSERT_TRUE(shown(cardName)) << current();
  using modules::card::CardUI;
  auto* card = view<CardUI>();
  ASSERT_TRUE(card);
  pumpFor(300);
  step("pay_" + tag + "_4_card.png", cardName, {"yes1", "no2"}, {"剩余3天"}, &modules::card::Card::assetManager(),
       {card->column(1).claimBtn, card->vipBtn()});
  tap(card->column(1).claimBtn);
  EXPECT_TRUE(within([&] { return !standin_->server().log().requests("06033").empty(); }));
  tap(card->vipBtn());
  ASSERT_TRUE(shown(ModuleName::VIP)) << current();
  auto* vip = view<modules::vip::VipUI>();
  ASSERT_TRUE(vip && vip->showBox());
  // The box opens on the level after the settled one: vip_lv 4 gives 5.
  EXPECT_EQ(vip->showBox()->_myData["id"].toInt(), 5);
  pumpFor(300);
  step("pay_" + tag + "_5_vip.png", ModuleName::VIP, {"tab1", "vipPanel"}, {"1. 全部特权开放"},
       &modules::vip::Vip::assetManager(), {vip->closeBtn()});
  {
    const auto b = vip->closeBtn()->getBounds(&stage());
    stage().touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  // Closing leads back to the card screen, from which VIP was opened, and not to home.
  ASSERT_TRUE(shown(cardName)) << current();
}

}  // namespace

TEST_F(PaymentOnThePack, DefaultEditionBuysThroughTheHookAndShowsTheSettlement) {
  loginDefault();
  // A failed ASSERT in the login helper returns from the helper alone, so the test has to stop
  // here before road() relies on home.
  if (HasFatalFailure()) return;
  road(false);
}

TEST_F(PaymentOnThePack, StoreEditionPaysThroughTheStoreAndShowsTheSettlement) {
  loginStore();
  if (HasFatalFailure()) return;
  road(true);
}
