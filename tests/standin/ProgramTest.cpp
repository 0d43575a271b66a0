// The jianghu-standin program: starts on free ports, prints them, serves, stops on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>

#include "support/standin/HttpGet.h"

TEST(StandinProgram, RunsOnFreePortsAndStopsOnSigterm) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    execl(JH_STANDIN_PROGRAM, JH_STANDIN_PROGRAM, "--http-port", "0", "--game-port", "0", "--quiet",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(out[1]);
  FILE* f = fdopen(out[0], "r");
  char line[256] = {};
  const bool gotLine = std::fgets(line, sizeof line, f) != nullptr;
  std::smatch m;
  const std::string text = line;
  const bool parsed = std::regex_search(text, m, std::regex(R"(http=127\.0\.0\.1:(\d+) game=127\.0\.0\.1:(\d+))"));
  if (gotLine && parsed) {
    auto r = standin::support::httpGet("http://127.0.0.1:" + m[1].str() + "/serverList.php?ver=1.0.2");
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.find(m[2].str()), std::string::npos);
  }
  kill(pid, SIGTERM);
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 500 && done == 0; ++i) {
    done = waitpid(pid, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  std::fclose(f);
  ASSERT_TRUE(gotLine);
  ASSERT_TRUE(parsed) << text;
  EXPECT_EQ(done, pid) << "did not stop within 5 s";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
