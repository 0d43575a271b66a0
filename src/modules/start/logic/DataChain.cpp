/*
 * Loads the role, bag, hero and book data one after the other and stores each in DataManager.
 * onWaited_ holds the continuation for the single outstanding reply; it stores the data, installs
 * its successor, then waits and sends. wait arms a message listener and a timer, and whichever
 * fires first disarms the other through stopWaiting. The free functions serve the logins around
 * the chain: applyGuide after success, fallIntoDropDialog after a failure.
 */
#include "modules/start/logic/DataChain.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/net/GameNet.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "data/RoleData.h"
#include "modules/common/PublicTimes.h"
#include "platform/util/Trace.h"

namespace modules::start::logic {

using core::MessageManager;
using core::MsgFunc;
using platform::Value;

DataChain::DataChain() { timer_.addCompleteListener(platform::Callback<>(this, &DataChain::onTimeout)); }

DataChain::~DataChain() { stopWaiting(); }

void DataChain::run(bool setBadges, std::function<void()> done, std::function<void()> timedOut) {
  setBadges_ = setBadges;
  done_ = std::move(done);
  timedOut_ = std::move(timedOut);
  onWaited_ = [this](const Value& r) {
    data::DataManager::setData("role_data", r["data"]);
    onWaited_ = [this](const Value& r) {
      const Value d = r["data"];
      data::DataManager::setData("bag_data", core::net::capList(d["bag_list"], "06002"));
      // The badge flags [equ, gem, gest]: only the login screen's chain fills them.
      if (setBadges_) common::PublicTimes::TIMES = Value::array({d["equ"], d["gem"], d["gest"]});
      onWaited_ = [this](const Value& r) {
        core::net::capList(r["data"]["hero"], "03002");
        // Stored with its envelope, unlike the other three records: the hero list sits under
        // data.hero inside hero_data.
        data::DataManager::setData("hero_data", r);
        onWaited_ = [this](const Value& r) {
          data::DataManager::setData("book_data", core::net::capList(r["data"]["list"], "03020"));
          // Moved out first, so the callback can start another run without its new done_ being
          // overwritten.
          auto done = std::move(done_);
          if (done) done();
        };
        wait("03020");
        send(3, 20);
      };
      wait("03002");
      send(3, 2);
    };
    wait("06002");
    send(6, 2, Value::object({{"bag_type", 0}}));
  };
  // A reply id is the module in two digits and the action in three: {2, 6} is answered by "02006".
  // The listener is in place before the request leaves, so the reply cannot slip past.
  wait("02006");
  send(2, 6);
}

// Drops the callbacks without calling them: a cancelled chain reports neither success nor a
// time-out.
void DataChain::cancel() {
  stopWaiting();
  onWaited_ = nullptr;
  done_ = nullptr;
  timedOut_ = nullptr;
}

void DataChain::wait(const std::string& id) {
  // Only one id is awaited at a time; a new wait replaces the old one.
  stopWaiting();
  waiting_ = id;
  MessageManager::addListener(waiting_, MsgFunc(this, &DataChain::onReply));
  timer_.reset();
  timer_.start();
}

void DataChain::stopWaiting() {
  timer_.reset();
  if (waiting_.empty()) return;
  MessageManager::removeListener(waiting_, MsgFunc(this, &DataChain::onReply));
  waiting_.clear();
}

void DataChain::onReply(const platform::Args& a) {
  // Must come before the handler, which may call wait() for the next id; stopping afterwards would
  // remove that new listener.
  stopWaiting();
  // The handler may set the next one: keep this one alive for its call.
  auto handler = onWaited_;
  if (handler) handler(a.empty() ? Value() : a[0]);
}

void DataChain::onTimeout() {
  // Traced before stopWaiting clears the id.
  JH_TRACE("login", "no reply to ", waiting_, " in time");
  stopWaiting();
  onWaited_ = nullptr;
  auto timedOut = std::move(timedOut_);
  done_ = nullptr;
  if (timedOut) timedOut();
}

void DataChain::send(int mod, int act, Value extra) {
  Value request = Value::object({{"mod", mod}, {"act", act}});
  if (extra.isObject())
    for (const auto& m : extra.members()) request.set(m.first, m.second);
  core::net::GameNet::getinstance().sendMsg(request);
}

void applyGuide() {
  const Value role = data::RoleData::get();
  if (!role.isObject()) return;
  core::Global::guide = data::RoleData::guideSlots(role);
  // Works on the slots assigned just above, so the order of the two matters.
  core::Global::guideOver = data::RoleData::guideOver(core::Global::guide);
  if (core::Global::guideOver) return;
  auto& assets = core::Global::assetManager();
  assets.enqueueWithNameByATF("./atf_a/common/guide.atf", std::nullopt, true, true);
  assets.enqueue("./atf_a/common/guide.xml");
  // Nothing waits for this load.
  assets.loadQueue([](double) {});
}

void fallIntoDropDialog() {
  if (auto* link = core::net::GameNet::myLink()) link->close();
  // Dispatched even when there was no link to close, so the dialog does not depend on the socket.
  MessageManager::dispatch("net_close_msg");
}

}  // namespace modules::start::logic
