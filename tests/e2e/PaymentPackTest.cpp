// The payment screens' groups in the generated pack: each holds the pictures its screen asks for
// by name, the card group also the strip's, and the web bar and the font "vip" exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"
#include "support/pack/PackGroups.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

// GoogleTest builds a new fixture object for each test, so each one parses ResPath.xml into its
// own doc. Without a generated pack the tests are skipped, while a ResPath.xml that is there but
// cannot be parsed is a failure.
class PaymentPack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    ASSERT_TRUE(doc.load_file((packDir() / "Data/ResPath.xml").c_str()));
  }
  std::set<std::string> textures(const std::string& groupName) { return testsupport::groupTextureNames(doc, groupName); }
  pugi::xml_document doc;
};

// Uses EXPECT, so one run reports each missing name and not just the first. Pictures in the group
// beyond the wanted ones are accepted.
void expectAll(const std::set<std::string>& have, std::initializer_list<const char*> want, const char* group) {
  for (const char* n : want) EXPECT_TRUE(have.count(n)) << n << " missing from " << group;
}

}  // namespace

TEST_F(PaymentPack, GroupsHoldTheirScreensPictures) {
  expectAll(textures("Recharge"),
            {"icon1", "icon2", "icon3", "extra8", "extra10", "extra12", "t1", "t2", "rowBg", "stripBg", "vipBtn",
             "closeBtn"},
            "Recharge");
  expectAll(textures("Card"),
            {"cardBanner", "weekCard", "monthCard", "yes1", "no1", "yes2", "no2", "getBtn", "getBtnGrey", "dayBg", "t1",
             "t2", "stripBg", "vipBtn", "closeBtn"},
            "Card");
  expectAll(textures("Vip"), {"tab0", "tab1", "stamp", "vipPanel", "closeBtn"}, "Vip");
}

TEST_F(PaymentPack, WebBarPiecesAndTheVipFontExist) {
  // These names are read from the atlas file itself, not through a group of ResPath.xml.
  std::set<std::string> shared;
  for (const char* atlas : {"atf_a/common/widgets1.xml"}) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_file((packDir() / atlas).c_str())) << atlas;
    for (pugi::xml_node t : d.child("TextureAtlas").children("SubTexture")) shared.insert(t.attribute("name").as_string());
  }
  expectAll(shared, {"side11", "side12", "mid", "shadow", "close", "closeBtn"}, "widgets1");
  bool font = false;
  // The search goes through subfolders too, and stem() drops the extension, so a file such as
  // vip.fnt counts wherever it lies below Resource/font.
  for (const auto& e : fs::recursive_directory_iterator(packDir() / "Resource/font"))
    font = font || e.path().stem() == "vip";
  EXPECT_TRUE(font) << "no font \"vip\" under Resource/font";
}
