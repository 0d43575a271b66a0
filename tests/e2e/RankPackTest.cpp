// The card flip's and the rankings' part of the generated pack: their pictures in the tower atlas
// and the event atlas, beside the shared ones they borrow.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> names(const fs::path& xml) {
  std::set<std::string> out;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
  for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture")) out.insert(t.attribute("name").as_string());
  return out;
}

}  // namespace

TEST(RankPack, FlipAndRankingPicturesAreInTheirAtlases) {
  const auto dir = testsupport::packDir();
  if (!fs::exists(dir / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << dir;
  const auto tower = names(dir / "Resource/activity/shilianta/shilianta.xml");
  for (const char* n : {"SLT_T1", "SLT_T2", "SLT_T3", "SLT_T4", "SLT_T5", "SLT_T6", "SLT_T7", "SLT_T8", "SLT_smalBg",
                        "rankItemBg", "rankBg", "SLT_danyao"})
    EXPECT_TRUE(tower.count(n)) << "shilianta lacks " << n;
  const auto gmd = names(dir / "Resource/activity/GMD.xml");
  for (const char* n : {"rankItemBg", "rankBg"}) EXPECT_TRUE(gmd.count(n)) << "GMD lacks " << n;
}
