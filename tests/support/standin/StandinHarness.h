#pragma once
// Starts the stand-in in-process on free loopback ports and stops it at the end of the test.
// Its clock is a manual one: time-based behaviour (refusal windows) moves only with advance().
// While it runs, the virtual clock waits for the line between it and the client (support/runtime/Wait.h).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "standin/StandinServer.h"

namespace standin::support {

class ManualClock {
 public:
  std::chrono::steady_clock::time_point now() const {
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns_.load()));
  }
  void advance(std::chrono::nanoseconds d) { ns_ += d.count(); }

 private:
  // Starts far from zero so that "now + window" never wraps.
  std::atomic<std::int64_t> ns_{std::int64_t(1) << 40};
};

class StandinHarness {
 public:
  // Starts at once; a failed start is a test failure and leaves running() false.
  explicit StandinHarness(const std::string& scenario = "default",
                          const std::function<void(StandinOptions&)>& tweak = {});
  ~StandinHarness();
  StandinHarness(const StandinHarness&) = delete;
  StandinHarness& operator=(const StandinHarness&) = delete;

  bool running() const { return running_; }
  StandinServer& server() { return *server_; }
  StandinServer* operator->() { return server_.get(); }
  ManualClock& clock() { return *clock_; }
  // Moves the stand-in's clock and runs its timed checks before returning.
  void advance(std::chrono::milliseconds d);

  std::uint16_t gamePort() const { return server_->gamePort(); }
  std::uint16_t httpPort() const { return server_->httpPort(); }
  std::string url(const std::string& pathAndQuery) const { return server_->httpBase() + pathAndQuery; }
  // The decoded requests the client sent that the reply `replyId` answers, oldest first.
  std::vector<platform::Value> requestsSent(const std::string& replyId) const;

 private:
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<StandinServer> server_;
  bool running_ = false;
};

// A GoogleTest fixture with a stand-in per test; override scenario() to start in another one.
class StandinTest : public ::testing::Test {
 protected:
  virtual std::string scenario() const { return "default"; }
  void SetUp() override;
  void TearDown() override { standin_.reset(); }
  StandinHarness& standin() { return *standin_; }

 private:
  std::unique_ptr<StandinHarness> standin_;
};

}  // namespace standin::support
