// Which server is shown and selected from the list and "server.txt", and the chooser's bar.
#include <gtest/gtest.h>

#include "modules/start/ServerPick.h"
#include "platform/value/Json.h"
#include "support/storage/TempStorage.h"

using namespace modules::start;
using platform::Value;

namespace {
Value list(const char* json) { return platform::json::parse(json).value; }
}  // namespace

TEST(ServerPick, TableOfSavedIds) {
  const Value servers = list(R"([{"unique_id":"1","server_name":"A"},{"unique_id":2,"server_name":"B"},
                                 {"unique_id":"3","server_name":"C"},{"unique_id":"3","server_name":"D"}])");
  struct Case {
    long long saved;
    int shown, selected;
    const char* bar;
  };
  const Case cases[] = {
      {0, 0, -1, "推荐服务器:A"},   // no file
      {2, 1, 1, "最近登录:B"},      // a number in the list, text in the file
      {1, 0, 0, "最近登录:A"},
      {99, 0, -1, "推荐服务器:A"},  // unknown id: first shown, nothing selected
      {3, 3, 3, "最近登录:D"},      // duplicates: the last wins
  };
  for (const auto& c : cases) {
    const ServerPick p = pickServer(servers, c.saved);
    EXPECT_EQ(p.shown, c.shown) << c.saved;
    EXPECT_EQ(p.selected, c.selected) << c.saved;
    EXPECT_EQ(chooserBarText(servers, c.saved), c.bar) << c.saved;
  }
}

TEST(ServerPick, EmptyOrBrokenListsPickNothing) {
  for (const char* text : {"[]", "{}", "null", "[1]", "[{}, 2]"}) {
    const Value v = list(text);
    EXPECT_FALSE(usableServerList(v)) << text;
    if (!v.isArray() || v.size() == 0) {
      EXPECT_EQ(pickServer(v, 1).shown, -1) << text;
      EXPECT_EQ(chooserBarText(v, 1), "") << text;
    }
  }
  EXPECT_TRUE(usableServerList(list(R"([{"unique_id":1}])")));
}

TEST(ServerPick, SavedIdFile) {
  testsupport::TempStorage storage;
  EXPECT_EQ(savedServerId(), 0);
  storage.write("server.txt", "12");
  EXPECT_EQ(savedServerId(), 12);
  storage.write("server.txt", "junk");
  EXPECT_EQ(savedServerId(), 0);
  saveServerId(Value("7"));
  EXPECT_EQ(storage.read("server.txt"), "7");
}
