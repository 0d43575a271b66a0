// The recipes tab: lit sides from the bag, the grid's places, the kind band, composing with its
// loading bar (the push, a refusal, no reply at all) and opening a recipe's fragment page.
#include <gtest/gtest.h>

#include "BuddhistFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/value/Json.h"

using core::ModuleName;
using modules::buddhist::BuddhistUI;
using platform::Value;

namespace {

// Reads the grid as plain lists, lit sides and recipe ids in box order, so that one comparison
// covers the whole grid.
class GestMergePage : public testsupport::BuddhistTest {
 protected:
  void openRecipes() {
    BuddhistUI::PAGE = 1;
    openPage();
  }
  // Needs an open recipes page. An empty grid gives an empty list, not a failure.
  std::vector<int> lit() const {
    std::vector<int> out;
    for (const auto& b : recipes()->boxes()) out.push_back(b->_lightNum);
    return out;
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& b : recipes()->boxes()) out.push_back(b->_mergeData["gest_id"].toText());
    return out;
  }
  // The index is the place in the band, from 0 to 3, and not the kind number the server uses:
  // index 2 is kind 7.
  void chooseKind(int index) {
    press(recipes()->kinds().at(static_cast<std::size_t>(index)));
    settle();
  }
  // The file must exist, as the result is dereferenced without a check.
  std::string fixtureBody(const std::string& path) { return *(*server)->fixtures().file(path); }
};

TEST_F(GestMergePage, SidesLightForTheDistinctFragmentsOwned) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  // 1, 2 and 4 owned; all four; five copies of one; none; none; none.
  EXPECT_EQ(lit(), (std::vector<int>{3, 4, 1, 0, 0, 0}));
  // The layer holds one picture for each lit side, so five copies of a single fragment still draw
  // just one.
  EXPECT_EQ(recipes()->boxes()[0]->lightLayer->numChildren(), 3);
  EXPECT_EQ(recipes()->boxes()[2]->lightLayer->numChildren(), 1);
  EXPECT_EQ(sent("06017").size(), 1u);
  EXPECT_EQ(platform::json::stringify(sent("06017")[0]), R"({"mod":6,"act":17})");
}

TEST_F(GestMergePage, FourToARowTwoHundredThirtyApart) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  const auto& boxes = recipes()->boxes();
  ASSERT_EQ(boxes.size(), 6u);
  // Column times 155 and 220 plus row times 230: box 5 is column 1 of row 1, so 155 and 450. Box 3
  // ends the first row at 3 * 155 = 465.
  struct Case {
    std::size_t i;
    double x, y;
  } cases[] = {{0, 0, 220}, {3, 465, 220}, {4, 0, 450}, {5, 155, 450}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_DOUBLE_EQ(boxes[c.i]->x(), c.x);
    EXPECT_DOUBLE_EQ(boxes[c.i]->y(), c.y);
  }
  for (int n = 1; n <= 4; ++n) {
    const auto& k = recipes()->kinds()[static_cast<std::size_t>(n - 1)];
    // Tests the centre of the picture, not its left edge. The four kinds split the 640 width into
    // parts of 160, so the third sits at 2 * 160 + 80 = 400.
    EXPECT_DOUBLE_EQ(k->x() + k->image->width() / 2, (n - 1) * 160.0 + 80);
    EXPECT_DOUBLE_EQ(k->y(), 710);
  }
}

TEST_F(GestMergePage, ARecipeNotCompleteOpensItsFragmentPage) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  tapRecipe(0);
  EXPECT_EQ(recipes()->_enterModName, ModuleName::GEST_PATCH_INFO);
  ASSERT_TRUE(fragments());
  // The recipe travels with the opening, so the fragment page knows its four materials without
  // asking the server.
  EXPECT_EQ(fragments()->gestData()["gest_id"].toText(), "3101");
  EXPECT_EQ(fragments()->gestData()["material_4"].toText(), "31014");
  // A recipe that lacks a side must not ask for a compose.
  EXPECT_TRUE(sent("06018").empty());
}

TEST_F(GestMergePage, AFullRecipeComposesBehindTheBarAndThePushRedraws) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  (*server)->queueSilence("06018");
  // Recipe 1 has all four sides lit. The server stays silent, so the bar is still up when it is
  // checked.
  tapRecipe(1);
  ASSERT_TRUE(waitRequests("06018", 1));
  // The id goes out as a number, though recipes are compared by its text elsewhere.
  EXPECT_EQ(platform::json::stringify(sent("06018")[0]), R"({"mod":6,"act":18,"gest_id":3102})");
  EXPECT_TRUE(barShown());
  EXPECT_EQ(recipes()->_enterModName, "") << "no fragment page for a full recipe";
  const std::string compose = fixtureBody("queued/06018.compose.json");
  // The result comes as a push under the request's own id. It both hides the bar and redraws the
  // grid.
  push("06018", platform::json::parse(compose).value);
  settle();
  EXPECT_FALSE(barShown());
  // Recipe 1 drops from 4 to 0 because its fragments were spent; the other five keep their sides.
  EXPECT_EQ(lit(), (std::vector<int>{3, 0, 1, 0, 0, 0}));
}

