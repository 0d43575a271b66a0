// The word question of a word cell on the real floor grid against the stand-in: the scene and its
// picture rule, the answers in the payload's order, one answer at a time with its time-out, the
// result and its notices, refusals and replies of the wrong shape, and what closing does to the cell.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/GlobalImgLoader.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/HeadLoader.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/fuben/EncounterCells.h"
#include "support/fuben/GridHost.h"

using modules::fuben::FubenModel;
using modules::fuben::WordEvent;
using platform::Value;
using testsupport::BusRecorder;
using testsupport::fuben::FloorCells;
namespace enc = testsupport::fuben::encounter;

namespace {

// Tests the question popup of a word cell, from the tap that opens it to the reply that finishes
// the cell. The texts and picture come from the table row added by enc::wordRow, the answers from
// the cell's payload, so loadWord() must run before open(). answer() taps a button and waits for
// the "04048" request; a reply has to be queued before that call. Results are read from the popup,
// the cell's status and, for notices, a recorder on "08005".
class EncounterWordTest : public testsupport::fuben::GridHost {
 protected:
  void SetUp() override {
    GridHost::SetUp();
    if (HasFatalFailure()) return;
    setRole({{"curr_vit", 10}});
    enc::addPopupPlaceholders();
    // The three picture ids are "0", so question 41 shows no picture; tests that want one add a
    // row 42.
    enc::wordRow(41, "0", "0", "0", "侠之大者", "江湖中何为侠？");
  }
  // Entry at 12, the revealed word cell at 7 (index 8) with this payload.
  void loadWord(const Value& payload) {
    load(FloorCells().at(12, 1).at(7, 0, 9, payload, 1));
    cell(7).data.set("isLight", 2);
  }
  // Taps the cell; the popup, or null.
  std::shared_ptr<WordEvent> open() {
    tapCell(7);
    // Null unless the grid holds the popup and the alert layer shows it, so one check by the
    // caller covers both.
    return grid->word() && core::Layer3DManager::getInstance().hasAlertName("gridEventWord") ? grid->word() : nullptr;
  }
  // Answer ids 301 to 303 differ from the button positions 0 to 2, so a request that sent the
  // position would be noticed.
  std::shared_ptr<WordEvent> threeAnswers(int qid = 41) {
    loadWord(enc::wordPayload(qid, {{301, "仗义疏财"}, {302, "为国为民"}, {303, "快意恩仇"}}));
    return open();
  }
  // Answers i and waits until the stand-in heard the n-th answer.
  bool answer(const std::shared_ptr<WordEvent>& w, int i, int n = 1) {
    tapOn(w->answers[static_cast<std::size_t>(i)]);
    // n counts every answer heard in the test. A second attempt must pass 2, or the first request
    // would satisfy the wait at once.
    return heard("04048", n);
  }
  void queueReply(const Value& body) { queue("04048", platform::json::stringify(body)); }
  // A disabled answer is one that no longer takes touches; its button stays in the list.
  bool enabled(const std::shared_ptr<WordEvent>& w, int i) const { return w->answers[static_cast<std::size_t>(i)]->touchable(); }
  int status(int p) const { return record(p)["status"].toInt(); }
  FubenModel& model() const { return FubenModel::getInstance(); }
};

TEST_F(EncounterWordTest, SceneAndAnswersInThePayloadsOrderAndTheAnswerRequest) {
  auto w = threeAnswers();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->titleText->text(), "侠之大者");
  EXPECT_EQ(w->detailText->text(), "江湖中何为侠？");
  ASSERT_EQ(w->answers.size(), 3u);
  EXPECT_EQ(w->answers[0]->_text->text(), "仗义疏财");
  EXPECT_EQ(w->answers[1]->_text->text(), "为国为民");
  EXPECT_EQ(w->answers[2]->_text->text(), "快意恩仇");
  // The popup is centred: 601 wide on a 640 stage leaves 39, so x is 19.5.
  EXPECT_EQ(w->x(), (640 - 601) / 2.0);
  ASSERT_TRUE(answer(w, 1));
  const Value sent = requests("04048").back();
  // The request counts cells from 1, so position 7 goes out as 8.
  EXPECT_EQ(sent["index"].toInt(), 8);
  // The second button sends the id its answer has in the payload, 302.
  EXPECT_EQ(sent["answerID"].toInt(), 302);
  EXPECT_FALSE(sent.has("grid_status"));
}

