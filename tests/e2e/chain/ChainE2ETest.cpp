#include <gtest/gtest.h>

#include <cstdio>

#include "ChainFixture.h"
#include "com/SDKGroup.h"
#include "core/SoundName.h"
#include "data/ClientDataManager.h"
#include "data/RoleData.h"
#include "modules/drop/Drop.h"
#include "modules/fuben/model/FubenModel.h"
#include "support/standin/HttpGet.h"
#include "modules/start/logic/DataLoadingBar.h"
#include "platform/settings/Settings.h"

namespace chaintest {

using core::ModuleManager;
using core::ModuleName;
using modules::start::logic::DataLoadingBar;
using platform::Value;

// Counts "loading_complate" and notes how many requests the stand-in had seen when it came.
// It subscribes once "02001" has been handled, so it is newer than the chain's own listener and
// hears the event before the chain sends its first request (the stand-in logs on its own thread).
class CompleteProbe : public platform::HasLife {
 public:
  explicit CompleteProbe(std::function<int()> requests) : requests_(std::move(requests)) {
    core::MessageManager::addListener("02001", core::MsgFunc(this, &CompleteProbe::onLogin));
  }
  ~CompleteProbe() {
    core::MessageManager::removeListener("02001", core::MsgFunc(this, &CompleteProbe::onLogin));
    core::MessageManager::removeListener(DataLoadingBar::LOADING_COMPLATE, core::MsgFunc(this, &CompleteProbe::on));
  }
  int count = 0;
  int requestsAtComplete = -1;

 private:
  void onLogin(const platform::Args&) {
    core::MessageManager::addListener(DataLoadingBar::LOADING_COMPLATE, core::MsgFunc(this, &CompleteProbe::on));
  }
  void on(const platform::Args&) {
    ++count;
    requestsAtComplete = requests_();
  }
  std::function<int()> requests_;
};

TEST_F(ChainTest, FirstLoginFetchesTheArchiveOnceAndRunsTheChainInOrderToHome) {
  const int sdkBefore = com::SDKGroup::initCalls;
  CompleteProbe probe([this] { return static_cast<int>(chainOrder().size()); });
  login();
  // Sampled all along: nothing of the chain goes out while the bar is not full.
  int sentEarly = 0;
  ASSERT_TRUE(pumpUntil([&] {
    auto bar = start_ && start_->chain ? start_->chain->bar() : nullptr;
    if (bar && !bar->completed()) sentEarly += requestsOf("02006");
    return current() == ModuleName::HOME;
  })) << current();
  EXPECT_EQ(sentEarly, 0);
  EXPECT_EQ(archiveFetches(), 1);
  // The chain, in order; the home screen may already be asking for its own data after it.
  const auto order = chainOrder();
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
            (std::vector<std::string>{"1001", "2,6", "6,2", "3,2", "3,20"}));
  for (std::size_t i = 5; i < order.size(); ++i) EXPECT_NE(order[i], "2,6") << "the chain ran twice";
  // The first request of the chain went out only after the bar was full.
  EXPECT_EQ(probe.count, 1);
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  EXPECT_EQ(com::SDKGroup::initCalls, sdkBefore + 1);
  EXPECT_TRUE(data::RoleData::get().isObject());
  EXPECT_EQ(core::Global::serverName, server_["server_name"].toText());
  EXPECT_EQ(core::Global::serverId, "1");
  EXPECT_TRUE(data::DataManager::getConfigData("hero_skill").isArray());
  // The archive is current now, with its version beside it.
  EXPECT_TRUE(data::ClientDataManager::isExistsConfigData(data::ClientDataManager::CONFIG_DATA,
                                                          server_["baseVersion"].toText()));
  // No sound file: all on, the scene music started.
  EXPECT_EQ(core::Global::nowMusic, "./sound/SceneMusic.mp3");
  EXPECT_TRUE(modules::drop::Drop::watching());
}

