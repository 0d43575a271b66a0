#pragma once
// A host for the result panel: the battle fixture (stand-in, socket, layers, recording feature
// modules) plus the panel's art in the battle store and the shared store, short skeletal documents
// for the grade, burst and VIP animations, item rows, a role record, recording modules for the
// screens the routes and shortcuts open, and a recording audio backend with the fight sounds.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "modules/activity/guangmingding/IGuangMingDing.h"
#include "modules/biwuchang/IBiWuChang.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fuben/IFuben.h"
#include "platform/value/Value.h"
#include "support/audio/RecordingAudio.h"
#include "support/fight/FightFixture.h"

namespace testsupport {

// Feature modules with the calls the routes make, each logged with the bus order.
// The dungeon's other calls are here too, so the class stays whole when its interface grows; none
// is marked override, as some do not override yet.
class RecordingFuben : public RecordingModule, public modules::fuben::IFuben {
 public:
  using RecordingModule::RecordingModule;
  void openGridLog();
  void openBigMap(int) {}
  void openSmallMap(int, bool = false) {}
  void openNpcMap(int, bool = false) {}
  void gobackGridPage() {}
  void preloadRes() {}
  int gridLogs = 0;
};
class RecordingArena : public RecordingModule, public modules::biwuchang::IBiWuChang {
 public:
  using RecordingModule::RecordingModule;
  void goback() override;
  int gobacks = 0;
};
class RecordingBossEvent : public RecordingModule, public modules::activity::guangmingding::IGuangMingDing {
 public:
  using RecordingModule::RecordingModule;
  void enterNextGate() override {}
  void checkBossState() override;
  int checks = 0;
};

class ResultTest : public FightTest {
 public:
  // Frames of the grade ("fightvictory" + n), of the burst and of the VIP loop, at 60 a second.
  static constexpr int kRatingFrames = 30;
  static constexpr int kBurstFrames = 24;

  // One bus message with all its values.
  struct Heard {
    std::string id;
    platform::Args args;
  };

  // Item rows of the fixture: two equipment pieces, a gem, a soul and two plain items.
  static platform::Value itemRows();
  // An award of the victory page: stars, every line set, the given items ({id, number}).
  static platform::Value award(int star, const std::vector<std::string>& items = {"239"});
  static void setRole(int level);

 protected:
  void SetUp() override;
  void TearDown() override;

  // The battle's records as the module leaves them at its end.
  void setBattle(const std::string& from, int victory, const platform::Value& award);
  // The panel (made once per test), on the alert layer, shown.
  std::shared_ptr<modules::fight::FightOverUI> showPanel();
  // Advances the virtual clock by whole frames of 1/60 s until pred or the limit (seconds).
  bool runUntil(const std::function<bool()>& pred, double limitS = 60);
  void runFor(double seconds);
  // The order of events as logged: bus ids, "route:<module>:<call>" and "hud".
  std::vector<std::string> order() const { return *log_; }
  std::vector<Heard> heard(const std::string& id) const;
  // Taps at a display object's centre (stage coordinates).
  void tap(const platform::DisplayObject& target);

  std::shared_ptr<modules::fight::FightOverUI> panel;
  std::shared_ptr<RecordingAudio> audio;
  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
  std::vector<Heard> bus;

 private:
  void listen(const std::string& id);
  std::vector<std::pair<std::string, core::MsgFunc>> listeners_;
};

}  // namespace testsupport
