// The stage card: modes and stars from the records, reuse by the pool, the block pictures with
// the map's texts drawn in, the award card's two states, and late or refused pictures.
#include <gtest/gtest.h>

#include "data/GatewayDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/chuangdang/view/BlockPictures.h"
#include "platform/display/Image.h"
#include "support/chuangdang/StageFixture.h"
#include "support/display/RenderFixture.h"

namespace {

using platform::Value;
namespace cd = modules::chuangdang;

// Fills stage cards from the model's records and checks which of their parts show, both on the
// carousel and on a card made by hand. A card reads its record when it is given data, so a test
// that changes a record shows the map again to see the effect, and the card in turn writes its
// mode, star count and short title back. Pictures come from the shared asset manager, some of them
// drawn there from a block picture and the map's text. A late picture must match what the card
// shows by then.
class StageCardTest : public testsupport::StageTest {
 protected:
  void open(const Value& args) {
    enter(args);
    ASSERT_TRUE(waitShown());
    settle();
  }
  Value record(int map, int node) { return cd::ChuangdangModel::getInstance().stageRecord(map, node); }
  // Only stage entries, block 0, carry a node to compare. Slots can be empty, so each one is
  // tested first.
  cd::GatewayItemPtr cardOf(int node) {
    for (const auto& s : list().slots)
      if (s && s->block() == 0 && s->nowData["node_id"].toInt() == node) return s;
    return nullptr;
  }
  cd::GatewayItemPtr cardOfBlock(int b) {
    for (const auto& s : list().slots)
      if (s && s->block() == b) return s;
    return nullptr;
  }
  // Looks the texture up by identity among the stored names. An empty result means no picture, and
  // "?" a texture the asset manager does not hold.
  static std::string textureOf(const platform::ImagePtr& img) {
    if (!img || !img->texture()) return "";
    for (const auto& n : cd::Chuangdang::assetManager().getTextureNames())
      if (cd::Chuangdang::assetManager().getTexture(n) == img->texture()) return n;
    return "?";
  }
  // Sends the message that shows a map, so that the cards are filled again from records a test has
  // just changed.
  void showMap(int mapId, const Value& args = Value()) {
    core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, mapId, args);
    settle();
  }
};

TEST_F(StageCardTest, FirstShowingOfAStageWithATwinWritesNormalModeOnItsRecord) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  auto c102 = cardOf(102);
  ASSERT_TRUE(c102);
  // Mode 1 is normal and 2 is elite. A stage without a twin has 0, and its record gets no currMode
  // at all, as stage 101 shows below.
  EXPECT_EQ(c102->currMode, 1);
  EXPECT_EQ(record(1, 102)["currMode"].toInt(), 1);
  EXPECT_TRUE(c102->modeMark->visible());
  EXPECT_EQ(textureOf(c102->modeMark), "gateEasy1");
  EXPECT_TRUE(c102->eliteBg->visible());
  auto c101 = cardOf(101);
  ASSERT_TRUE(c101);
  EXPECT_EQ(c101->currMode, 0);
  EXPECT_FALSE(record(1, 101).has("currMode"));
  EXPECT_FALSE(c101->modeMark->visible());
  EXPECT_FALSE(c101->eliteBg->visible());
  EXPECT_TRUE(record(1, 101)["pass_star"].isNumber()) << "stars written back as a number";
}

TEST_F(StageCardTest, EliteModeTakesStarsAndTheNewMarkFromTheTwin) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  record(1, 102).set("currMode", 2);  // twin 1102 never won
  record(1, 103).set("currMode", 2);  // twin 1103 won with three stars
  // The records were changed behind the cards, which still show the old mode until the map is
  // shown again.
  showMap(1, Value::object({{"nodeId", 102}}));
  auto c102 = cardOf(102), c103 = cardOf(103);
  ASSERT_TRUE(c102 && c103);
  // The mark follows the twin's record: 1102 was never won and counts as new, while 1103 was won
  // and gives its three stars.
  EXPECT_TRUE(c102->newMark->visible());
  EXPECT_EQ(c102->starsShown(), 0) << "the normal stage's star does not show";
  EXPECT_EQ(textureOf(c102->modeMark), "gateEasy2");
  EXPECT_FALSE(c103->newMark->visible());
  EXPECT_EQ(c103->starsShown(), 3);
}

