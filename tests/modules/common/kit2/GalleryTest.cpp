// Every display type of the item and hero list rows, built from the stand-in's fixture records
// and drawn offscreen into one PNG per type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Kit2Fixture.h"
#include "data/DataManager.h"
#include "modules/common/HeroListBox.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/KitServices.h"
#include "platform/display/Stage.h"
#include "platform/value/Json.h"
#include "support/text/TextFixtures.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

namespace {
// Reads the "data" part of a recorded reply, below JH_SOURCE_DIR or, when that is not set, the
// working directory. A file that cannot be opened raises no error here and just hands the parser
// an empty text; the isObject checks in SetUp are what stop the test then.
Value fixtureReply(const std::string& id) {
  const char* root = std::getenv("JH_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/tools/standin/fixtures/default/socket/" + id + ".json");
  std::stringstream ss;
  ss << in.rdbuf();
  return platform::json::parseOrUndefined(ss.str()).get("data");
}
}  // namespace

class GalleryTest : public Kit2Test {
 protected:
  void SetUp() override {
    Kit2Test::SetUp();
    // The feature modules' own images.
    for (const char* n : {"sliverWash0", "sliverWash1", "goldWash0", "goldWash1"})
      equip_.addTexture(n, makeTexture({n, 150, 60}));
    mall_.addTexture("reduce", makeTexture({"reduce", 50, 50}));
    mall_.addTexture("hide", makeTexture({"hide", 80, 4}));
    friends_.addTexture("chatBtn", makeTexture({"chatBtn", 60, 60}));
    // The services hold plain pointers to this fixture's own managers, so they are valid only as
    // long as the fixture lives.
    services::equipAssets = &equip_;
    services::mallAssets = &mall_;
    services::friendAssets = &friends_;
    hero_ = fixtureReply("03002").get("hero").at(0);
    role_ = fixtureReply("02006");
    ASSERT_TRUE(hero_.isObject());
    ASSERT_TRUE(role_.isObject());
    // Added before the record is handed to DataManager, so rows that read role_data find the
    // attribute there.
    role_.set("dentify_attri", "3:0.3:2:0.5;5:60:3:80|12");
    data::DataManager::setData("role_data", role_);
    // The bag holds a stack of four of item 2001 and one identified item 1002, the same ids the
    // cases below use for their material and sword.
    setBag(Value::array({bagRow(11, 2001, Value::object({{"num", 4}})),
                         bagRow(12, 1002, Value::object({{"identify", "3:0.25:1:0.5;5:40:2:80"}}))}));
  }
  // Clears the service pointers first, as the managers they point to are destroyed with the
  // fixture and a later test would otherwise follow dangling pointers.
  void TearDown() override {
    services::equipAssets = services::mallAssets = services::friendAssets = nullptr;
    Kit2Test::TearDown();
  }
  // Checks that the row has really been drawn before saving it: wider than 600, higher than 100
  // and with more than two images, so an empty or collapsed row fails instead of leaving a blank
  // picture. The whole stage is saved, not just the row, so the caller must have nothing else on
  // it.
  void snap(const std::string& file, platform::DisplayObject& row) {
    const auto b = row.getBounds(&stage());
    EXPECT_GT(b.width, 600) << file;
    EXPECT_GT(b.height, 100) << file;
    EXPECT_GT(drawnImages(row), 2) << file;
    EXPECT_TRUE(stage().savePng(testsupport::outputPath(file))) << file;
  }
  Value hero_, role_;
  platform::assets::AssetManager equip_, mall_, friends_;
};

