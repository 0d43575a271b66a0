/*
 * Opens the lottery on the mall fixture and feeds it draw results over the message bus. A test
 * calls openLottery(), passes a body from prizes() to result() and steps time with spinOut(). The
 * page number is static, so it is set before and after each test.
 */
#include "LotteryFixture.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "support/display/RenderFixture.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

void LotteryTest::SetUp() {
  MallTest::SetUp();
  if (HasFatalFailure()) return;
  modules::lottery::Lottery::registerFactory();
  modules::lottery::LotteryUI::_page = 1;
}

void LotteryTest::TearDown() {
  if (auto m = ModuleManager::getModule(ModuleName::LOTTERY, false)) m->destroy();
  modules::lottery::LotteryUI::_page = 1;
  MallTest::TearDown();
}

void LotteryTest::openLottery() {
  auto& own = modules::lottery::Lottery::assetManager();
  // Added only if missing, since the static asset manager can still hold them from an earlier
  // test.
  for (const char* n : {"boardBg", "selectFrame", "discount", "costBg", "timeBg"})
    if (!own.getTexture(n)) own.addTexture(n, solidTexture(80, 80, 0x805020));
  ModuleManager::switchModule(ModuleName::LOTTERY);
  ASSERT_TRUE(pumpUntil([&] { return lottery() && !lottery()->_cells.empty(); }));
  frame();
}

modules::lottery::LotteryUI* LotteryTest::lottery() const {
  auto m = std::dynamic_pointer_cast<modules::lottery::Lottery>(ModuleManager::getModule(ModuleName::LOTTERY, false));
  return m ? m->view().get() : nullptr;
}

void LotteryTest::result(const Value& body) { core::MessageManager::dispatch("06030", body); }

Value LotteryTest::prizes(const Value& pos, int n) {
  Value list = Value::array();
  for (int i = 1; i <= n; ++i) list.push(Value::object({{"item_id", "239"}, {"num", i}}));
  return Value::object({{"data", Value::object({{"pos", pos}, {"list", list}})}});
}

double LotteryTest::spinOut() {
  const double start = now();
  // The limit of 2000 frames, 20 seconds, keeps a spin that never stops from hanging the run.
  for (int i = 0; i < 2000 && lottery() && lottery()->spinning(); ++i) frame(10);
  return now() - start;
}

}  // namespace testsupport
