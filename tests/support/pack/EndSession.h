#pragma once
// Ends a whole-client session against an in-process stand-in in the order the singletons need:
// the client stops talking first, the shell goes before the pack state it uses, the account and
// settings are forgotten, the stand-in goes once nobody talks to it, the renderer last. A session
// with more of its own to undo adds it at the named places; one without a part leaves its slot out.
#include <functional>
#include <memory>

namespace shell {
class AppShell;
}
namespace standin::support {
class StandinHarness;
}

namespace testsupport {

class RenderFixture;
class TempStorage;

// An always-empty slot for a part the session does not have.
template <class T>
std::unique_ptr<T>& absent();

struct ClientSession {
  std::unique_ptr<shell::AppShell>& shell = absent<shell::AppShell>();
  std::unique_ptr<standin::support::StandinHarness>& standin = absent<standin::support::StandinHarness>();
  std::unique_ptr<TempStorage>& storage = absent<TempStorage>();
  std::unique_ptr<RenderFixture>& render = absent<RenderFixture>();
};

struct SessionEndSteps {
  // Empties the module, bus, resource and shared-store state (OnThePackTest::TearDown). Required.
  std::function<void()> packState{};
  std::function<void()> beforeSocket{};    // what still talks through the socket (a login in flight)
  std::function<void()> beforeShell{};     // the socket is closed, the shell still up
  std::function<void()> afterShell{};      // stores and singletons the shell's modules leave behind
  std::function<void()> afterPackState{};  // tables read during the session
  std::function<void()> beforeRender{};    // what else draws through the renderer
};

void endClientSession(const ClientSession& session, const SessionEndSteps& steps);

// The steps of a session that fought: the battle's control and store go with the shell, then the
// screen's own store (`screenStore`, may be empty); the skill table with the pack state.
SessionEndSteps battleSessionSteps(std::function<void()> packState, std::function<void()> screenStore = {});

}  // namespace testsupport
