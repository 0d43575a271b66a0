#pragma once
// The lottery on the shop's HUD fixture (scenario "mall": twelve cells on each board, the event
// ending in 90061 s, three and two draw items in the bag, draw prices 288/2600/12000 and
// 100/900/4500).
#include "MallFixture.h"
#include "modules/lottery/Lottery.h"

namespace testsupport {

class LotteryTest : public MallTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Switches to the lottery and waits for its board.
  void openLottery();
  modules::lottery::LotteryUI* lottery() const;
  // Hands the screen a draw result as the socket would.
  void result(const platform::Value& body);
  // A draw result stopping on pos with n prizes (item 239, counts 1..n).
  static platform::Value prizes(const platform::Value& pos, int n);
  // Steps 10 ms frames until the spin ends; the virtual milliseconds it took.
  double spinOut();
};

}  // namespace testsupport