TEST_F(GalleryTest, EveryItemRowType) {
  // A fully grown item with strengthening, identified attributes and inlays, so the rows that show
  // these have something to draw.
  const Value sword = bagRow(12, 1002,
                             Value::object({{"intensify_lv", 12}, {"attri_val", 64}, {"identify", "3:0.25:1:0.5;5:40:2:80"},
                                            {"inlay_attr", "91:30:4001;5:120:4101"}}));
  const Value gem = bagRow(13, 4001, Value::object({{"num", 3}}));
  const Value material = bagRow(11, 2001, Value::object({{"num", 4}}));
  const Value manual = bagRow(14, 3001, Value::object({{"intensify_lv", 3}, {"attri_val", 18}}));
  // Starts from the item's config record and adds the fields a row of this type takes from its
  // data.
  Value pill = item(239);
  pill.set("img", "gold");
  pill.set("needNum", "x2");
  Value soul = item(5102);
  soul.set("desc", "集齐可招募");
  soul.set("num", 6);
  const Value exchange = Value::object({{"item_id", 239}, {"need_point", 80}, {"need_level", 35}});
  const Value shop = Value::object({{"item_id", 2001}, {"price", 100}, {"sale_price", 80}, {"buy_number", 1},
                                    {"max_buy_number", 5}});
  // The row's type, its own record, the item's config and the hero wearing it. A null wearer means
  // the item is worn by nobody, and types 14 and 15 also have null data, so they are built from
  // the config alone.
  struct Case {
    int type;
    Value data, config, wearer;
  };
  const std::vector<Case> cases = {
      {1, sword, item(1002), hero_},  {2, manual, item(3001), Value::null()}, {3, material, item(2001), Value::null()},
      {4, material, item(2001), Value::null()}, {7, pill, item(239), Value::null()}, {8, soul, item(5102), Value::null()},
      {9, sword, item(1002), Value::null()}, {10, sword, item(1002), Value::null()}, {11, sword, item(1002), Value::null()},
      {12, sword, item(1002), Value::null()}, {13, sword, item(1002), hero_}, {14, Value::null(), item(1002), Value::null()},
      {15, Value::null(), item(1002), Value::null()}, {16, gem, item(4001), Value::null()},
      {17, gem, item(4001), Value::null()}, {18, sword, item(1002), Value::null()}, {19, sword, item(1002), Value::null()},
      {20, gem, item(4001), Value::null()}, {21, sword, item(1002), Value::null()}, {22, exchange, item(239), Value::null()},
      {23, exchange, item(239), Value::null()}, {24, Value::object({{"item_id", 3001}}), item(3001), Value::null()},
      {25, shop, item(2001), Value::null()},
  };
  for (const auto& c : cases) {
    auto row = place(std::make_shared<ItemListBox>(c.data, c.config, c.wearer, c.type), 14, 20);
    ASSERT_TRUE(row->isBuilt());
    snap("item_list_box_type" + std::to_string(c.type) + ".png", *row);
    // Takes the row off before the next one is placed, or each picture would also show the rows
    // before it.
    row->removeFromParent(true);
  }
}

TEST_F(GalleryTest, EveryHeroRowType) {
  // A short player record, used for types 4 to 15, while types 1 to 3 take the full hero from the
  // fixture reply.
  Value brief = Value::object({{"id", 77}, {"user_id", 501}, {"user_name", "乙"}, {"level", 41}, {"role", 2},
                               {"quality", 4}, {"faction", 1}, {"vip_lv", 0}, {"user_status", 2}, {"top", 3},
                               {"fighting", 5200}, {"popularity", 88}, {"item_name", "太极拳谱残页"}});
  // What the hosts copy into the hero fields before building a row.
  brief.set("hero_name", brief.get("user_name"));
  brief.set("hero_lv", brief.get("level"));
  brief.set("rank", brief.get("quality"));
  for (int type = 1; type <= 15; ++type) {
    // The brief record is cloned for each type, so a field added for one does not carry over: the
    // hero_id set for types 4 to 9 is absent again from type 10 on.
    Value rec = type <= 3 ? hero_ : brief.clone();
    if (type >= 4 && type <= 9) rec.set("hero_id", 102);
    // From type 10 the picture comes with the record as hero_ico, here the role number 2, in place
    // of a hero_id.
    if (type >= 10) rec.set("hero_ico", rec.get("role"));
    auto row = place(std::make_shared<HeroListBox>(rec, type), 14, 20);
    snap("hero_list_box_type" + std::to_string(type) + ".png", *row);
    row->removeFromParent(true);
  }
}
