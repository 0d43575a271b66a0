/*
 * Tears a client session down in one fixed sequence, with the caller's optional steps run between
 * the built-in ones. The session holds references to the caller's own pointers, so each reset
 * empties the fixture's member itself, and a part left out resolves to a shared empty slot where
 * the reset does nothing.
 */
#include "support/pack/EndSession.h"

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/SkillDB.h"
#include "modules/drop/Drop.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "platform/settings/Settings.h"
#include "shell/AppShell.h"
#include "support/display/RenderFixture.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace testsupport {

namespace {
// Calling an empty std::function throws, so an unset step is skipped here.
void run(const std::function<void()>& step) {
  if (step) step();
}
}  // namespace

// The body lives in this file, so a new kind of session part needs its own instantiation below or
// its default slot will not link.
template <class T>
std::unique_ptr<T>& absent() {
  static std::unique_ptr<T> none;
  return none;
}
template std::unique_ptr<shell::AppShell>& absent();
template std::unique_ptr<standin::support::StandinHarness>& absent();
template std::unique_ptr<TempStorage>& absent();
template std::unique_ptr<RenderFixture>& absent();

void endClientSession(const ClientSession& session, const SessionEndSteps& steps) {
  run(steps.beforeSocket);
  // From here a closed connection is the session's end, not a drop to recover from.
  modules::drop::Drop::removeListenerDrop();
  core::net::GameNet::dispose();
  run(steps.beforeShell);
  session.shell.reset();
  run(steps.afterShell);
  run(steps.packState);
  data::DataManager::reset();
  run(steps.afterPackState);
  core::Global::passport.clear();
  core::Global::authKey.clear();
  session.standin.reset();
  session.storage.reset();
  platform::Settings::instance().clear();
  conf::GameConfig::applySettings();
  run(steps.beforeRender);
  session.render.reset();
}

// screenStore is moved into the afterShell step, so it outlives this call; left empty, it is
// skipped.
SessionEndSteps battleSessionSteps(std::function<void()> packState, std::function<void()> screenStore) {
  return {.packState = std::move(packState),
          .afterShell =
              [screenStore = std::move(screenStore)] {
                modules::fight::Fight::fightCtrl.reset();
                modules::fight::Fight::assetManager().purge();
                run(screenStore);
              },
          .afterPackState = [] { data::SkillDB::getInstance().clear(); }};
}

}  // namespace testsupport
