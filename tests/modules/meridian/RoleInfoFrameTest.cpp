// The role information frame: pictures first, then the start page and the tabs; tab changes,
// the close mark, role pushes, leaving early and the places the meridian lesson points at.
#include <gtest/gtest.h>

#include "MeridianFixture.h"
#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/home/StubModules.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// Opens the role information frame with a recording fetcher in place, so each test decides when
// the six background pictures arrive. open switches to the frame and arrive answers its picture
// loads up to a wanted total. With the sixth picture the frame builds its tabs and chooses a start
// page from curr_ll and next_ll. The tests then follow the pages through ModuleManager and through
// the names StubModules recorded, and count the pictures in the shared asset manager.
std::string picture(int i) { return core::Config::RES_PATH + "bgImg/bodilyBg" + std::to_string(i) + ".jpg"; }

class MeridianFrameTest : public testsupport::MeridianTest {
 protected:
  void SetUp() override {
    // The recorder goes in after the base set-up and before open, so the frame's picture loads
    // land in it.
    MeridianTest::SetUp();
    fetcher = testsupport::RecordingFetcher::install();
  }
  void TearDown() override {
    // The base tears down while the recorder is still installed; only then is it taken out, so
    // that it does not serve the next test.
    MeridianTest::TearDown();
    platform::assets::Fetcher::install(nullptr);
  }
  // Two frames run before the view is read. The result is null when the module is absent or is of
  // another type.
  std::shared_ptr<modules::roleInfo::RoleInfoUI> open() {
    ModuleManager::switchModule(ModuleName::ROLE_INFO);
    frame();
    frame();
    auto m = std::dynamic_pointer_cast<modules::roleInfo::RoleInfo>(ModuleManager::getModule(ModuleName::ROLE_INFO, false));
    return m ? m->view() : nullptr;
  }
  // Answers the open picture loads, the latest first, until `count` have arrived in all.
  void arrive(int count) {
    // A picture that is not open may be answered or not yet asked for, so the flag decides. count
    // is a total: after arrive(5), arrive(6) finds five done and answers one more.
    int done = 0;
    for (int i = 1; i <= 6; ++i)
      if (!fetcher->isOpen(picture(i)) && answered[i]) ++done;
    while (done < count) {
      bool any = false;
      for (int i = 6; i >= 1 && done < count; --i) {
        if (!fetcher->isOpen(picture(i))) continue;
        ASSERT_TRUE(fetcher->succeed(picture(i), testsupport::makePng(16, 16, 0x336699ffu)));
        answered[i] = true;
        ++done;
        any = true;
        frame();
      }
      // The extra frame lets the screen ask for further pictures before the next pass.
      frame();
      // A pass that found nothing to answer ends the loop, which would otherwise spin when fewer
      // than count pictures are requested.
      if (!any) break;
    }
  }
  // The recording modules are found by the names they noted; a real module such as BODILY has to
  // be present in ModuleManager and showing.
  bool entered(const std::string& name) {
    for (const auto& o : testsupport::StubModules::openedNames())
      if (o == name) return true;
    auto m = ModuleManager::getModule(name, false);
    return m && m->isShow();
  }
  static int bodilyTextures() {
    return static_cast<int>(core::Global::assetManager().getTextureNames("bodilyBg").size());
  }

  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
  // Indexed by picture number from 1 to 6, so place 0 stays unused.
  bool answered[7] = {};
};

TEST_F(MeridianFrameTest, ChoosesTheStartPageOnlyAfterTheSixthPicture) {
  struct Case {
    const char* curr;
    const char* next;
    const char* page;
    const char* tab;
  };
  // Equal points are enough for the meridian page; one point short leads to the information sheet.
  const Case cases[] = {{"120", "120", ModuleName::BODILY, "bodilyBtn"}, {"119", "120", ModuleName::INFO_LIST, "infoListBtn"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.curr);
    storeRole([&](Value& r) {
      r.set("curr_ll", c.curr);
      r.set("next_ll", c.next);
    });
    auto ui = open();
    ASSERT_TRUE(ui);
    arrive(5);
    EXPECT_EQ(ui->arrived().size(), 5u);
    EXPECT_FALSE(ui->nav()) << "no tabs before the sixth picture";
    EXPECT_TRUE(ui->enterModName().empty());
    arrive(6);
    ASSERT_TRUE(ui->nav());
    EXPECT_EQ(ui->enterModName(), c.page);
    EXPECT_TRUE(entered(c.page));
    ASSERT_TRUE(ui->nav()->chickBtn);
    EXPECT_EQ(ui->nav()->chickBtn->sname, c.tab);
    EXPECT_EQ(bodilyTextures(), 6);
    ModuleManager::getModule(ModuleName::ROLE_INFO, false)->destroy();
    frame();
    EXPECT_EQ(bodilyTextures(), 0) << "destroy removes the pictures";
    EXPECT_FALSE(ModuleManager::getModule(c.page, false)) << "the page closes with the frame";
    // arrive counts closed pictures with this flag as done, so flags left from the first round
    // would spoil the totals of the second.
    for (auto& a : answered) a = false;
    ModuleManager::switchModule(ModuleName::HOME);
    frames(2);
    // Reset comes last, after home has opened, so that names from this round cannot make entered
    // true in the next.
    testsupport::StubModules::reset();
  }
}

