// The disciple pages on the generated resource pack against the stand-in in scenario "sect", by
// taps, for a role already in camp 1: a wanderer's and a disciple's study, then a master's
// teaching, interaction and graduation pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/drop/Drop.h"
#include "modules/home/Home.h"
#include "modules/side/Side.h"
#include "modules/sideJoin/SideJoin.h"
#include "modules/start/Start.h"
#include "modules/student/Student.h"
#include "modules/studentLearn/StudentLearn.h"
#include "modules/studentOut/StudentOut.h"
#include "modules/studentStatus/StudentStatus.h"
#include "modules/studentTalk/StudentTalk.h"
#include "modules/studentTeach/StudentTeach.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "platform/value/Json.h"
#include "support/data/ScenarioStore.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// Drives one client through the disciple pages. The view helpers give null until a module and its
// view exist, so a test can poll them inside reach(); page() describes what a screen must show and
// step() checks that description against the rendered stage. newIdentity() changes the role's
// standing between the pages, which changes the tabs on offer.
class StudyOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  StudyOnThePack() : ClientOnThePackTest("sect") {}
  // The reply has to be queued before the client logs in and asks for its role; it then takes the
  // place of the scenario's own.
  void beforeStart() override {
    // A role already in camp 1.
    standin_->server().queueReply("02006", campRole());
    // The sect's other pages are later features: stand-ins that show at once.
    testsupport::StubModules::registerNames({ModuleName::SIDE_INFO, ModuleName::SIDE_LEARN, ModuleName::SIDE_SWAP});
  }

  // The step is taken by value, so the managers added here stay out of the caller's copy. They are
  // the ones the expected textures may come from, the shared one included.
  bool step(testsupport::ScreenStep s) {
    s.managers.push_back(&modules::side::Side::assetManager());
    s.managers.push_back(&modules::sideJoin::SideJoin::assetManager());
    s.managers.push_back(&modules::student::Student::assetManager());
    s.managers.push_back(&core::Global::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }
  // The cast gives null both for a missing module and for one of another type, so callers need
  // only a single test.
  std::shared_ptr<modules::side::SideUI> sideUI() {
    auto m = std::dynamic_pointer_cast<modules::side::Side>(ModuleManager::getModule(ModuleName::SIDE, false));
    return m ? m->_sideUI : nullptr;
  }
  std::shared_ptr<modules::sideJoin::SideJoinUI> joinUI() {
    auto m = std::dynamic_pointer_cast<modules::sideJoin::SideJoin>(ModuleManager::getModule(ModuleName::SIDE_JOIN, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::student::StudentUI> studentUI() {
    auto m = std::dynamic_pointer_cast<modules::student::Student>(ModuleManager::getModule(ModuleName::STUDENT, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::studentStatus::StudentStatusUI> statusUI() {
    auto m = std::dynamic_pointer_cast<modules::studentStatus::StudentStatus>(
        ModuleManager::getModule(ModuleName::STUDENT_STATUS, false));
    return m ? m->view() : nullptr;
  }

  static std::string campRole();
  template <class M>
  static auto viewOf(const char* name) -> std::decay_t<decltype(std::declval<M&>().view())> {
    // The return type is spelled out in the signature because a plain auto could not be deduced
    // from both nullptr and the view.
    auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
    if (!m) return nullptr;
    return m->view();
  }
  // The host's tab of that picture name, once its strip shows it.
  platform::DisplayObjectPtr tab(const std::string& id) {
    auto ui = studentUI();
    if (!ui || !ui->strip()) return nullptr;
    // Whole names are compared, so tab("1") finds "tab1" and never "tab10".
    for (const auto& b : ui->strip()->buttons())
      if (b->name() == "tab" + id) return b;
    return nullptr;
  }
  // A new identity from the stand-in, asked as a finished bond asks it.
  void newIdentity(const std::string& body, std::size_t tabs) {
    // The reply is queued before the message goes out, so it is already there when the refresh
    // asks for it. The wait then looks at the number of tabs: the calls expect 5 and then 6, so a
    // strip left from the identity before cannot satisfy it.
    standin_->server().queueReply("06070", body);
    core::MessageManager::dispatch(events::ModuleMsgEvent::STUDENT_NEED_REFRESH);
    ASSERT_TRUE(reach([&] {
      return studentUI() && studentUI()->strip() && studentUI()->strip()->buttons().size() == tabs && statusUI();
    }));
    frame(200);
  }
  testsupport::ScreenStep page(const char* name, std::vector<std::string> textures, std::vector<std::string> texts,
                               const char* png, std::vector<std::string> controls = {},
                               std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.controls = std::move(controls);
    s.uses = std::move(uses);
    // The module stays SIDE for each of these pages, because they open inside the sect building;
    // the host STUDENT and the page itself must both be shown in it.
    s.module = ModuleName::SIDE;
    s.shown = {ModuleName::STUDENT, name};
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.png = png;
    return s;
  }
};

std::string StudyOnThePack::campRole() {
  // Only the faction is changed in the scenario's own reply, so the rest of the role still agrees
  // with the other replies.
  platform::Value role = testsupport::scenarioReply("sect", "02006");
  role["data"].set("faction", "1");
  return platform::json::stringify(role);
}

}  // namespace

TEST_F(StudyOnThePack, StudyTeachingInteractionAndGraduationByTaps) {
  using modules::common::ButtomItem;
  loginByTaps();
  // Proves that the queued role, and not the scenario's, reached the client's data.
  EXPECT_EQ(data::DataManager::getData("role_data")["faction"].toInt(), 1);

  // The sect building opens on the tab bar; its disciples tab on the wanderer's strip.
  tapAt(370, 265);
  ASSERT_TRUE(reach([&] { return sideUI() && sideUI()->nav() && shown(ModuleName::SIDE_INFO); })) << current();
  // Index 1 is the second button, as the list counts from 0.
  tap(sideUI()->nav()->buttons()[1]);
  ASSERT_TRUE(reach([&] { return statusUI() && tab("4"); }));
  frame(200);

  // 1. A wanderer's study.
  tap(tab("4"));
  using LearnUI = modules::studentLearn::StudentLearn;
  // Waiting for the button matters as much as for the view: the step below dereferences both
  // without a test of its own.
  ASSERT_TRUE(reach([&] {
    auto v = viewOf<LearnUI>(ModuleName::STUDENT_LEARN);
    return v && v->button && shown(ModuleName::STUDENT_LEARN);
  }));
  frame(200);
  // The same word is expected twice, once plain and once as the button spaces it, so the caption
  // goes through the button's own helper.
  EXPECT_TRUE(step(page(ModuleName::STUDENT_LEARN, {"nameBg1", "heroBoxBg"},
                        {"自学", ButtomItem::spacedCaption("自学")}, "study_wanderer.png",
                        {"tab1", "tab2", "tab3", "tab4"}, {viewOf<LearnUI>(ModuleName::STUDENT_LEARN)->button})));

  // 2. A disciple's study under his master.
  newIdentity(R"({"data":{"user_status":2,"list":[{"user_id":"9","role":"101","level":"30","user_name":"老周",)"
              R"("quality":"3","faction":"1","need_time":3600}]}})",
              5);
  tap(tab("10"));
  // This is the same module as in part 1, so its being shown proves little; the heading tells the
  // disciple's page from the wanderer's.
  ASSERT_TRUE(reach([&] {
    auto v = viewOf<LearnUI>(ModuleName::STUDENT_LEARN);
    return v && v->button && v->heading->text() == "我的师傅" && shown(ModuleName::STUDENT_LEARN);
  }));
  frame(200);
  EXPECT_TRUE(step(page(ModuleName::STUDENT_LEARN, {"nameBg1", "heroBoxBg"},
                        {"我的师傅", ButtomItem::spacedCaption("学艺")}, "study_disciple.png",
                        {"tab1", "tab7", "tab10", "tab6", "tab5"}, {viewOf<LearnUI>(ModuleName::STUDENT_LEARN)->button})));

  // 3. A master's teaching page: the first row's estimate after two seconds.
  newIdentity(R"({"data":{"user_status":3,"list":[{"role":"101","need_time":600}]}})", 6);
  tap(tab("9"));
  using TeachUI = modules::studentTeach::StudentTeach;
  // Two rows are expected although the reply lists a single disciple.
  ASSERT_TRUE(reach([&] {
    auto v = viewOf<TeachUI>(ModuleName::STUDENT_TEACH);
    return v && v->rows.size() == 2 && shown(ModuleName::STUDENT_TEACH);
  }));
  // Time passes in two frames of one second each, not one of two, before the estimate is read.
  frame(1000);
  frame(1000);
  EXPECT_EQ(viewOf<TeachUI>(ModuleName::STUDENT_TEACH)->expTexts[0]->text(), "102");
  EXPECT_TRUE(step(page(ModuleName::STUDENT_TEACH, {"choseBoxBg", "globalBtn2"},
                        {"经验", "102", ButtomItem::spacedCaption("加速")}, "study_teach.png",
                        {"tab1", "tab2", "tab3", "tab7", "tab9", "tab8"})));

  // 4. The interaction page of a master.
  tap(tab("7"));
  using TalkUI = modules::studentTalk::StudentTalk;
  // The rows are awaited as well as the view, so the picture is not taken of an empty page.
  ASSERT_TRUE(reach([&] {
    auto v = viewOf<TalkUI>(ModuleName::STUDENT_TALK);
    return v && !v->rows.empty() && shown(ModuleName::STUDENT_TALK);
  }));
  frame(200);
  EXPECT_TRUE(step(page(ModuleName::STUDENT_TALK, {"choseBoxBg"}, {ButtomItem::spacedCaption("授业")},
                        "study_talk.png", {"tab8"})));

  // 5. The graduation page.
  tap(tab("8"));
  using OutUI = modules::studentOut::StudentOut;
  ASSERT_TRUE(reach([&] {
    auto v = viewOf<OutUI>(ModuleName::STUDENT_OUT);
    return v && !v->rows.empty() && shown(ModuleName::STUDENT_OUT);
  }));
  frame(200);
  // Here tab8 is the open page, so the neighbours tab1 and tab9 are the controls checked for being
  // within reach.
  EXPECT_TRUE(step(page(ModuleName::STUDENT_OUT, {"choseBoxBg"}, {ButtomItem::spacedCaption("出师")},
                        "study_out.png", {"tab1", "tab9"})));
}
