// The jianghu-standin program: starts on free ports, prints them, serves, stops on SIGTERM.
#include <gtest/gtest.h>

#include "platform/value/Json.h"
#include "support/standin/HttpGet.h"
#include "support/standin/StandinProcess.h"

using standin::support::httpGet;
using standin::support::StandinProcess;

TEST(StandinProgram, RunsOnFreePortsAndStopsOnSigterm) {
  StandinProcess p;
  // The banner is added to the failure message, so a program that did not start shows what it
  // printed.
  ASSERT_TRUE(p.running()) << p.banner();
  auto r = httpGet("http://127.0.0.1:" + std::to_string(p.httpPort()) + "/serverList.php?ver=1.0.2");
  EXPECT_EQ(r.status, 200);
  // The port in the served list must be the one this process really got, since free ports differ
  // between runs.
  EXPECT_EQ(platform::json::parse(r.body).value[0]["port"].toInt(), p.gamePort());
  EXPECT_TRUE(p.stop()) << "did not end cleanly within 5 s";
}

TEST(StandinProgram, TakesTheScenarioFromTheCommandLine) {
  StandinProcess p({"--scenario", "force_update"});
  ASSERT_TRUE(p.running()) << p.banner();
  // The scenario is checked twice, in the printed banner and in the reply below, so it must be
  // applied as well as announced.
  EXPECT_NE(p.banner().find("scenario=force_update"), std::string::npos);
  auto r = httpGet("http://127.0.0.1:" + std::to_string(p.httpPort()) + "/serverList.php?ver=1.0.2");
  EXPECT_FALSE(platform::json::parse(r.body).value["data"]["info"].toText().empty());
}

TEST(StandinProgram, AnUnknownScenarioIsRefused) {
  StandinProcess p({"--scenario", "no_such_scenario"});
  EXPECT_FALSE(p.running());
  // A program that refused to start has no clean end to report, so stop() is expected to fail too.
  EXPECT_FALSE(p.stop());
}
