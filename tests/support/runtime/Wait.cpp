#include "support/runtime/Wait.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/TcpSocket.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/PollRegistry.h"
#include "standin/GameSocketServer.h"
#include "standin/StandinServer.h"

namespace testsupport {

namespace {

using Steady = std::chrono::steady_clock;

std::vector<const standin::StandinServer*>& watched() {
  static std::vector<const standin::StandinServer*> v;
  return v;
}

// A line that never went quiet fails its test once; later steps of that test do not wait again.
bool& stuck() {
  static bool s = false;
  return s;
}

bool standinQuiet(const standin::StandinServer& s, const std::vector<platform::net::TcpSocket::Traffic>& client,
                  std::string* why) {
  const auto t = s.game().traffic();
  auto say = [why](const std::string& w) {
    if (why) *why = w;
    return false;
  };
  if (t.postsPending > 0) return say("the stand-in has work queued for its io thread");
  const auto port = s.gamePort();
  for (const auto& c : client) {
    if (!c.open || c.remotePort != port) continue;
    const auto it = std::find_if(t.sessions.begin(), t.sessions.end(),
                                 [&](const auto& st) { return st.peerPort == c.localPort; });
    const std::string who = "connection from port " + std::to_string(c.localPort);
    if (it == t.sessions.end()) return say(who + ": not yet accepted, or closed and not yet seen by the client");
    if (it->consumed != c.sent)
      return say(who + ": the client sent " + std::to_string(c.sent) + " bytes, the stand-in handled " +
                 std::to_string(it->consumed));
    if (it->writing) return say(who + ": the stand-in is writing");
    if (it->written != c.received)
      return say(who + ": the stand-in wrote " + std::to_string(it->written) + " bytes, the client read " +
                 std::to_string(c.received));
  }
  return true;
}

void pumpOnce() {
  platform::PollRegistry::instance().pollAll();
}

void pause() { ::poll(nullptr, 0, 1); }

}  // namespace

bool lineQuiet(std::string* why) {
  // Without a stand-in the peers are the test's own raw servers, which it drives itself.
  if (watched().empty()) return true;
  const auto client = platform::net::TcpSocket::allTraffic();
  for (const auto& c : client)
    if (c.busy) {
      if (why) *why = "a client socket is connecting or writing";
      return false;
    }
  if (platform::net::HttpRequest::transfersInFlight() > 0) {
    if (why) *why = std::to_string(platform::net::HttpRequest::transfersInFlight()) + " HTTP transfers in flight";
    return false;
  }
  for (const auto* s : watched())
    if (!standinQuiet(*s, client, why)) return false;
  return true;
}

bool settleLine() {
  if (stuck() || lineQuiet()) return true;
  const auto deadline = Steady::now() + std::chrono::milliseconds(kWallSafetyMs);
  for (;;) {
    pumpOnce();
    std::string why;
    if (lineQuiet(&why)) return true;
    if (Steady::now() > deadline) {
      stuck() = true;
      ADD_FAILURE() << "the loopback line was not quiet within " << kWallSafetyMs << " ms: " << why;
      return false;
    }
    pause();
  }
}

bool waitUntil(const std::function<bool()>& pred, const WaitOptions& o) {
  // A shorter net would make the test depend on the machine's speed.
  const auto deadline = Steady::now() + std::chrono::milliseconds(std::max(o.safetyMs, kWallSafetyMs));
  for (;;) {
    pumpOnce();
    // A stuck line counts as quiet here, so the wait goes on testing its condition instead of
    // hanging on the traffic.
    const bool quiet = stuck() || lineQuiet();
    if (quiet && pred()) return true;
    if (Steady::now() > deadline) return false;
    // Frames run only on a quiet line; otherwise real time passes while the virtual clock stands
    // still.
    if (quiet && o.frameMs > 0)
      platform::Loop::instance().step(o.frameMs);
    else
      pause();
  }
}

void watchStandin(const standin::StandinServer* s) {
  auto& w = watched();
  if (w.empty()) {
    stuck() = false;
    platform::Loop::instance().setBeforeStep([] {
      static bool inside = false;
      // A step taken while the line is being settled returns here at once, which stops the hook
      // from entering itself.
      if (inside) return;
      inside = true;
      settleLine();
      inside = false;
    });
  }
  w.push_back(s);
}

void unwatchStandin(const standin::StandinServer* s) {
  auto& w = watched();
  std::erase(w, s);
  if (w.empty()) {
    platform::Loop::instance().setBeforeStep(nullptr);
    stuck() = false;
  }
}

}  // namespace testsupport