// The ids stand in order of precedence: portrait, item, image. "0" counts as not set and passes
// the choice on to the next.
struct PictureCase {
  const char* name;
  const char* npc;
  const char* item;
  const char* icon;
  const char* shows;  // "head", "item", "jpeg" or "" for none
};

class EncounterWordPictureTest : public EncounterWordTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(EncounterWordPictureTest, FirstSetIdOfPortraitItemAndImageWins) {
  const auto& c = GetParam();
  enc::wordRow(42, c.npc, c.item, c.icon);
  auto w = threeAnswers(42);
  ASSERT_TRUE(w);
  const std::string shows = c.shows;
  if (shows.empty()) {
    EXPECT_FALSE(w->picture) << "nothing shown and nothing loaded";
    return;
  }
  ASSERT_TRUE(w->picture);
  if (shows == "head") {
    // The class of the picture tells which kind was chosen, and its path tells that the id of that
    // kind was used.
    auto head = std::dynamic_pointer_cast<modules::fuben::HeadLoader>(w->picture);
    ASSERT_TRUE(head);
    EXPECT_NE(head->sourcePath().find("headImg/5.atf"), std::string::npos) << head->sourcePath();
  } else if (shows == "item") {
    auto icon = std::dynamic_pointer_cast<core::GlobalImgLoader>(w->picture);
    ASSERT_TRUE(icon);
    EXPECT_NE(icon->sourcePath().find("item/item2001.atf"), std::string::npos) << icon->sourcePath();
  } else {
    auto jpeg = std::dynamic_pointer_cast<platform::ui::ImageLoader>(w->picture);
    ASSERT_TRUE(jpeg);
    EXPECT_NE(jpeg->sourcePath().find("Images/wordEvent/7.jpg"), std::string::npos) << jpeg->sourcePath();
  }
}

// The last two ids are set but are not plain file names, "../x" and "a/b", so they must give no
// picture and no load.
INSTANTIATE_TEST_SUITE_P(EncounterWordPictures, EncounterWordPictureTest,
                         ::testing::Values(PictureCase{"portrait_over_item", "5", "2001", "7", "head"},
                                           PictureCase{"item_over_image", "0", "2001", "7", "item"},
                                           PictureCase{"image_alone", "0", "0", "7", "jpeg"},
                                           PictureCase{"all_zero", "0", "0", "0", ""},
                                           PictureCase{"image_climbing_out", "0", "0", "../x", ""},
                                           PictureCase{"portrait_not_a_segment", "a/b", "0", "0", ""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EncounterWordTest, PortraitKeptByTheDungeonShowsAtOnce) {
  // The name is "heroImg" followed by the portrait id, 5. The texture has to be there before the
  // popup opens, as that is when the picture is chosen.
  modules::fuben::Fuben::assetManager().addTexture("heroImg5", testsupport::solidTexture(92, 104, 0x907050));
  enc::wordRow(42, "5", "0", "0");
  auto w = threeAnswers(42);
  ASSERT_TRUE(w && w->picture);
  EXPECT_EQ(w->picture->name(), "heroImg5");
  // A picture that is not an image loader has nothing to fetch, which is why it shows at once.
  EXPECT_FALSE(std::dynamic_pointer_cast<platform::ui::ImageLoader>(w->picture));
}

TEST_F(EncounterWordTest, TwoNoticesFollowTheResultAndGoOutOnceAsNotices) {
  auto w = threeAnswers();
  ASSERT_TRUE(w);
  // The recorder must exist before the answer goes out, or the notices could pass unseen.
  BusRecorder rec({"08005"});
  queueReply(enc::wordReply("你答对了", {"获得银两100", "获得经验50"}));
  ASSERT_TRUE(answer(w, 0));
  ASSERT_TRUE(until([&] { return status(7) == 2; }));
  // The result text comes first and each notice follows it after a full-width comma.
  EXPECT_EQ(w->resultText->text(), "你答对了，获得银两100，获得经验50");
  // Both notices travel in one dispatch: the event count is 1 and its list holds 2.
  ASSERT_EQ(rec.count("08005"), 1);
  EXPECT_EQ(rec.events[0].second.size(), 2u);
  EXPECT_EQ(rec.events[0].second[1]["words"].toText(), "获得经验50");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(enabled(w, i)) << i;
    // Switching touch off changes nothing the player can see, so the label must turn grey as well.
    EXPECT_EQ(w->answers[static_cast<std::size_t>(i)]->_text->format().color, 0x808080u) << i;
  }
  // Closing now clears the cell.
  tapOn(w->closeBtn);
  EXPECT_FALSE(grid->word());
  EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("gridEventWord"));
  EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 2);
  // With the question answered the drop goes on closing; an unanswered question keeps it.
  EXPECT_FALSE(cell(7).drop());
}

