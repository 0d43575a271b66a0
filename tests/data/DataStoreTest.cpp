/*
 * Exercises the player data side of DataManager: storing values under a key, merging server-style
 * delta lists into the bag, hero and book records, and querying the result. In a delta, type 1
 * updates, type 2 adds and type 3 deletes. After a store changes, an event named after its key
 * plus "_change" goes out on the message bus, and BusRecorder captures these so that tests can
 * check their number and order. Records are shared by reference, which several cases rely on. The
 * later bag queries run against one common set of rows.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "support/data/BusRecorder.h"
#include "support/data/Json.h"

using data::DataManager;
using platform::Value;
using testsupport::BusRecorder;
using testsupport::J;

namespace {

// Reduces a list of records to one integer field so that content and order compare in one step;
// ids stored as text, such as "9", come out as 9. It stands outside the fixture because the plain
// TEST at the end uses it too.
std::vector<int> idsOf(const Value& list, const char* field = "id") {
  std::vector<int> out;
  for (const auto& v : list.items()) out.push_back(v.get(field).toInt());
  return out;
}

class DataStore : public ::testing::Test {
 protected:
  void SetUp() override { DataManager::reset(); }
  void TearDown() override { DataManager::reset(); }

  static std::vector<int> ids(const Value& list, const char* field = "id") { return idsOf(list, field); }
};

TEST_F(DataStore, SetDataAlwaysAnnouncesTheKey) {
  // The recorder has to exist before the calls it should see.
  BusRecorder bus({"VisitPos_change", "role_data_change"});
  // Storing null is different from not storing: the key then reads back as null, while a key that
  // was not set reads as undefined.
  DataManager::setData("VisitPos", Value::null());
  EXPECT_TRUE(DataManager::getData("VisitPos").isNull());
  Value role = J(R"({"level":"12","vip_lv":3})");
  DataManager::setData("role_data", role);
  // Setting the very same object again still announces, since the caller may have edited it in
  // place.
  DataManager::setData("role_data", role);
  EXPECT_EQ(bus.names(), (std::vector<std::string>{"VisitPos_change", "role_data_change", "role_data_change"}));
  EXPECT_TRUE(DataManager::getData("role_data").sameRef(role));
  EXPECT_TRUE(DataManager::getData("never").isUndefined());
}

TEST_F(DataStore, BagDeltasCountNewItems) {
  struct Case {
    const char* name;
    const char* deltas;
    double newItems;  // 0: no "bag_new_item"
    int rows;
  };
  // The seed has a stack of 3 and one piece of equipment. Only growth counts as new: going from 3
  // to 5 gives 2, plus 2 added makes 4, while a drop from 3 to 1 is not subtracted, leaving the 2
  // added. An update for an unknown id appends a row and counts all 6. Adding an id that is
  // present counts all 4 but replaces the row, so there are still 2.
  const Case cases[] = {
      {"update 3 -> 5 and add 2", R"([{"type":1,"val":{"id":1,"item_id":7,"type":1,"num":5}},
                                       {"type":2,"val":{"id":9,"item_id":8,"type":3,"num":2}}])",
       4, 3},
      {"update 5 -> 3 and add 2", R"([{"type":1,"val":{"id":"1","item_id":7,"type":1,"num":"1"}},
                                       {"type":2,"val":{"id":9,"item_id":8,"type":3,"num":2}}])",
       2, 3},
      {"equipment update never counts", R"([{"type":1,"val":{"id":2,"item_id":50,"type":2,"num":9}}])", 0, 2},
      {"unknown id counts whole num", R"([{"type":1,"val":{"id":77,"item_id":7,"type":1,"num":6}}])", 6, 3},
      {"add of a present id still counts", R"([{"type":2,"val":{"id":1,"item_id":7,"type":1,"num":4}}])", 4, 2},
      {"delete", R"([{"type":3,"val":"2"}])", 0, 1},
      {"empty list", "[]", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from the same seed; otherwise the row counts would depend on the
    // cases before it.
    DataManager::reset();
    DataManager::setData("bag_data", J(R"([{"id":1,"item_id":7,"type":1,"num":3},
                                           {"id":2,"item_id":50,"type":2,"num":1,"hero_id":0}])"));
    // Created after the seed is stored, because that setData announces bag_data_change itself.
    BusRecorder bus({"bag_new_item", "bag_data_change"});
    DataManager::setBagData(J(c.deltas));
    if (c.newItems != 0) {
      // The count of new items is announced before the change event. ASSERT is needed because the
      // next line indexes into the recorded events.
      ASSERT_EQ(bus.names(), (std::vector<std::string>{"bag_new_item", "bag_data_change"}));
      EXPECT_EQ(bus.events[0].second.asNumber(), c.newItems);
    } else {
      // Even an empty delta list announces the change; just the new-item event is held back when
      // the count is 0.
      EXPECT_EQ(bus.names(), (std::vector<std::string>{"bag_data_change"}));
    }
    EXPECT_EQ(static_cast<int>(DataManager::getData("bag_data").size()), c.rows);
  }
}

TEST_F(DataStore, UpdateReplacesInPlaceAndLeavesTheOldRecordValid) {
  DataManager::setData("bag_data", J(R"([{"id":1,"num":3},{"id":2,"num":1}])"));
  // Value is a handle to a shared object. This one keeps the old record alive after the bag has
  // swapped in another.
  Value held = DataManager::getBagDataById(1);
  Value fresh = J(R"({"id":"1","num":8})");
  DataManager::setBagData(Value::array({Value::object({{"type", 1}, {"val", fresh}})}));
  // The new record takes the old one's position instead of moving to the end, so lists built from
  // the bag do not reorder on an update.
  EXPECT_EQ(ids(DataManager::getData("bag_data")), (std::vector<int>{1, 2}));
  // The bag stores the delta's own object, not a copy, and finds the row although the delta writes
  // the id as text.
  EXPECT_TRUE(DataManager::getBagDataById("1").sameRef(fresh));
  EXPECT_EQ(held.get("num").toInt(), 3);  // stale, not dangling

  // A screen that edits a record it holds edits the stored one.
  fresh.set("num", 10);
  EXPECT_EQ(DataManager::getBagDataById(1).get("num").toInt(), 10);
}

TEST_F(DataStore, HeroDeltasAndWriteBack) {
  // Hero records sit two levels down, under data and then hero, as in the server reply; heroList()
  // reaches that inner list.
  DataManager::setData("hero_data", J(R"({"data":{"hero":[{"id":1,"hero_id":10,"is_main":1,"is_fight":1}]}})"));
  BusRecorder bus({"hero_data_change"});
  // Deltas are applied in order, so hero 7 is added and then removed within one call. The event
  // goes out once per call, not once per delta.
  DataManager::setHeroData(J(R"([{"type":2,"val":{"id":7,"is_main":0,"is_fight":0}},{"type":3,"val":7}])"));
  EXPECT_TRUE(DataManager::getHeroDataById(7).isNullish());
  EXPECT_EQ(bus.count("hero_data_change"), 1);

  DataManager::setHeroData(J("[]"));
  EXPECT_EQ(bus.count("hero_data_change"), 2);

  // Passing false as the last argument stores the hero without an event, so the count stays at 2.
  // Hero 8 is new and is appended.
  DataManager::setHeroDataById(8, J(R"({"id":8,"is_main":0,"is_fight":"1"})"), false);
  EXPECT_EQ(bus.count("hero_data_change"), 2);
  // Without the last argument the write is announced, and the existing hero 1 is replaced in
  // place.
  DataManager::setHeroDataById("1", J(R"({"id":1,"hero_id":10,"is_main":1,"is_fight":1,"action_skill":5})"));
  EXPECT_EQ(bus.count("hero_data_change"), 3);
  EXPECT_EQ(ids(DataManager::heroList()), (std::vector<int>{1, 8}));
  EXPECT_EQ(DataManager::getMainHeroData().get("action_skill").toInt(), 5);
  EXPECT_EQ(DataManager::getFightingHeroNum(), 2);
  // Removing a hero this way sends no event, as the unchanged count of 3 below shows.
  DataManager::delHeroDataById("8");
  EXPECT_EQ(ids(DataManager::heroList()), (std::vector<int>{1}));
  EXPECT_EQ(bus.count("hero_data_change"), 3);
}

// Queries made before any reply has arrived must not fail: single-record lookups give a null or
// undefined value, and list lookups give an empty list that callers can loop over.
TEST_F(DataStore, HeroQueriesOverAnUnsetStore) {
  EXPECT_TRUE(DataManager::getHeroDataById(1).isNullish());
  EXPECT_TRUE(DataManager::getMainHeroData().isNullish());
  EXPECT_TRUE(DataManager::getFightingHeroData().isArray());
  EXPECT_EQ(DataManager::getFightingHeroNum(), 0);
  EXPECT_TRUE(DataManager::getBagDataById(1).isNull());
  EXPECT_TRUE(DataManager::getAllEquip().empty());
  // A write into an unset store starts the list rather than crashing.
  DataManager::setHeroDataById(3, J(R"({"id":3})"));
  EXPECT_FALSE(DataManager::getHeroDataById(3).isNullish());
}

TEST_F(DataStore, HeroFilters) {
  // Hero 3 has is_fight 2, a state that is neither fighting (1) nor idle (0), and it separates the
  // two similar filters below.
  DataManager::setData("hero_data", J(R"({"data":{"hero":[
      {"id":1,"is_main":1,"is_fight":1},{"id":2,"is_main":"0","is_fight":"0"},
      {"id":3,"is_main":0,"is_fight":2},{"id":4,"is_main":0,"is_fight":"1"}]}})"));
  EXPECT_EQ(ids(DataManager::getFightingHeroData()), (std::vector<int>{1, 4}));
  // Accepts is_fight 0 alone, so hero 3 is missing here.
  EXPECT_EQ(ids(DataManager::getNoFightingHeroData()), (std::vector<int>{2}));
  // Accepts heroes whose is_fight is not 1, so hero 3 is included.
  EXPECT_EQ(ids(DataManager::getNoFightHero()), (std::vector<int>{2, 3}));
  EXPECT_EQ(ids(DataManager::getHeroDataWithOutMainHero()), (std::vector<int>{2, 3, 4}));
}

TEST_F(DataStore, BookDeltasMergeByRollIdAndIgnoreDeletes) {
  DataManager::setData("book_data", J(R"([{"roll_id":1,"curr_level":1},{"roll_id":2,"curr_level":1}])"));
  BusRecorder bus({"book_data_change"});
  // A delete leaves both books in place, yet the call is still announced.
  DataManager::setBookData(J(R"([{"type":3,"val":1}])"));
  EXPECT_EQ(DataManager::getData("book_data").size(), 2u);
  EXPECT_EQ(bus.count("book_data_change"), 1);
  // Books are matched by roll_id, not id. Roll "2" is updated at its old index 1, and roll 5 is
  // appended.
  DataManager::setBookData(J(R"([{"type":1,"val":{"roll_id":"2","curr_level":4}},{"type":2,"val":{"roll_id":5}}])"));
  EXPECT_EQ(ids(DataManager::getData("book_data"), "roll_id"), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(DataManager::getData("book_data").at(1).get("curr_level").toInt(), 4);
  EXPECT_EQ(bus.count("book_data_change"), 2);
}

// Adds a shared bag and item table for the query tests; expected ids below refer to the bag rows
// set up here.
class BagQueries : public DataStore {
 protected:
  void SetUp() override {
    // Has to come first, since the base version resets DataManager and would wipe the tables
    // loaded below.
    DataStore::SetUp();
    DataManager::setConfigData("base_item", J(R"([
        {"id":100,"need_lv":10,"equ_type":1},{"id":101,"need_lv":"30","equ_type":1},
        {"id":300,"need_lv":1,"equ_type":91,"item_name":"攻击宝石1级"},{"id":301,"equ_type":"92"},
        {"id":302,"equ_type":5}])"));
    // Type 2 rows are equipment and type 4 rows are gems. A hero_id of 0 means the piece is not
    // worn. Needed level and gem kind are not in these rows but come from base_item through
    // item_id.
    DataManager::setData("bag_data", J(R"([
        {"id":1,"item_id":100,"type":2,"hero_id":0,"equ_type":"1","equ_position":0,"intensify_lv":3},
        {"id":2,"item_id":100,"type":2,"hero_id":"9","equ_type":2,"equ_position":1,"intensify_lv":5},
        {"id":3,"item_id":101,"type":"2","hero_id":9,"equ_type":1,"equ_position":2,"intensify_lv":12},
        {"id":4,"item_id":100,"type":2,"hero_id":12,"equ_type":1,"equ_position":0,"intensify_lv":1},
        {"id":5,"item_id":300,"type":4,"num":2,"hero_id":0},
        {"id":6,"item_id":301,"type":4,"num":1,"hero_id":0},
        {"id":7,"item_id":302,"type":4,"num":1,"hero_id":0},
        {"id":8,"item_id":0,"type":7,"num":4,"hero_id":0},
        {"id":9,"item_id":"300","type":4,"num":"3","hero_id":0},
        {"id":10,"item_id":500,"type":6,"hero_id":9}])"));
  }
};

TEST_F(BagQueries, AllEquipOrders) {
  // Order 0: hero_id as text descending ("9" > "12" > "0"), then intensify_lv numeric descending.
  EXPECT_EQ(ids(DataManager::getAllEquip()), (std::vector<int>{3, 2, 4, 1}));
  // The first argument lists bag ids to leave out, as numbers or text.
  EXPECT_EQ(ids(DataManager::getAllEquip(J(R"([3,"4"])"))), (std::vector<int>{2, 1}));
  // Order 1 is the reverse of order 0: "0", "12", "9" by hero text, then strength 5 before 12
  // within hero 9.
  EXPECT_EQ(ids(DataManager::getAllEquip(Value(), 1)), (std::vector<int>{1, 4, 2, 3}));
}

TEST_F(BagQueries, WornAndUnwornPieces) {
  // The stronger piece comes first: row 3 has strength 12 and row 2 has 5.
  EXPECT_EQ(ids(DataManager::getEquipFromHeroId("9")), (std::vector<int>{3, 2}));
  EXPECT_EQ(ids(DataManager::getEquipWithNoWear()), (std::vector<int>{1}));
  EXPECT_EQ(ids(DataManager::getGestFromHeroId(9)), (std::vector<int>{10}));
  // Plain bag order, with no sorting.
  EXPECT_EQ(ids(DataManager::getBagDataByTypeId("4")), (std::vector<int>{5, 6, 7, 9}));
  // The same kind of query through this method is sorted like order 1 above; bag order would have
  // been 1, 2, 3, 4.
  EXPECT_EQ(ids(DataManager::getItemDataByTypeId(2)), (std::vector<int>{1, 4, 2, 3}));
}

TEST_F(BagQueries, CountsByItemId) {
  // Adds the stacks in rows 5 and 9: 2 plus the text "3" makes 5.
  EXPECT_EQ(DataManager::getBagNumByItemId(300), 5);
  EXPECT_EQ(DataManager::getBagNumByItemId("300"), 5);
  // Row 8 has item_id 0 and num 4, but id 0 stands for no item and counts as 0.
  EXPECT_EQ(DataManager::getBagNumByItemId(0), 0);
  EXPECT_EQ(DataManager::getBagNumByItemId(999), 0);
}

TEST_F(BagQueries, PiecesThatFitAHero) {
  // Slot 1, level 20, equipment, hero row 2: the level-30 piece is too high.
  EXPECT_EQ(ids(DataManager::getCanEquipItemWithPosAndLevel(1, 20, 2, 2)), (std::vector<int>{1, 4}));
  // At level 30 row 3 qualifies as well. It comes after row 4 because hero ids sort as text, "12"
  // before "9".
  EXPECT_EQ(ids(DataManager::getCanEquipItemWithPosAndLevel("1", "30", "2", "2")), (std::vector<int>{1, 4, 3}));
  // The fourth argument is compared with equ_position. Row 3 is for position 2 and drops out,
  // while rows 1 and 4 have position 0, which fits any.
  EXPECT_EQ(ids(DataManager::getCanEquipItemWithPosAndLevel(1, 30, 2, 1)), (std::vector<int>{1, 4}));
  // The final flag leaves out pieces that a hero is wearing, so rows 4 and 3 go.
  EXPECT_EQ(ids(DataManager::getCanEquipItemWithPosAndLevel(1, 30, 2, 2, true)), (std::vector<int>{1}));
}

TEST_F(BagQueries, GemsByKind) {
  // Row 6 is item 301; rows 5 and 9 are both item 300 and keep their bag order.
  EXPECT_EQ(ids(DataManager::getGemDataByGemType(J(R"([91,"92"])"))), (std::vector<int>{6, 5, 9}));
  // The second argument excludes by item id, not by bag row id: "301" removes row 6.
  EXPECT_EQ(ids(DataManager::getGemDataByGemType(J("[91,92,5]"), J(R"(["301"])"))), (std::vector<int>{7, 5, 9}));
  EXPECT_TRUE(DataManager::getGemDataByGemType(J("[93]")).empty());
}

}  // namespace

namespace {

TEST(DataStoreBadInput, MalformedDeltasAreSkipped) {
  // This case is outside the fixture, so it resets the shared state itself, here and at the end.
  DataManager::reset();
  DataManager::setData("bag_data", J(R"([{"id":1,"num":3}])"));
  BusRecorder bus({"bag_new_item", "bag_data_change", "hero_data_change", "book_data_change"});
  // One bad entry must not stop the rest: numbers, null, text and deltas without a usable val are
  // passed over, and the good add at the end still puts in row 2.
  DataManager::setBagData(J(R"([1,null,"x",{"type":1},{"type":2,"val":5},{"type":3},{"type":2,"val":{"id":2,"num":1}}])"));
  DataManager::setBagData(J(R"({"type":2,"val":{"id":3,"num":1}})"));  // not a list
  // An array as val and an unknown type 9 are both skipped, so no hero is stored, but the change
  // is still announced because the outer value is a list.
  DataManager::setHeroData(J(R"([{"type":2,"val":[1]},{"type":9,"val":{"id":1}}])"));
  DataManager::setBookData(J(R"([{"type":2,"val":"r"}])"));
  EXPECT_EQ(idsOf(DataManager::getData("bag_data")), (std::vector<int>{1, 2}));
  EXPECT_TRUE(DataManager::heroList().empty());
  EXPECT_TRUE(DataManager::getData("book_data").empty());
  // The delta "list" that is an object changes nothing, so no change event follows it.
  EXPECT_EQ(bus.names(),
            (std::vector<std::string>{"bag_new_item", "bag_data_change", "hero_data_change", "book_data_change"}));
  DataManager::reset();
}

}  // namespace