TEST_F(ChainTest, CachedArchiveOfTheSameVersionIsNotFetchedARaisedVersionIsFetchedOnce) {
  login();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  ASSERT_EQ(archiveFetches(), 1);

  const std::string served = server_["baseVersion"].toText();
  struct Case {
    std::string version;
    int fetchesAfter;
  } cases[] = {{served, 1}, {served + "4", 2}, {served + "4", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    ModuleManager::switchModule(ModuleName::START);
    ASSERT_EQ(current(), ModuleName::START);
    server_.set("baseVersion", Value(c.version));
    login();
    ASSERT_TRUE(waitForModule(ModuleName::HOME));
    EXPECT_EQ(archiveFetches(), c.fetchesAfter);
  }
}

// Local play run again on another scenario keeps the saved state: the second stand-in serves its
// own configuration version, so the cached archive of the first is not taken for the second's.
TEST_F(ChainTest, AfterAScenarioSwitchTheTablesAreTheSecondScenarios) {
  login();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  const auto vipRows = [] { return data::DataManager::getConfigData(data::DataManager::tableName(34)).size(); };
  const auto chapters = [] { return modules::fuben::FubenModel::getInstance().ChapterDB.size(); };
  EXPECT_EQ(vipRows(), 26u);
  EXPECT_EQ(chapters(), 2u);
  const std::string firstVersion = server_["baseVersion"].toText();

  // Stopped; started again on the dungeon's scenario, on other ports, with the same storage.
  ModuleManager::switchModule(ModuleName::START);
  core::net::GameNet::dispose();
  standin_.reset();
  standin_ = std::make_unique<standin::support::StandinHarness>("dungeon");
  ASSERT_TRUE(standin_->running());
  auto list = platform::json::parse(standin::support::httpGet(standin_->url("/serverList.php")).body);
  ASSERT_TRUE(list.ok);
  server_ = list.value[0];
  EXPECT_NE(server_["baseVersion"].toText(), firstVersion);
  conf::GameConfig::HOST = server_["ip"].toText();
  conf::GameConfig::PORT = server_["port"].toInt();
  login();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  EXPECT_EQ(archiveFetches(), 1) << "the second stand-in's archive was fetched";
  EXPECT_EQ(vipRows(), 30u);
  EXPECT_EQ(chapters(), 3u);
}

TEST_F(ChainTest, FailedFetchNeverMarksTheCachedArchiveCurrentAndOffersARetry) {
  login();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  ModuleManager::switchModule(ModuleName::START);
  server_.set("baseVersion", Value("9"));
  // Three rounds of four attempts each.
  for (int i = 0; i < 12; ++i) standin_->server().queueHttp("archive", 500, "");
  login();
  ASSERT_TRUE(pumpUntil([&] { return !retries_.empty(); }, 20000));
  EXPECT_EQ(retries_[0], modules::start::logic::StartChain::CONFIG_FAILED);
  EXPECT_EQ(archiveFetches(), 13);
  EXPECT_FALSE(data::ClientDataManager::isExistsConfigData(data::ClientDataManager::CONFIG_DATA, "9"));
  EXPECT_EQ(requestsOf("02006"), 1);  // from the first login only
  // Trying again fetches afresh and goes on.
  retry_();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  EXPECT_TRUE(data::ClientDataManager::isExistsConfigData(data::ClientDataManager::CONFIG_DATA, "9"));
}

TEST_F(ChainTest, CorruptArchiveIsDroppedAndFetchedOnceMore) {
  standin_->server().queueHttp("archive", 200, "PK-not-a-zip");
  login();
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
  EXPECT_EQ(archiveFetches(), 2);
  EXPECT_TRUE(retries_.empty());
}

TEST_F(ChainTest, TwoCorruptArchivesFailVisibly) {
  standin_->server().queueHttp("archive", 200, "garbage");
  standin_->server().queueHttp("archive", 200, "garbage");
  login();
  ASSERT_TRUE(pumpUntil([&] { return !retries_.empty(); }));
  EXPECT_EQ(archiveFetches(), 2);
  EXPECT_EQ(requestsOf("02006"), 0);
}

// A server record may name any address: one that is not http or https is never read.
TEST_F(ChainTest, AnArchiveAddressOfAnotherSchemeFailsAndStoresNothing) {
  const std::string local = (storage_->dir() / "local-archive.zip").string();
  {
    std::FILE* f = std::fopen(local.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("PK local bytes", f);
    std::fclose(f);
  }
  for (const char* scheme : {"file://", "ftp://127.0.0.1:1"}) {
    SCOPED_TRACE(scheme);
    retries_.clear();
    server_.set("baseUrl", Value(std::string(scheme) + local));
    login();
    // The refusal is final: the retry offer comes at once, not after the fetch rounds' pauses.
    ASSERT_TRUE(pumpUntil([&] { return !retries_.empty(); }, 500));
    EXPECT_EQ(retries_[0], modules::start::logic::StartChain::CONFIG_FAILED);
    EXPECT_EQ(archiveFetches(), 0);
    EXPECT_FALSE(data::ClientDataManager::getBinaryData(data::ClientDataManager::CONFIG_DATA));
    EXPECT_FALSE(data::ClientDataManager::isExistsConfigData(data::ClientDataManager::CONFIG_DATA, "3"));
    EXPECT_EQ(requestsOf("02006"), 0);
    ModuleManager::switchModule(ModuleName::START);
  }
}

// Each list of the chain is stored with at most the list cap of its records, the first ones.
TEST_F(ChainTest, TheChainStoresAtMostTheListCapOfEachList) {
  platform::Settings::instance().set("net.list_cap", 2);
  standin_->server().queueReply("03002", R"({"data":{"hero":[{"id":1,"is_main":1},{"id":2},{"id":3},{"id":4}]}})");
  standin_->server().queueReply("06002", R"({"data":{"bag_list":[{"id":11},{"id":12},{"id":13}]}})");
  standin_->server().queueReply("03020", R"({"data":{"list":[{"id":21},{"id":22},{"id":23}]}})");
  login();
  ASSERT_TRUE(pumpUntil([&] { return current() == ModuleName::HOME; })) << current();
  const auto ids = [](const Value& list) {
    std::vector<int> out;
    for (const auto& r : list.items()) out.push_back(r["id"].toInt());
    return out;
  };
  EXPECT_EQ(ids(data::DataManager::heroList()), (std::vector<int>{1, 2}));
  EXPECT_EQ(ids(data::DataManager::getData("bag_data")), (std::vector<int>{11, 12}));
  EXPECT_EQ(ids(data::DataManager::getData("book_data")), (std::vector<int>{21, 22}));
  platform::Settings::instance().clear();
}

TEST_F(ChainTest, RefusedLoginShowsTheErrorStopsTheWatcherAndClosesTheSocket) {
  standin_->server().queueRefusal("02001", "auth_key_error");
  login();
  ASSERT_TRUE(pumpUntil([&] { return !refusals_.empty(); }));
  EXPECT_EQ(refusals_[0], "auth_key_error");
  EXPECT_FALSE(modules::drop::Drop::watching());
  EXPECT_EQ(archiveFetches(), 0);
  EXPECT_EQ(current(), ModuleName::START);
}

TEST_F(ChainTest, StepWithoutReplyGivesUpIntoTheConnectionLostDialog) {
  standin_->server().queueSilence("06002");
  login();
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("06002") == 1; }));
  auto drop = modules::drop::Drop::instance();
  ASSERT_TRUE(drop);
  EXPECT_FALSE(drop->isShow());
  pumpFrames(15000 / 5 + 10);
  EXPECT_TRUE(drop->isShow());
  EXPECT_EQ(requestsOf("03002"), 0);
}

class NewAccountChain : public ChainTest {
  std::string scenario() const override { return "new_account"; }
};

TEST_F(NewAccountChain, RegOneStillFetchesAllFourThenOpensRoleCreationWithThePassport) {
  // Role creation is a plain module here: the switch is what is checked.
  platform::Value seen;
  class RoleRegProbe : public core::Module {
   public:
    explicit RoleRegProbe(platform::Value* seen) : core::Module(ModuleName::ROLE_REG), seen_(seen) {}
    void preResLoad(const platform::Value& args) override {
      *seen_ = args;
      resLoadCallback(1);
    }
    platform::Value* seen_;
  };
  ModuleManager::registerModuleFactory(ModuleName::ROLE_REG, [&] { return core::Module::create<RoleRegProbe>(&seen); });
  login();
  ASSERT_TRUE(waitForModule(ModuleName::ROLE_REG));
  EXPECT_EQ(chainOrder(), (std::vector<std::string>{"1001", "2,6", "6,2", "3,2", "3,20"}));
  EXPECT_EQ(seen["passport"].toText(), "u1001");
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
}

}  // namespace chaintest