TEST_F(MeridianFrameTest, TabsReplaceThePageAndTheSelectedTabDoesNothing) {
  storeRole([](Value& r) { r.set("curr_ll", "119"); });
  auto ui = open();
  arrive(6);
  ASSERT_TRUE(ui->nav());
  const auto info = ui->nav()->buttons()[0];
  const auto meridians = ui->nav()->buttons()[1];
  tapOn(info);
  frame(400);
  EXPECT_EQ(ui->enterModName(), ModuleName::INFO_LIST);
  // The one recorded opening is the sheet's own as start page; a second entry would mean the tap
  // had opened it again.
  EXPECT_EQ(testsupport::StubModules::openedNames().size(), 1u) << "the selected tab does not react";
  tapOn(meridians);
  frame(400);
  EXPECT_EQ(ui->enterModName(), ModuleName::BODILY);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::INFO_LIST, false)) << "the sheet is destroyed";
  auto page = bodily();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->stage());
  tapOn(info);
  frame(400);
  EXPECT_EQ(ui->enterModName(), ModuleName::INFO_LIST);
  // Going back destroys the meridian page as well, so at most one of the two pages exists at a
  // time.
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BODILY, false));
  EXPECT_TRUE(entered(ModuleName::INFO_LIST));
}

TEST_F(MeridianFrameTest, CloseMarkLeadsHomeAndARolePushOnlyRefillsTheBar) {
  auto ui = open();
  arrive(6);
  ASSERT_TRUE(ui->nav());
  ASSERT_EQ(ui->enterModName(), ModuleName::BODILY);
  pushRole([](Value& r) {
    // With 0 points a newly opened frame would choose the information sheet, so staying on the
    // meridian page shows that the choice is made once.
    r.set("curr_ll", "0");
    r.set("yb", "777");
  });
  frame();
  EXPECT_EQ(ui->topPro()->ybText->text(), "777");
  EXPECT_EQ(ui->enterModName(), ModuleName::BODILY) << "the start page is not chosen again";
  EXPECT_EQ(ui->nav()->chickBtn->sname, "bodilyBtn");
  tapOn(ui->nav()->closeMark());
  frame(400);
  frames(3);
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::HOME);
}

TEST_F(MeridianFrameTest, LeavingBeforeTheSixthPictureLeavesNothingBehind) {
  auto ui = open();
  arrive(3);
  ASSERT_EQ(bodilyTextures(), 3);
  std::weak_ptr<modules::roleInfo::RoleInfoUI> gone = ui;
  // Three pictures are in and the others still outstanding when the frame goes.
  ModuleManager::getModule(ModuleName::ROLE_INFO, false)->destroy();
  EXPECT_EQ(bodilyTextures(), 0);
  // The rest arrive after the frame has gone.
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i <= 6; ++i) {
      // The rounds repeat with frames between them, so a load that starts only after an earlier
      // answer is answered too.
      if (fetcher->isOpen(picture(i))) fetcher->succeed(picture(i), testsupport::makePng(16, 16, 0x336699ffu));
    }
    frames(2);
  }
  EXPECT_EQ(bodilyTextures(), 0) << "late pictures stay out of the shared manager";
  EXPECT_TRUE(testsupport::StubModules::openedNames().empty());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::BODILY, false));
  if (auto kept = gone.lock()) {
    EXPECT_FALSE(kept->nav()) << "no tab bar";
  }
}

TEST_F(MeridianFrameTest, TheLessonsPatchesMeetOnlyTheInformationTabAndTheCloseMark) {
  auto ui = open();
  arrive(6);
  ASSERT_TRUE(ui->nav());
  // The close patch ends at 565 + 75 = 640, the right edge of the stage; both patches cover y from
  // 121 to 181.
  const platform::Rectangle tabPatch{0, 121, 143, 60}, closePatch{565, 121, 75, 60};
  testsupport::expectInside(ui->nav()->buttons()[0], tabPatch);
  testsupport::expectInside(ui->nav()->closeMark(), closePatch);
  // Nothing else the player can touch meets either patch.
  std::vector<platform::DisplayObjectPtr> controls = {ui->nav()->buttons()[1]};
  for (int i = 0; i < ui->numChildren(); ++i)
    if (ui->getChildAt(i) != ui->nav() && ui->getChildAt(i)->touchable()) controls.push_back(ui->getChildAt(i));
  for (const auto& c : controls) {
    const auto b = testsupport::stageBounds(*c);
    // An object without area cannot be touched, so it cannot meet a patch.
    if (b.width <= 0 || b.height <= 0) continue;
    for (const auto& patch : {tabPatch, closePatch}) {
      // The comparisons are strict, so shared edges do not count: a control that starts at y 181
      // stays clear of a patch ending there.
      const bool meets = b.x < patch.x + patch.width && patch.x < b.x + b.width && b.y < patch.y + patch.height &&
                         patch.y < b.y + b.height;
      EXPECT_FALSE(meets) << c->name() << " meets a patch";
    }
  }
}

}  // namespace