TEST_F(EncounterWordTest, ReplyWithoutNoticesShowsTheResultAloneAndDispatchesNone) {
  auto w = threeAnswers();
  ASSERT_TRUE(w);
  BusRecorder rec({"08005"});
  queueReply(enc::wordReply("你答错了", {}, false));
  ASSERT_TRUE(answer(w, 2));
  // A wrong answer finishes the cell just as a right one does.
  ASSERT_TRUE(until([&] { return status(7) == 2; }));
  // Without notices no comma may trail behind the result.
  EXPECT_EQ(w->resultText->text(), "你答错了");
  EXPECT_EQ(rec.count("08005"), 0);
}

TEST_F(EncounterWordTest, SecondTapWhilePendingSendsNothingAndTheTimeOutFreesTheAnswers) {
  auto w = threeAnswers();
  ASSERT_TRUE(w);
  (*server)->queueSilence("04048");
  ASSERT_TRUE(answer(w, 0));
  EXPECT_TRUE(w->pending());
  frame(500);
  tapOn(w->answers[1]);
  frame(100);
  // The second tap went to another button, so the wait covers all answers and not just the one
  // tapped.
  EXPECT_EQ(requests("04048").size(), 1u);
  // The steps so far add up to 500 + 100 + 12000 = 12600 ms, still short of the 13 s limit.
  frame(12000);
  EXPECT_TRUE(w->pending());
  // This step brings the total to 13100 ms, just past the limit, and the answers are free again.
  frame(500);
  EXPECT_FALSE(w->pending()) << "13 s without a reply";
  queueReply(enc::wordReply("你答对了"));
  ASSERT_TRUE(answer(w, 1, 2));
  ASSERT_TRUE(until([&] { return status(7) == 2; }));
}

TEST_F(EncounterWordTest, ClosingUnansweredDropsTheLateReplyAndLeavesTheCellForALaterVisit) {
  auto w = threeAnswers();
  ASSERT_TRUE(w);
  BusRecorder rec({"08005"});
  (*server)->queueSilence("04048");
  ASSERT_TRUE(answer(w, 0));
  tapOn(w->closeBtn);
  EXPECT_FALSE(grid->word());
  // The reply comes late, after the popup went.
  push("04048", enc::wordReply("你答对了", {"获得银两100"}));
  // Gives the pushed reply time to be delivered; without it the checks below would hold simply
  // because nothing had arrived yet.
  frames(5);
  EXPECT_EQ(rec.count("08005"), 0);
  // The reply belonged to a popup that is gone, so the cell keeps status 1 and its drop and can be
  // tapped again.
  EXPECT_EQ(status(7), 1);
  EXPECT_TRUE(cell(7).drop());
  auto again = open();
  ASSERT_TRUE(again);
  // The old popup is still held by w, so its address cannot be reused and the comparison is sound.
  EXPECT_NE(again, w) << "each opening makes a new popup";
  EXPECT_TRUE(enabled(again, 0));
}