TEST_F(StageCardTest, BackFromEliteShowsTheNormalStarsOnly) {
  open(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  // One star for the normal stage against the twin's three, so that the count tells which of the
  // two is being shown.
  record(1, 103).set("pass_star", "1");
  record(1, 103).set("currMode", 2);
  showMap(1, Value::object({{"nodeId", 103}}));
  auto c = list().middle();
  ASSERT_EQ(c->starsShown(), 3);
  c->setMode(1);
  EXPECT_EQ(c->starsShown(), 1);
  // setMode() also changes the record, so the choice outlasts the card.
  EXPECT_EQ(record(1, 103)["currMode"].toInt(), 1);
  EXPECT_FALSE(c->newMark->visible());
  c->setMode(2);
  EXPECT_EQ(c->starsShown(), 3);
}

TEST_F(StageCardTest, AReusedCardShowsOnlyItsNewEntrysParts) {
  open(Value::object({{"mapId", 1}, {"nodeId", 102}}));
  // One card outside the carousel takes all the entries in turn, so a part left over from the step
  // before shows up as a failure.
  auto card = std::make_shared<cd::GatewayItem>();
  struct Step {
    const char* name;
    Value entry;
    int stars;
    bool mode, isNew, over, label, yes, nameBanner;
  };
  // The order matters: awards stand before stages and the locked entry comes last, so parts that
  // were visible have to be switched off again. Stage 102 shows one star and its mode mark, and
  // the locked entry after it none of the parts checked.
  const Step steps[] = {
      {"award", Value::object({{"block", 5}, {"perfect", 3}, {"isReceive", 0}}), 0, false, false, true, true, false, false},
      {"stage 101", record(1, 101), 3, false, false, false, false, false, true},
      {"stage 102", record(1, 102), 1, true, false, false, false, false, true},
      {"taken award", Value::object({{"block", 5}, {"perfect", 3}, {"isReceive", 1}}), 0, false, false, true, false, true, false},
      {"never won 201", record(2, 201), 0, false, true, false, false, false, true},
      {"locked", Value::object({{"block", 3}}), 0, false, false, false, false, false, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    card->setData(s.entry);
    EXPECT_EQ(card->starsShown(), s.stars);
    EXPECT_EQ(card->modeMark->visible(), s.mode);
    EXPECT_EQ(card->newMark->visible(), s.isNew);
    EXPECT_EQ(card->overMark->visible(), s.over);
    EXPECT_EQ(card->awardLabel->visible(), s.label);
    EXPECT_EQ(card->awardYes->visible(), s.yes);
    EXPECT_EQ(card->nameBg->visible(), s.nameBanner);
  }
  // The carousel does not know this card, so the test has to dispose of it.
  card->dispose();
}

TEST_F(StageCardTest, AwardCardShowsTheLabelOrTheTakenMarkNeverBoth) {
  open(Value::object({{"mapId", 1}, {"nodeId", 103}}));
  auto award = cardOfBlock(5);
  ASSERT_TRUE(award);
  EXPECT_TRUE(award->awardLabel->visible());
  EXPECT_EQ(award->awardLabel->text(), "点击领取");
  EXPECT_FALSE(award->awardYes->visible());
  EXPECT_EQ(textureOf(award->overMark), "gateOver3");
  // Taken: the carousel hears "30514"; the mark stays when the card comes back.
  while (list().selection < 5) drag(320, {250}, 300);
  // Sent by hand without a claim, to show that the message alone is enough for the carousel to
  // swap the label for the mark.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_GETED);
  EXPECT_TRUE(list().middle()->awardYes->visible());
  EXPECT_FALSE(list().middle()->awardLabel->visible());
  drag(320, {390}, 300);
  drag(320, {250}, 300);
  // Looked up anew, since after the dragging another card object may hold the award.
  auto back = cardOfBlock(5);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->awardYes->visible());
  EXPECT_FALSE(back->awardLabel->visible());
}

TEST_F(StageCardTest, TitleLosesItsNumberAndDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.青石镇", "青石镇"}, {"12.风雪关", "风雪关"}, {"风雪关", "风雪关"}, {"a.b.c", "b.c"}};
  // The title is cut after its first dot and no further: "a.b.c" gives "b.c", and a title without
  // a dot is left whole.
  for (const auto& [in, out] : cases) EXPECT_EQ(cd::BlockPictures::shortTitle(in), out) << in;
}

TEST_F(StageCardTest, TitleCardShowsTheTitleDrawnIntoItsPicture) {
  testsupport::RenderFixture fx;
  ASSERT_TRUE(fx.ok());
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  auto title = cardOfBlock(1);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->nowData["name"].toText(), "青石镇") << "the short name is written back";
  // The finished picture, text included, is stored under this name, and the card has to use that
  // very texture.
  auto tex = cd::Chuangdang::assetManager().getTexture("ptnl_block1");
  ASSERT_TRUE(tex);
  ASSERT_TRUE(title->picture && title->picture->texture() == tex);
  auto img = std::make_shared<platform::Image>(tex);
  // Without smoothing the picture's own colours reach the snapshot, so pixels can be compared with
  // the title's colour.
  img->setSmoothing(false);
  fx.stage().addChild(img);
  auto shot = fx.snap();
  ASSERT_TRUE(shot->ok());
  int inText = 0;
  // Counts pixels within 8 of the title's colour in a box 55 wide and 250 high. A lower bound is
  // used because the exact number depends on the glyphs.
  for (int y = 215; y < 465; ++y)
    for (int x = 28; x < 83; ++x) inText += shot->at(x, y).near(cd::BlockPictures::TITLE_COLOUR, 8);
  EXPECT_GT(inText, 50) << "the title's colour inside its box";
  // Two points outside the box keep the picture's own colour, so the text has not spread over it.
  EXPECT_TRUE(shot->at(150, 20).near(0x203040)) << shot->at(150, 20).text();
  EXPECT_TRUE(shot->at(10, 100).near(0x203040)) << shot->at(10, 100).text();
}

