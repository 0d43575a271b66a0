#include "support/standin/StandinHarness.h"

#include "support/runtime/Wait.h"

namespace standin::support {

StandinHarness::StandinHarness(const std::string& scenario, const std::function<void(StandinOptions&)>& tweak)
    : clock_(std::make_shared<ManualClock>()) {
  StandinOptions o;
  o.httpPort = 0;
  o.gamePort = 0;
  o.scenario = scenario;
  // The lambda holds its own share of the clock, so the server can still read it whatever order
  // the members are destroyed in.
  o.clock = [c = clock_] { return c->now(); };
  // Runs after the defaults, so a tweak can replace any of them.
  if (tweak) tweak(o);
  server_ = std::make_unique<StandinServer>(o);
  EXPECT_EQ(server_->scenario(), scenario) << "no fixture scenario named " << scenario;
  std::string error;
  running_ = server_->start(error);
  EXPECT_TRUE(running_) << "stand-in did not start: " << error;
  if (running_) testsupport::watchStandin(server_.get());
}

StandinHarness::~StandinHarness() {
  if (!server_) return;
  if (running_) testsupport::unwatchStandin(server_.get());
  server_->stop();
}

std::vector<platform::Value> StandinHarness::requestsSent(const std::string& replyId) const {
  std::vector<platform::Value> out;
  for (const auto& e : server_->log().requests(replyId)) out.push_back(e.request);
  return out;
}

void StandinHarness::advance(std::chrono::milliseconds d) {
  clock_->advance(d);
  // Must follow the clock's move, or the checks would still see the old time.
  server_->checkTimers();
}

void StandinTest::SetUp() {
  standin_ = std::make_unique<StandinHarness>(scenario());
  ASSERT_TRUE(standin_->running());
}

}  // namespace standin::support