// The bodies are raw JSON text, sent as they stand, because the shapes under test are not ones the
// reply helper builds.
struct RefusalCase {
  const char* name;
  const char* body;
};

class EncounterWordRefusalTest : public EncounterWordTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EncounterWordRefusalTest, RefusedOrMisshapenReplyLeavesTheAnswersEnabled) {
  auto w = threeAnswers();
  ASSERT_TRUE(w);
  queue("04048", GetParam().body);
  ASSERT_TRUE(answer(w, 0));
  ASSERT_TRUE(until([&] { return !w->pending(); }));
  // A few more frames, so that a late change to the buttons or the text would still be caught.
  frames(5);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(enabled(w, i)) << i;
  EXPECT_EQ(w->resultText->text(), "");
  EXPECT_EQ(status(7), 1);
  queueReply(enc::wordReply("你答对了"));
  ASSERT_TRUE(answer(w, 2, 2)) << "the player may answer again";
}

// One case carries an error in place of data, the other has data that is a text instead of an
// object; both must end the same way.
INSTANTIATE_TEST_SUITE_P(EncounterWordRefusals, EncounterWordRefusalTest,
                         ::testing::Values(RefusalCase{"err", R"({"err":"answer_error"})"},
                                           RefusalCase{"text_data", R"({"data":"答案"})"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EncounterWordTest, QuestionWithoutARowShowsTheAnswersWithNoTitleOrPicture) {
  // No row 999 was added, so title and picture have no source, while the answers still come from
  // the payload.
  auto w = threeAnswers(999);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->titleText->text(), "");
  EXPECT_EQ(w->detailText->text(), "");
  EXPECT_FALSE(w->picture);
  EXPECT_EQ(w->answers[0]->_text->text(), "仗义疏财");
  EXPECT_TRUE(enabled(w, 0));
}

TEST_F(EncounterWordTest, TwoAnswersLeaveTheThirdButtonDisabled) {
  loadWord(enc::wordPayload(41, {{301, "仗义疏财"}, {302, "为国为民"}}));
  auto w = open();
  ASSERT_TRUE(w);
  EXPECT_TRUE(enabled(w, 1));
  // There are three buttons whatever the payload holds; one without an answer stays in place with
  // an empty label and takes no touch.
  EXPECT_FALSE(enabled(w, 2));
  EXPECT_EQ(w->answers[2]->_text->text(), "");
}

TEST_F(EncounterWordTest, AtlasThatCannotBeLoadedStillOpensTheQuestionAndTakesTheBarDown) {
  // With this texture gone the popup has to load its atlas first, and that load cannot succeed
  // here.
  modules::fuben::Fuben::assetManager().removeTexture("wordNameBg");
  // The returned pointer is ignored, since the popup need not be on the alert layer yet while it
  // loads; the grid already holds it.
  threeAnswers();
  ASSERT_TRUE(grid->word());
  auto w = grid->word();
  // The contents are read only after built() turns true, because the popup exists before its parts
  // do.
  ASSERT_TRUE(until([&] { return w->built(); }));
  EXPECT_FALSE(w->loading());
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  // The bar may never have been created, so both a missing and a hidden bar pass.
  EXPECT_FALSE(bar && bar->isShow());
  EXPECT_EQ(w->answers[0]->_text->text(), "仗义疏财");
}

}  // namespace
