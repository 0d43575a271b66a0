// The stage adventure in the generated pack: its group's files, the names its screens ask of the
// atlas, the on-demand pictures and a picture for every stage of the stand-in's scenario.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "platform/text/Pixels.h"
#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

// Each test gets a freshly parsed copy of the pack's resource list, with the group it is about
// already looked up. The tests then go from the list to the files on disk, and from there to atlas
// names and pictures, so a failure tells which link is broken.
class StagePack : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so a tree without a built pack
    // reports skipped tests instead of failures.
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
    group = doc.child("root").find_child_by_attribute("Module", "name", "Chuangdang");
    ASSERT_TRUE(group) << "no group Chuangdang";
  }
  pugi::xml_document doc;
  // A pugixml node is only a handle into the tree that doc owns, so it is valid just as long as
  // doc lives and is not loaded again.
  pugi::xml_node group;
};

TEST_F(StagePack, EveryFileOfTheGroupIsThere) {
  int n = 0;
  for (pugi::xml_node r : group.children("res")) {
    ++n;
    EXPECT_TRUE(fs::exists(packDir() / r.text().as_string())) << r.text().as_string();
  }
  // The loop alone would pass on an empty group; the exact count also catches an entry added or
  // dropped.
  EXPECT_EQ(n, 2);
}

TEST_F(StagePack, TheAtlasHoldsEveryNameTheScreensAskFor) {
  pugi::xml_document atlas;
  ASSERT_TRUE(atlas.load_file((packDir() / "atf_a/chuangdang/chuangdang.xml").c_str()));
  // Width and height by texture name. Looking up a missing name with [] below yields {0, 0}, so
  // the size checks fail for it as well.
  std::map<std::string, std::pair<int, int>> sizes;
  for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture"))
    sizes[t.attribute("name").as_string()] = {t.attribute("width").as_int(), t.attribute("height").as_int()};
  for (const char* name :
       {"chuangdangBg", "topBg", "topBtn1", "topBtn2", "gateBtnDefault", "gateBtnDown", "dropBox", "gateBorder",
        "gateCommonBg", "eliteBg", "gateNameBg", "gateEasy1", "gateEasy2", "gateRed", "gateNew", "gateOver",
        "gateAwardYes", "gateDefaultBg", "goOnNext", "cdDetailClose", "gateDetailTitle", "cdDetailMoney",
        "cdDetailExp", "gateEasyBtn1", "gateEasyBtn2", "gateAwardClose", "gateSaodangSubBtn", "gateSaodangPlusBtn",
        "gateSaodangPgBg", "gateSaodangPgFg"})
    EXPECT_TRUE(sizes.count(name)) << name;
  // The award card's art for every perfect-clear value the scenario uses.
  std::ifstream in(fs::path(std::getenv("JH_SOURCE_DIR") ? std::getenv("JH_SOURCE_DIR") : ".") /
                   "tools/standin/fixtures/stage/socket/04011.json");
  std::stringstream s;
  s << in.rdbuf();
  const auto parsed = platform::json::parse(s.str());
  ASSERT_TRUE(parsed.ok);
  // An entry with is_perfect 2 needs the texture "gateOver2"; one with 0 needs no numbered art and
  // is passed over.
  for (const auto& m : parsed.value["data"]["mapList"].items())
    if (m["is_perfect"].toInt() > 0) { EXPECT_TRUE(sizes.count("gateOver" + m["is_perfect"].toText())) << m["is_perfect"].toText(); }
  EXPECT_EQ(sizes["topBtn1"], std::make_pair(188, 69));
  EXPECT_EQ(sizes["topBtn2"], std::make_pair(188, 69));
  EXPECT_EQ(sizes["gateSaodangPgFg"].first, 247) << "the sweep bars are 247 wide";
}

TEST_F(StagePack, OnDemandPicturesAndEveryFixtureStagePicture) {
  const auto bg = platform::text::Pixels::loadFile((packDir() / "Resource/chuangdang/cdDetailBg.png").string());
  EXPECT_EQ(bg.height(), 573);
  // The sum is 493 pixels, written in its parts so that a change of the ends or of the centre
  // shows where it belongs.
  EXPECT_EQ(bg.width(), 36 + 421 + 36) << "fixed ends of 36 round the stretchable centre";
  for (const char* rel : {"Resource/chuangdang/gateAwardBg.jpg", "Resource/chuangdang/gateDropBg.jpg",
                          "Resource/chuangdang/gateSaodangBg.jpg", "Resource/chuangdang/eword.png",
                          "Images/mapImg/block1.jpg", "Images/mapImg/block2.jpg"})
    EXPECT_FALSE(platform::text::Pixels::loadFile((packDir() / rel).string()).empty()) << rel;
  std::ifstream in(fs::path(std::getenv("JH_SOURCE_DIR") ? std::getenv("JH_SOURCE_DIR") : ".") /
                   "tools/standin/fixtures/stage/socket/07003.json");
  std::stringstream s;
  s << in.rdbuf();
  const auto parsed = platform::json::parse(s.str());
  ASSERT_TRUE(parsed.ok);
  int stages = 0;
  for (const auto& row : parsed.value["data"]["table"].items()) {
    ++stages;
    // A node_img of 5, for example, asks for Images/mapImg/5.jpg.
    const std::string rel = "Images/mapImg/" + row["node_img"].toText() + ".jpg";
    EXPECT_FALSE(platform::text::Pixels::loadFile((packDir() / rel).string()).empty()) << rel;
  }
  // Without this an empty table would pass, since the loop would have checked nothing.
  EXPECT_GT(stages, 0);
  pugi::xml_document words;
  ASSERT_TRUE(words.load_file((packDir() / "Resource/chuangdang/eword.xml").c_str()));
  std::set<std::string> names;
  for (pugi::xml_node t : words.child("TextureAtlas").children("SubTexture")) names.insert(t.attribute("name").as_string());
  // The names run from eword1 to eword10 without a gap.
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(names.count("eword" + std::to_string(i))) << i;
}

}  // namespace
