// The push wrapper and the after-login device SDKs.
#include <gtest/gtest.h>

#include "com/AndroidLib.h"
#include "com/MyEvent.h"
#include "com/SDKGroup.h"
#include "data/DataManager.h"
#include "platform/extensions/NativeExtension.h"
#include "platform/settings/Settings.h"
#include "support/runtime/VirtualTime.h"

namespace {

using platform::Value;
using platform::extensions::NativeExtension;

// Extensions, settings, role data and the SDK group all live in statics, so TearDown clears each
// of them. Otherwise an extension installed by one test would still be there for the test that
// needs it missing.
class PushWrapperTest : public testsupport::VirtualTimeTest {
 protected:
  void TearDown() override {
    com::SDKGroup::reset();
    NativeExtension::reset();
    data::DataManager::reset();
    platform::Settings::instance().clear();
    VirtualTimeTest::TearDown();
  }
  // Writes each recorded call as its function name with the first argument in brackets, or the
  // bare name when there is none. Further arguments are not shown.
  static std::vector<std::string> functions(const NativeExtension& ext) {
    std::vector<std::string> out;
    for (const auto& c : ext.calls()) out.push_back(c.function + (c.args.empty() ? "" : "(" + c.args[0].toText() + ")"));
    return out;
  }
};

// Without an installed extension the wrapper has no context. Each call must then return quietly,
// and none may create a context along the way.
TEST_F(PushWrapperTest, MissingExtensionMakesEveryCallANoOp) {
  com::AndroidLib lib;
  EXPECT_FALSE(lib.hasContext());
  lib.init();
  lib.regrecv();
  lib.setAlias("9");
  lib.setTags({"a", "b"});
  lib.showToast("hi");
  EXPECT_TRUE(NativeExtension::contexts(com::AndroidLib::EXTENSION_ID).empty());
  // After a login the SDK group goes on without it.
  data::DataManager::setData("role_data", Value::object({{"id", 5}}));
  com::SDKGroup::Init();
  EXPECT_EQ(com::SDKGroup::attributions().size(), 1u);
}

TEST_F(PushWrapperTest, CallsReachTheExtensionByName) {
  NativeExtension::install(com::AndroidLib::EXTENSION_ID);
  com::AndroidLib lib;
  ASSERT_TRUE(lib.hasContext());
  // The three tags travel as one argument joined by commas, which is why the expected text is
  // set_tags(a,b,c).
  lib.setTags({"a", "b", "c"});
  lib.showToast("hi");
  // The list runs from oldest to newest, so back is the context of the wrapper just made.
  auto ctx = NativeExtension::contexts(com::AndroidLib::EXTENSION_ID).back();
  EXPECT_EQ(ctx->type(), "");
  EXPECT_EQ(functions(*ctx), (std::vector<std::string>{"set_tags(a,b,c)", "toast(hi)"}));
}

TEST_F(PushWrapperTest, ExtensionSettingInstallsIt) {
  // The setting is a comma-separated list; the id stands second to show that the whole list is
  // searched.
  platform::Settings::instance().set("extensions.available", std::string("x.y,") + com::AndroidLib::EXTENSION_ID);
  com::AndroidLib lib;
  EXPECT_TRUE(lib.hasContext());
}

// The status code picks the event type and the level becomes the event's data: recv_notify with l2
// is heard as onNotify:l2. The unknown code and the empty one reach none of the three listeners.
TEST_F(PushWrapperTest, StatusCodesBecomeEvents) {
  NativeExtension::install(com::AndroidLib::EXTENSION_ID);
  com::AndroidLib lib;
  std::vector<std::string> heard;
  for (const char* t : {com::MyEvent::ON_OPENED, com::MyEvent::ON_NOTIFY, com::MyEvent::ON_MSG})
    lib.addEventListener(t, platform::EventListener::bound(&lib, t, [&](platform::Event& e) {
                           heard.push_back(e.type() + ":" + e.data().toText());
                         }));
  auto ctx = NativeExtension::contexts(com::AndroidLib::EXTENSION_ID).back();
  const std::vector<std::pair<std::string, std::string>> table = {
      {"onOpen", "l1"}, {"recv_notify", "l2"}, {"recv_msg", "l3"}, {"other", "l4"}, {"", "l5"}};
  for (const auto& [code, level] : table) ctx->raiseStatus(code, level);
  EXPECT_EQ(heard, (std::vector<std::string>{"onOpened:l1", "onNotify:l2", "onMsg:l3"}));
}

// A second login makes a second wrapper with its own context, and each context gets reg, init and
// set_alias in that order. The role id may be text ("1001") or a number (2002); both end up as the
// alias.
TEST_F(PushWrapperTest, EachLoginRegistersUnderItsRoleAndStartsAnAttribution) {
  NativeExtension::install(com::AndroidLib::EXTENSION_ID);
  data::DataManager::setData("role_data", Value::object({{"id", "1001"}}));
  com::SDKGroup::Init();
  data::DataManager::setData("role_data", Value::object({{"id", 2002}}));
  com::SDKGroup::Init();
  const auto made = NativeExtension::contexts(com::AndroidLib::EXTENSION_ID);
  // The first login's context stays in the list, so made[0] belongs to the old wrapper and made[1]
  // to the current one.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(functions(*made[0]), (std::vector<std::string>{"reg", "init", "set_alias(1001)"}));
  EXPECT_EQ(functions(*made[1]), (std::vector<std::string>{"reg", "init", "set_alias(2002)"}));
  EXPECT_EQ(com::SDKGroup::attributions().size(), 2u);
  // The old wrapper no longer hears the extension; the new one does.
  int heard = 0;
  // push gives the wrapper of the latest login. The status raised on made[0] does not reach it, so
  // heard ends at 1, from made[1].
  com::SDKGroup::push()->addEventListener(com::MyEvent::ON_MSG,
                                          platform::EventListener::bound(&heard, "n", [&](platform::Event&) { ++heard; }));
  made[0]->raiseStatus("recv_msg", "x");
  made[1]->raiseStatus("recv_msg", "y");
  EXPECT_EQ(heard, 1);
}

}  // namespace