TEST_F(StageCardTest, LatePictureGoesOnlyOntoTheCardThatStillAskedForIt) {
  holdFile("Images/mapImg/st201.jpg");
  open(Value());
  auto card = list().middle();
  ASSERT_EQ(card->nowData["node_id"].toInt(), 201);
  EXPECT_FALSE(card->picture && card->picture->visible());
  // The card turns into a locked one while its picture is still held back, so the arrival finds it
  // showing something else.
  card->setData(Value::object({{"block", 3}}));
  releaseFiles();
  settle();
  EXPECT_TRUE(cd::Chuangdang::assetManager().getTexture("ptnl_st201")) << "stored all the same";
  EXPECT_EQ(textureOf(card->picture), "gateDefaultBg");
  // No other slot may pick the picture up either.
  for (const auto& s : list().slots)
    if (s) { EXPECT_NE(textureOf(s->picture), "ptnl_st201"); }
}

TEST_F(StageCardTest, AnIcoThatIsNoSafeSegmentLoadsNothing) {
  auto vo = data::GatewayDB::getInstance().db;
  open(Value::object({{"mapId", 1}, {"nodeId", 101}}));
  // Changed after the carousel has opened, so it is the new card below that meets this value.
  data::GatewayDB::getInstance().db[101]->ico = "../x";
  auto card = std::make_shared<cd::GatewayItem>();
  card->setData(record(1, 101));
  settle();
  EXPECT_FALSE(card->picture && card->picture->texture());
  // Nothing may be stored under the name either, not just left off the card.
  EXPECT_FALSE(cd::Chuangdang::assetManager().getTexture("ptnl_../x"));
  card->dispose();
}

}  // namespace
