// The small helpers the screens share: list splitting, the loading bar of a request, dismissing
// an alert, the page carousel's resting page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kit1Fixture.h"
#include "core/ILoadingBar.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageJump.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/WaitBar.h"

using kit1::Kit1Test;

namespace {

// A bar that records how it was asked to show.
class FakeBar : public core::Module, public core::ILoadingBar {
 public:
  // Registers under the same name the helpers look up, so the code under test finds this bar in
  // place of a real one.
  FakeBar() : core::Module(core::ModuleName::LOADINGBAR) {}
  void progress(double) override {}
  void subProgress(double) override {}
  void loadInfo(const std::string&) override {}
  void setTimeout(std::int32_t ms) override { timeoutMs = ms; }
  void showAlphaBg(bool flag) override { veil = flag; }
  void hideCircleAnim() override { spinner = false; }
  void waitWithoutGiveUp() override {}
  platform::ListenerList<>& timedOut() override { return timedOut_; }

  // -1 stands for "no time-out was passed", which keeps it apart from the 5000 a test hands in.
  std::int32_t timeoutMs = -1;
  // Both start true, so a false seen later proves that the helper made the call, while a plain
  // show must leave them untouched.
  bool veil = true, spinner = true;

 private:
  platform::ListenerList<> timedOut_;
};

// Looks the bar up without making one: the hide test expects null here, which a lookup that
// created the bar could not give. The cast also gives null for a module of another type.
std::shared_ptr<FakeBar> registeredBar() {
  return std::dynamic_pointer_cast<FakeBar>(
      core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false));
}

class WaitBarTest : public Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    // Only the factory is registered, so each test starts with no bar and can see which helper
    // call creates it.
    core::ModuleManager::registerModuleFactory(core::ModuleName::LOADINGBAR,
                                               [] { return core::Module::create<FakeBar>(); });
  }
};

}  // namespace

// The number of pieces is the number of separators plus one: ";a;" has two separators and gives
// three pieces, the outer two empty. By the same rule an empty text gives one empty piece, not an
// empty list.
TEST(KitSplit, PiecesBetweenSeparatorsKeepEmptyOnes) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> table = {
      {"", {""}},
      {"a", {"a"}},
      {"a;b", {"a", "b"}},
      {"a;;b", {"a", "", "b"}},
      {";a;", {"", "a", ""}},
      {"1:2;3:4", {"1:2", "3:4"}},
  };
  for (const auto& c : table)
    EXPECT_EQ(modules::common::kit::split(c.text, ';'), c.pieces) << '"' << c.text << '"';
}

// The arguments are position, page width and highest page index. 240 / 100 = 2.4 rests on page 2
// and the half at 250 goes up to 3; -80 is held at 0 and 900, nine widths along, at 3.
TEST(KitPageJump, RestingPageRoundsToTheNearestAndHoldsWithinThePages) {
  struct Case {
    double pos;
    int page;
  };
  const std::vector<Case> table = {{0, 0}, {49, 0}, {51, 1}, {240, 2}, {250, 3}, {-80, 0}, {900, 3}};
  for (const auto& c : table) EXPECT_EQ(modules::common::restingPage(c.pos, 100, 3), c.page) << c.pos;
}

TEST_F(WaitBarTest, AHideMakesNoBarAndAShowMakesAndShowsIt) {
  modules::common::loadingBar(false);
  EXPECT_FALSE(registeredBar()) << "hiding a bar that is not there must not make one";

  modules::common::loadingBar(true);
  auto bar = registeredBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isShow());
  EXPECT_TRUE(bar->spinner && bar->veil) << "a plain show keeps the spinner and the veil";

  modules::common::loadingBar(false);
  EXPECT_FALSE(bar->isShow());
}

TEST_F(WaitBarTest, TheQuietBarHasNoSpinnerNoVeilAndOnlyTheTimeOutItIsGiven) {
  modules::common::showQuietWaitBar(5000);
  auto bar = registeredBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isShow());
  EXPECT_FALSE(bar->spinner);
  EXPECT_FALSE(bar->veil);
  EXPECT_EQ(bar->timeoutMs, 5000);

  // Puts the marker back, as the 5000 of the first call would otherwise hide whether the second
  // call sets a time-out.
  bar->timeoutMs = -1;
  modules::common::showQuietWaitBar();
  EXPECT_EQ(bar->timeoutMs, -1) << "no time-out given: the bar's own stays";
}

TEST_F(Kit1Test, DismissTakesTheAlertOffDropsItsAnswersAndForgetsIt) {
  auto layer = std::make_shared<platform::Sprite>();
  auto alert = std::make_shared<modules::common::PublicAlert>(3, "问");
  int answers = 0;
  // One listener counts both answers, so a zero at the end shows that dismissing sends neither OK
  // nor CLOSE.
  auto count = platform::EventListener::anonymous([&answers](platform::Event&) { ++answers; });
  alert->addEventListener(modules::common::PublicAlert::OK, count);
  alert->addEventListener(modules::common::PublicAlert::CLOSE, count);
  layer->addChild(alert);
  // dismiss empties the pointer it is given, so this second owner keeps the alert alive for the
  // checks on its parent and listeners.
  const auto kept = alert;

  modules::common::dismiss(alert);
  EXPECT_FALSE(alert);
  EXPECT_FALSE(kept->parent());
  EXPECT_FALSE(kept->hasEventListener(modules::common::PublicAlert::OK));
  EXPECT_FALSE(kept->hasEventListener(modules::common::PublicAlert::CLOSE));
  EXPECT_EQ(answers, 0);

  modules::common::dismiss(alert);  // a second dismiss of nothing is harmless
  EXPECT_FALSE(alert);
}