TEST_F(GestMergePage, ARefusedComposeHidesTheBarAtItsReply) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  queueCanned("06018", "refused");
  tapRecipe(1);
  EXPECT_TRUE(pumpUntil([&] { return !barShown(); }));
  // A refusal spends nothing, so recipe 1 still has all four sides.
  EXPECT_EQ(lit(), (std::vector<int>{3, 4, 1, 0, 0, 0}));
}

TEST_F(GestMergePage, AComposeWithNoReplyGivesUpAfterFifteenSeconds) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  (*server)->queueSilence("06018");
  tapRecipe(1);
  ASSERT_TRUE(waitRequests("06018", 1));
  // The two waits bracket the limit: still up after 14 seconds, gone after 14 + 2 = 16. No reply
  // ever comes, so it is the timeout alone that takes the bar down.
  seconds(14);
  EXPECT_TRUE(barShown());
  seconds(2);
  EXPECT_FALSE(barShown());
}

TEST_F(GestMergePage, TheKindChosenLastComesBack) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  chooseKind(1);
  EXPECT_EQ(ids(), (std::vector<std::string>{"3201"}));
  EXPECT_TRUE(recipes()->kinds()[1]->_status);
  EXPECT_TRUE(recipes()->kinds()[1]->light());
  EXPECT_FALSE(recipes()->kinds()[0]->light());
  // Going to the log and back destroys the recipes page, so the choice has to be kept outside it.
  tapTab(2);
  tapTab(1);
  ASSERT_TRUE(waitGrid());
  EXPECT_TRUE(recipes()->kinds()[1]->_status) << "defence kind kept for the run";
  EXPECT_FALSE(recipes()->kinds()[0]->_status);
  EXPECT_EQ(ids(), (std::vector<std::string>{"3201"}));
}

TEST_F(GestMergePage, AnEmptyOrMissingKindShowsAnEmptyGrid) {
  openRecipes();
  ASSERT_TRUE(waitGrid());
  chooseKind(2);  // kind 7: absent from the reply
  EXPECT_TRUE(recipes()->boxes().empty());
  chooseKind(3);  // kind 8: an empty list
  EXPECT_TRUE(recipes()->boxes().empty());
  // The first kind's six recipes come back, so showing an empty kind does not lose the rest.
  chooseKind(0);
  EXPECT_EQ(recipes()->boxes().size(), 6u);
}

// Choosing a kind must work while there is nothing to draw. The choice is kept, and the recipes
// that arrive later are drawn for it and not for the first kind.
TEST_F(GestMergePage, AKindChangeBeforeTheRecipesOnlyMovesTheHighlight) {
  (*server)->queueSilence("06017");
  openRecipes();
  ASSERT_TRUE(waitRequests("06017", 1));
  chooseKind(1);
  EXPECT_TRUE(recipes()->boxes().empty());
  EXPECT_TRUE(recipes()->kinds()[1]->light());
  EXPECT_FALSE(recipes()->kinds()[0]->light());
  push("06017", platform::json::parse(fixtureBody("socket/06017.json")).value);
  settle();
  EXPECT_EQ(ids(), (std::vector<std::string>{"3201"}));
}

TEST_F(GestMergePage, RecipeRepliesThatGiveNoGrid) {
  // An error, a list whose entries are numbers, and data that is a text. None may draw a box or
  // stop the page.
  const char* bodies[] = {R"({"err":"系统繁忙"})", R"({"data":{"list":[1,2]}})", R"({"data":"x"})"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    (*server)->queueReply("06017", body);
    ASSERT_TRUE(waitEvent("06017", [&] { openRecipes(); }));
    settle();
    EXPECT_TRUE(recipes()->boxes().empty());
    // Only the first reply counts.
    push("06017", platform::json::parse(fixtureBody("socket/06017.json")).value);
    settle();
    // The second reply is a good one, yet the grid stays empty: a page that has had its reply does
    // not listen for another, even when the first was useless.
    EXPECT_TRUE(recipes()->boxes().empty());
    core::ModuleManager::switchModule(ModuleName::HOME);
    settle();
    (*server)->log().clear();
  }
}

}  // namespace
