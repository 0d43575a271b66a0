/*
 * Pins down the message ids and event names that the message bus uses as keys. The first tests
 * check how a module and an act number form a five-digit id, and which ids count as server ids or
 * socket requests. The next ones go through the three catalogues for size, shared values and the
 * form of each value. The last fixture sends events over the real bus to show that only the value
 * decides who hears an event, not the constant's name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "core/MessageManager.h"
#include "core/net/HttpNetEvent.h"
#include "core/net/NetRecvEvent.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"

using core::MessageManager;
using core::net::NetRecvEvent;
using events::DataEvent;
using events::ModuleMsgEvent;

namespace {

TEST(MessageId, ModAndActKeepTheirLeadingZeros) {
  struct Case {
    int mod, act;
    const char* id;
  };
  // An id is the module in two digits followed by the act in three: 4 and 5 give "04" + "005". The
  // pairs 0, 0 and 99, 999 are the ends of the range; beyond them the result is empty.
  const Case cases[] = {
      {4, 5, "04005"}, {4, 100, "04100"}, {4, 12, "04012"}, {2, 1, "02001"}, {8, 80, "08080"},
      {0, 0, "00000"}, {99, 999, "99999"},
      // Parts that do not fit their digits give no id rather than a six-character one.
      {100, 1, ""},    {-1, 1, ""},       {4, 1000, ""},    {4, -5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NetRecvEvent::messageId(c.mod, c.act), c.id) << c.mod << "," << c.act;
}

TEST(MessageId, SocketRequestKinds) {
  const auto& kinds = NetRecvEvent::socketRequestKinds();
  EXPECT_EQ(kinds.size(), 161u);
  std::map<int, int> perMod;
  for (auto [mod, act] : kinds) {
    ++perMod[mod];
    EXPECT_TRUE(NetRecvEvent::isServerId(NetRecvEvent::messageId(mod, act)));
  }
  // The counts per module add up to the 161 above: 4 + 24 + 63 + 1 + 58 + 11. Adding a request
  // kind means changing both numbers.
  EXPECT_EQ(perMod, (std::map<int, int>{{2, 4}, {3, 24}, {4, 63}, {5, 1}, {6, 58}, {7, 11}}));
  // Account service requests and pushes are not socket requests.
  for (auto [mod, act, yes] : {std::tuple{1, 1, false}, {8, 2, false}, {2, 1, true}, {4, 7, false},
                               {4, 102, true}, {4, 101, false}, {6, 81, false}, {6, 88, true}})
    EXPECT_EQ(NetRecvEvent::isSocketRequest(mod, act), yes) << mod << "," << act;
}

TEST(MessageId, ServerIdsStartWithZero) {
  // Three things are needed: five characters, digits only, and a leading zero. "30516" fails on
  // the last, "0401" on the length and "0401a" on its letter.
  for (auto [key, yes] : {std::pair{"04012", true}, {"00001", true}, {"30516", false}, {"999999", false},
                          {"0401", false}, {"0401a", false}, {"role_data", false}})
    EXPECT_EQ(NetRecvEvent::isServerId(key), yes) << key;
}

using Catalogue = std::vector<std::pair<const char*, const char*>>;

// Turns a catalogue round, from name and value to value and the names that carry it. The keys are
// strings, so equal text falls together even where the pointers differ.
std::map<std::string, std::set<std::string>> byValue(const Catalogue& c) {
  std::map<std::string, std::set<std::string>> out;
  for (auto [name, value] : c) out[value].insert(name);
  return out;
}

TEST(Catalogues, EveryConstantIsThereAndOnlyTheKnownValueIsShared) {
  // The sizes catch a constant that was added or dropped without its catalogue entry being
  // considered here.
  EXPECT_EQ(NetRecvEvent::all().size(), 85u);
  EXPECT_EQ(ModuleMsgEvent::all().size(), 164u);
  EXPECT_EQ(DataEvent::all().size(), 9u);
  // Each catalogue is checked on its own, so a value that appears in two different catalogues is
  // not reported.
  for (const auto* cat : {&NetRecvEvent::all(), &ModuleMsgEvent::all(), &DataEvent::all()}) {
    for (const auto& [value, names] : byValue(*cat)) {
      if (value == "30516") {
        EXPECT_EQ(names, (std::set<std::string>{"PLOT_TALK_FINISH", "ELITE_BIGMAP_DATA"}));
      } else {
        EXPECT_EQ(names.size(), 1u) << value << " is shared by " << *names.begin();
      }
    }
  }
}

TEST(Catalogues, ValuesHaveTheirFamilyShape) {
  // Every key is either a five-digit id, the six-digit debug id, or a lower-case name.
  for (const auto* cat : {&NetRecvEvent::all(), &ModuleMsgEvent::all(), &DataEvent::all()}) {
    for (auto [name, value] : *cat) {
      std::string v = value;
      // The cast is needed because isdigit and isupper are undefined for negative char values.
      bool digits = std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
      bool lower = std::none_of(v.begin(), v.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
      // "07005" passes as digits and "bag_data" as a lower-case name, since an underscore is not
      // upper case. "Bag_data" or a six-digit id other than "999999" would fail.
      EXPECT_TRUE((digits && (v.size() == 5 || v == "999999")) || (!digits && lower)) << name << " " << v;
    }
  }
  // Client ids stay out of the server's range.
  for (auto [name, value] : ModuleMsgEvent::all()) {
    char lead = value[0];
    // Names and ids with a leading zero, such as "00001" and "06002", are passed over; the
    // remaining ids must start with 3, 8 or 9.
    if (std::isdigit(static_cast<unsigned char>(lead)) && lead != '0') {
      EXPECT_TRUE(lead == '3' || lead == '8' || lead == '9') << name;
    }
  }
}

TEST(Catalogues, NamesSharedAcrossCataloguesKeepTheirOwnValues) {
  // Compared as text, because these are C strings and equal pointers would prove nothing. The same
  // name means "04033" in one catalogue and "30622" in the other, so the qualifying class matters
  // at each use.
  EXPECT_STREQ(NetRecvEvent::FUBEN_NEXT_FLOOR, "04033");
  EXPECT_STREQ(ModuleMsgEvent::FUBEN_NEXT_FLOOR, "30622");
  EXPECT_STREQ(NetRecvEvent::ELITE_BIGMAP_DATA, "07005");
  EXPECT_STREQ(ModuleMsgEvent::ELITE_BIGMAP_DATA, "30516");
  EXPECT_STREQ(NetRecvEvent::NET_CLOSE, "net_close_msg");
  EXPECT_STREQ(ModuleMsgEvent::NET_CLOSE, "00001");
  EXPECT_STREQ(ModuleMsgEvent::BAG_DATA, "06002");
  EXPECT_STREQ(DataEvent::BAG_DATA, "bag_data");
  EXPECT_STREQ(core::net::HttpNetEvent::HTTPNET_RESULT, "httpnet_request_result");
  EXPECT_STREQ(NetRecvEvent::DEBUG_DATA, "999999");
}

TEST(Catalogues, ChangeEventsAreTheKeyWithTheSign) {
  const std::pair<const char*, const char*> keys[] = {
      {DataEvent::ROLE_DATA, DataEvent::ROLE_DATA_CHANGE},
      {DataEvent::HERO_DATA, DataEvent::HERO_DATA_CHANGE},
      {DataEvent::BAG_DATA, DataEvent::BAG_DATA_CHANGE},
      {DataEvent::BOOK_DATA, DataEvent::BOOK_DATA_CHANGE},
  };
  for (auto [key, change] : keys) EXPECT_EQ(DataEvent::changeOf(key), change);
}

// The bus is static and shared by the whole program, so it is emptied before and after each test.
class CatalogueOnBus : public ::testing::Test {
 protected:
  void SetUp() override { MessageManager::removeAll(); }
  void TearDown() override { MessageManager::removeAll(); }
  // Returns how often a listener on one key hears a single dispatch on another. The count is read
  // straight after the dispatch, so delivery has to happen within that call.
  int heard(const char* listenOn, const char* dispatchOn) {
    int calls = 0;
    auto fn = core::MsgFunc::anonymous([&](const platform::Args&) { ++calls; });
    MessageManager::addListener(listenOn, fn);
    MessageManager::dispatch(dispatchOn, 1);
    // Removed through the same function object that was added. The listener refers to the local
    // counter and must not stay on the bus after the return.
    MessageManager::removeListener(listenOn, fn);
    return calls;
  }
};

TEST_F(CatalogueOnBus, CollidingNamesAndValues) {
  // Both names stand for "30516", so a listener on one also hears the other. The next two share a
  // name but not a value and hear nothing.
  EXPECT_EQ(heard(ModuleMsgEvent::PLOT_TALK_FINISH, ModuleMsgEvent::ELITE_BIGMAP_DATA), 1);
  EXPECT_EQ(heard(NetRecvEvent::FUBEN_NEXT_FLOOR, ModuleMsgEvent::FUBEN_NEXT_FLOOR), 0);
  EXPECT_EQ(heard(ModuleMsgEvent::FUBEN_NEXT_FLOOR, NetRecvEvent::FUBEN_NEXT_FLOOR), 0);
  EXPECT_EQ(heard(ModuleMsgEvent::FUBEN_NEXT_FLOOR, ModuleMsgEvent::FUBEN_NEXT_FLOOR), 1);
  // The id built from 4 and 100 is "04100", matching the constant. The temporary string lives
  // until the whole expression ends, so its c_str() stays valid during the call.
  EXPECT_EQ(heard(NetRecvEvent::SHILIANTA_FANPAI_RESULT, NetRecvEvent::messageId(4, 100).c_str()), 1);
}

}  // namespace
