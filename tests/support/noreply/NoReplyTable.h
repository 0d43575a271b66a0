#pragma once
// The no-reply table's fixture, shared by its files (one per subsystem): a row names its scenario
// and the request the stand-in keeps silent on, brings its screen up, sends the request by a tap,
// and after the give-up makes the tap the screen must take again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/input/TouchProcessor.h"
#include "platform/util/Trace.h"
#include "support/pack/ClientOnThePack.h"
#include "support/standin/StandinHarness.h"

namespace testsupport::noreply {

class NoReply;

struct Row {
  const char* name;
  const char* scenario;
  const char* request;  // the reply id the stand-in keeps silent on
  // Brings the screen up, ready for the tap that sends the request.
  std::function<void(NoReply&)> open;
  // The object whose tap sends the request (set up first when the tap needs a dialog).
  std::function<platform::DisplayObjectPtr(NoReply&)> trigger;
  // After the give-up: a tap the screen must take; true when it did what it should.
  std::function<bool(NoReply&)> again;
};

inline void PrintTo(const Row& r, std::ostream* os) { *os << r.name << " " << r.request; }

inline std::string rowName(const ::testing::TestParamInfo<Row>& i) {
  return std::string(i.param.name) + "_" + i.param.request;
}

template <class M>
auto viewOf(const char* name) {
  auto m = std::dynamic_pointer_cast<M>(core::ModuleManager::getModule(name, false));
  return m ? m->view() : nullptr;
}

// The first child of the alert layer of type T.
template <class T>
std::shared_ptr<T> onAlertLayer() {
  const auto& layer = core::Layer3DManager::getInstance().alertLayer();
  for (int i = 0; layer && i < layer->numChildren(); ++i)
    if (auto o = std::dynamic_pointer_cast<T>(layer->getChildAt(i))) return o;
  return nullptr;
}

inline auto hud() { return modules::bottommenu::BottomMenu::current(); }

class NoReply : public ClientOnThePackTest, public ::testing::WithParamInterface<Row> {
 public:
  NoReply() : ClientOnThePackTest(GetParam().scenario) {}
  using ClientOnThePackTest::becomesCurrent;
  using ClientOnThePackTest::pumpFor;
  using ClientOnThePackTest::pumpUntil;
  using ClientOnThePackTest::reach;
  using ClientOnThePackTest::stage;
  using ClientOnThePackTest::tap;
  using ClientOnThePackTest::tapAt;
  using VirtualTimeTest::frame;

  void SetUp() override {
    ClientOnThePackTest::SetUp();
    wasOn_ = platform::Trace::enabled();
    platform::Trace::setEnabled(true);
    platform::Trace::setSink([this](std::string_view ch, std::string_view m) {
      if (ch == "loadingbar") trace += std::string(m) + "\n";
    });
  }
  void TearDown() override {
    platform::Trace::setSink({});
    platform::Trace::setEnabled(wasOn_);
    ClientOnThePackTest::TearDown();
  }

  static bool barUp() {
    auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
    return bar && bar->isShow();
  }
  standin::StandinServer& server() { return standin_->server(); }
  std::size_t sent(const std::string& id) { return server().log().requests(id).size(); }
  // Queues the scenario's stored reply "queued/<id>.<kase>.json".
  void queue(const std::string& id, const std::string& kase) {
    const auto body = server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    server().queueReply(id, *body);
  }
  // Sends the row's request by its tap; true once the stand-in has it.
  bool send(const Row& row) {
    const auto before = sent(row.request);
    auto o = row.trigger(*this);
    if (!o) return false;
    tap(o);
    return reach([&] { return sent(row.request) > before; });
  }
  void home() {
    ASSERT_TRUE(becomesCurrent(core::ModuleName::HOME)) << current();
    pumpFor(400);
  }
  void swipeLeft(double y) {
    auto& t = stage().touches();
    t.began(500, y);
    frame();
    for (int i = 1; i <= 8; ++i) {
      t.moved(500 - 40 * i, y);
      frame();
    }
    t.ended(180, y);
    frame();
  }

  std::string trace;

 private:
  bool wasOn_ = false;
};

}  // namespace testsupport::noreply
