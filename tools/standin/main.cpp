// jianghu-standin: the stand-in game server and account service for local play and tests.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "standin/StandinServer.h"

namespace {

void usage() {
  std::cerr << "usage: jianghu-standin [--http-port N] [--game-port N] [--scenario NAME]\n"
               "                       [--fixtures DIR] [--compress-share X] [--settings FILE]\n"
               "                       [--no-auth-check] [--no-control] [--local-play] [--quiet]\n"
               "Ports 0 pick free ones. Listens on 127.0.0.1 only. Stops on SIGINT or SIGTERM.\n";
}

// Accepts a decimal number only when strtol consumes the text to its end and the value lies in 0
// to 65535, so "8888" passes while "88x" and "65536" fail. On failure out keeps its earlier value.
bool parsePort(const char* text, std::uint16_t& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end || v < 0 || v > 65535) return false;
  out = static_cast<std::uint16_t>(v);
  return true;
}

// The account a person logs in with: the scenario's first one (its password is a fixture's).
void printAccount(standin::StandinServer& server) {
  auto text = server.fixtures().file("accounts.json");
  auto parsed = text ? platform::json::parse(*text) : platform::json::ParseResult{};
  const platform::Value first = parsed.ok ? parsed.value["accounts"][0] : platform::Value();
  if (!first.isObject()) {
    std::cout << "standin account=none" << std::endl;
    return;
  }
  // A has_role that is absent or null counts as 1; only a value that is present and falsy prints
  // 0.
  std::cout << "standin account=" << first["passport"].toText() << " password=" << first["password"].toText()
            << " has_role=" << (first["has_role"].isNullish() || first["has_role"].truthy() ? 1 : 0) << std::endl;
}

}  // namespace

// Exit codes: 2 for a bad command line or an unknown scenario, 1 when the server cannot start, 0
// after a stop signal.
int main(int argc, char** argv) {
  // Settings first, so that the command line wins over them.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--settings") platform::Settings::instance().loadFile(argv[i + 1]);

  standin::StandinOptions o = standin::StandinOptions::fromSettings();
  // Tracing goes to stderr, which keeps stdout for the status lines printed below; --quiet turns
  // it off.
  o.trace = &std::cerr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Null for the last argument, so an option that needs a value but ends the line falls through
    // to the usage text.
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = true;
    if (a == "--http-port" && next) {
      // The comma runs the parse first and then steps over the value, which would otherwise be
      // read as an option of its own on the next pass.
      ok = parsePort(next, o.httpPort), ++i;
    } else if (a == "--game-port" && next) {
      ok = parsePort(next, o.gamePort), ++i;
    } else if (a == "--scenario" && next) {
      o.scenario = next, ++i;
    } else if (a == "--fixtures" && next) {
      o.fixtures = next, ++i;
    } else if (a == "--compress-share" && next) {
      o.compressShare = std::atof(next), ++i;
    } else if (a == "--settings" && next) {
      // The first loop has already loaded this file, so only its name is skipped here.
      ++i;
    } else if (a == "--no-auth-check") {
      o.checkAuthKey = false;
    } else if (a == "--no-control") {
      o.httpControl = false;
    } else if (a == "--local-play") {
      o.localPlay = true;
    } else if (a == "--quiet") {
      o.trace = nullptr;
    } else {
      ok = false;
    }
    if (!ok) {
      usage();
      return 2;
    }
  }

  // The server's threads inherit this mask, so the signals reach sigwait below only.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  standin::StandinServer server(o);
  // The server reports the scenario it actually holds, so a differing name means the requested one
  // was not taken.
  if (server.scenario() != o.scenario) {
    std::cerr << "no scenario named " << o.scenario << "\n";
    return 2;
  }
  std::string error;
  if (!server.start(error)) {
    std::cerr << "jianghu-standin: " << error << "\n";
    return 1;
  }
  // Printed after start and taken from the server rather than from the options, since a requested
  // port of 0 does not say which one was picked. The flush lets a program reading through a pipe
  // see the line while this process goes on waiting.
  std::cout << "standin http=127.0.0.1:" << server.httpPort() << " game=127.0.0.1:" << server.gamePort()
            << " scenario=" << server.scenario() << std::endl;
  if (o.localPlay) printAccount(server);

  int sig = 0;
  // The main thread sleeps here until SIGINT or SIGTERM is pending. Both must already be blocked,
  // or their default action would end the process before stop() runs.
  sigwait(&stopSignals, &sig);
  server.stop();
  return 0;
}
