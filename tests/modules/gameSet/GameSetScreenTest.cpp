// The settings screen through the display list, driven by touches: its parts and their order,
// the tab bar rebuilding the rows, the row layouts, the account buttons, official entries and
// links, and the module's close and logout.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/gameSet/GameSetFixture.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"

using gameset_test::kRowH;
using gameset_test::kRowW;
using gameset_test::officialRow;
using modules::gameSet::GameSet;
using modules::gameSet::GameSetUI;
using modules::gameSet::SetListBox;
using platform::Value;

namespace {

// Adds nothing to the fixture; it gives the suite its name. A test sets its config table before
// open(), then reaches the rows through touches and reads the display objects back. The screen
// pointer ui is null until open() has run.
class GameSetScreenTest : public gameset_test::GameSetFixture {};

// Compares addresses among the direct children only, so an object nested deeper gives -1, the same
// as one that is absent.
int indexOf(const platform::DisplayObjectContainer& parent, const platform::DisplayObject* child) {
  for (int i = 0; i < parent.numChildren(); ++i)
    if (parent.getChildAt(i).get() == child) return i;
  return -1;
}

}  // namespace

TEST_F(GameSetScreenTest, PartsStackFromResourceBarToTabBarAndMusicTabIsSelected) {
  open();
  const auto& nav = ui->nav();
  ASSERT_TRUE(nav && ui->topPro());
  // Drawn in this order, the tab bar (with the close button) over everything.
  const int bar = indexOf(*ui, ui->topPro().get()), content = indexOf(*ui, ui->content().get()),
            tabs = indexOf(*ui, nav.get());
  EXPECT_EQ(bar, 0);
  // With the bar at 0, this also fails for content that is no direct child, since its index would
  // be -1.
  EXPECT_LT(bar, content);
  EXPECT_EQ(tabs, ui->numChildren() - 1);
  EXPECT_TRUE(ui->getChildAt(1) && ui->getChildAt(2));
  auto page = std::dynamic_pointer_cast<modules::common::CommonBg>(ui->getChildAt(2));
  // The cast gives null when the child at index 2 is of another type, so the test has to stop here
  // before the size is read.
  ASSERT_TRUE(page);
  EXPECT_EQ(page->bgWidth(), 640);
  EXPECT_EQ(page->bgHeight(), 636);
  EXPECT_EQ(nav->y(), 150);
  ASSERT_TRUE(nav->closeMark());

  ASSERT_EQ(nav->buttons().size(), 3u);
  const char* tags[] = {"musicBtn", "passportBtn", "contactBtn"};
  const char* captions[] = {"设 置", "账 号", "官 方"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(nav->buttons()[i]->sname, tags[i]);
    EXPECT_EQ(nav->buttons()[i]->_text->text(), captions[i]);
  }
  auto& am = core::Global::assetManager();
  EXPECT_EQ(ui->chickBtn(), "musicBtn");
  // The selected tab carries navBtn1 and an unselected one navBtn0. The comparison is by texture
  // object, not by picture content.
  EXPECT_EQ(nav->buttons()[0]->_bg->texture(), am.getTexture("navBtn1"));
  EXPECT_EQ(nav->buttons()[1]->_bg->texture(), am.getTexture("navBtn0"));
  EXPECT_EQ(titles(), (std::vector<std::string>{"音乐", "音效", "遇怪即战"}));
  savePng("gameset_music.png");
}

TEST_F(GameSetScreenTest, ResourceBarShowsTheRoleOnceAndIgnoresLaterChanges) {
  open();
  const auto& bar = *ui->topPro();
  EXPECT_EQ(bar.nameText->text(), "少侠");
  EXPECT_EQ(bar.levelText->text(), "12");
  EXPECT_EQ(bar.vouchersText->text(), "7");
  EXPECT_EQ(bar.ybText->text(), "88");
  EXPECT_EQ(bar.moneyText->text(), "1000");
  EXPECT_EQ(bar.vipText->text(), "3");
  // The record is replaced while the bar is on stage. The same text objects are read again below,
  // so an unchanged name and money show that the bar took its values when it was built and doesn't
  // follow the data.
  data::DataManager::setData("role_data", Value::object({{"user_name", "别人"}, {"money", 5}}));
  EXPECT_EQ(bar.nameText->text(), "少侠");
  EXPECT_EQ(bar.moneyText->text(), "1000");
}

TEST_F(GameSetScreenTest, TabTapsRebuildTheRowsFromScratch) {
  data::DataManager::setConfigData("game_set", Value::array({officialRow(1, 1, "官网", "https://example.org", 1)}));
  open();
  // A copy of the list, not a reference to it: it must still name the first rows after the tabs
  // have rebuilt the screen's own list.
  const auto firstSwitches = ui->rows();
  tapTab("passportBtn");
  EXPECT_EQ(ui->chickBtn(), "passportBtn");
  EXPECT_EQ(titles(), (std::vector<std::string>{"服务器", "账号", "反馈"}));
  EXPECT_EQ(ui->rows()[0]->value->text(), "一区");
  // This comes from the passport field of the role record, not from user_name.
  EXPECT_EQ(ui->rows()[1]->value->text(), "hero01");
  EXPECT_EQ(ui->content()->numChildren(), 3);  // the switch rows are gone
  savePng("gameset_account.png");

  tapTab("contactBtn");
  EXPECT_EQ(titles(), std::vector<std::string>{"官网"});
  savePng("gameset_official.png");

  // Back on the switches: new rows, showing the file as it is now.
  writeFile(R"({"music":0,"sound":1,"fight":0})");
  // The file was rewritten while another tab was selected, so this tap builds the rows from the
  // new content: music 0 gives off, sound 1 on, fight 0 off.
  tapTab("musicBtn");
  ASSERT_EQ(ui->rows().size(), 3u);
  EXPECT_NE(ui->rows()[0], firstSwitches[0]);
  EXPECT_FALSE(ui->rows()[0]->_switchBox->_status);
  EXPECT_TRUE(ui->rows()[1]->_switchBox->_status);
  EXPECT_FALSE(ui->rows()[2]->_switchBox->_status);

  // A tap on the selected tab builds nothing.
  const auto now = ui->rows();
  // The previous tapTab already ran 400 ms past the press lock, so this tap isn't lost to the
  // lock. The same row objects must still be listed.
  tapTab("musicBtn");
  EXPECT_EQ(ui->rows(), now);
}

TEST_F(GameSetScreenTest, RowsAreCentredAndLaidOutByKind) {
  open();
  // The stage is 640 wide, so a 560 row starts at (640 - 560) / 2 = 40.
  const double rowX = (640 - kRowW) / 2.0;
  // Switch rows: one under the other, box 130 from the right edge, vertically centred.
  for (std::size_t i = 0; i < ui->rows().size(); ++i) {
    const auto& row = *ui->rows()[i];
    EXPECT_EQ(row.x(), rowX);
    // Switch rows touch each other: their offsets from CONTENT_Y are 0, 120 and 240.
    EXPECT_EQ(row.y(), GameSetUI::CONTENT_Y + i * kRowH);
    EXPECT_EQ(row._switchBox->x(), kRowW - 130);
    // The box texture is 40 high, which gives (120 - 40) / 2 = 40.
    EXPECT_EQ(row._switchBox->y(), (kRowH - 40) / 2.0);
    EXPECT_EQ(row.title->x(), 25);
    EXPECT_EQ(row.title->width(), 180);
    EXPECT_EQ(row.title->textFormat().size, 40);
    // The title's height comes from measured text, so the centring is compared with a small
    // tolerance instead of exactly.
    EXPECT_NEAR(row.title->y(), (kRowH - row.title->height()) / 2, 1e-9);
  }

  tapTab("passportBtn");
  const auto& server = *ui->rows()[0];
  // The server value starts where the title column ends, 25 + 180 = 205, and its 355 of width
  // reach the row's right edge.
  EXPECT_EQ(server.value->x(), 25 + 180);
  EXPECT_EQ(server.value->width(), kRowW - 205);
  EXPECT_EQ(server.value->textFormat().hAlign, platform::text::HAlign::Center);
  const auto& account = *ui->rows()[1];
  // The account value has a placement of its own, from 120 to 320, which leaves the right of the
  // row to the button at x = 460.
  EXPECT_EQ(account.value->x(), 120);
  EXPECT_EQ(account.value->width(), 200);
  EXPECT_EQ(account.value->textFormat().size, 40);
  EXPECT_EQ(account.value->textFormat().hAlign, platform::text::HAlign::Center);
  // Only the account and feedback rows are listed here; the server row's layout is checked through
  // its value alone.
  struct Btn {
    std::size_t row;
    const char* tag;
    const char* caption;
  } buttons[] = {{1, "leave", "注 销"}, {2, "bugBtn", "进 入"}};
  for (const auto& b : buttons) {
    const auto& btn = *ui->rows()[b.row]->_btn;
    EXPECT_EQ(btn.sname, b.tag);
    EXPECT_EQ(btn._text->text(), b.caption);
    EXPECT_EQ(btn.x(), kRowW - 100);
    EXPECT_EQ(btn.y(), kRowH / 2.0);
    EXPECT_EQ(btn._bg->texture(), core::Global::assetManager().getTexture("globalBtn2"));
  }
}

// A row is shown for 1 or "1" and skipped for 0, "0" or null. Of the nine rows, 0, 1, 5, 6, 7 and
// 8 qualify, and the limit of four drops 7 and 8. The limit counts shown rows, not table rows, or
// 5 and 6 would be missing.
TEST_F(GameSetScreenTest, OfficialEntriesListTheFirstFourShownRowsWithTenPointsBetween) {
  Value table = Value::array();
  const Value shows[] = {1, "1", 0, "0", Value(), 1, "1", 1, 1};
  for (int i = 0; i < 9; ++i) table.push(officialRow(i, shows[i], "条目" + std::to_string(i), "文字", 0));
  data::DataManager::setConfigData("game_set", table);
  open();
  tapTab("contactBtn");
  EXPECT_EQ(titles(), (std::vector<std::string>{"条目0", "条目1", "条目5", "条目6"}));
  for (std::size_t i = 0; i < ui->rows().size(); ++i) {
    const auto& row = *ui->rows()[i];
    // The step is 120 + 10, so the rows lie at offsets 0, 130, 260 and 390.
    EXPECT_EQ(row.y(), GameSetUI::CONTENT_Y + i * (kRowH + 10));
    EXPECT_EQ(row.title->width(), kRowW - 25);
    // The title sits 20 above the centred position, and the contents line follows 10 below the
    // title's bottom edge.
    EXPECT_NEAR(row.title->y(), (kRowH - row.title->height()) / 2 - 20, 1e-9);
    EXPECT_EQ(row.value->x(), 45);
    EXPECT_EQ(row.value->width(), kRowW - 45);
    EXPECT_NEAR(row.value->y(), row.title->y() + row.title->height() + 10, 1e-9);
    EXPECT_EQ(row.value->textFormat().size, 20);
  }
}

// No table, an empty one and one with only a hidden row must all end the same way: no rows in the
// list and no children left in the content container.
TEST_F(GameSetScreenTest, OfficialTabStaysEmptyWithoutRowsToShow) {
  const Value tables[] = {Value(), Value::array(), Value::array({officialRow(1, 0, "隐藏", "x", 0)})};
  for (const auto& t : tables) {
    data::DataManager::setConfigData("game_set", t);
    // open() only puts a further screen on the scene layer and overwrites ui, so the screen of the
    // previous round has to be destroyed first.
    if (ui) ui->destroy();
    open();
    tapTab("contactBtn");
    EXPECT_TRUE(ui->rows().empty());
    EXPECT_EQ(ui->content()->numChildren(), 0);
  }
}

// The url field decides whether an entry is a link: 1 and "2" make one, "0" doesn't. The address
// is checked separately on opening, so the script entry looks like a link and takes touches, yet
// opens nothing.
TEST_F(GameSetScreenTest, LinkEntriesAreUnderlinedBlueAndOpenOnlyWebAddresses) {
  data::DataManager::setConfigData(
      "game_set", Value::array({officialRow(1, 1, "官网", "https://example.org/a", 1),
                                officialRow(2, 1, "脚本", "javascript:alert(1)", 1),
                                officialRow(3, 1, "论坛", "http://example.org/b", "2"),
                                officialRow(4, 1, "客服", "QQ 1234", "0")}));
  open();
  tapTab("contactBtn");
  ASSERT_EQ(ui->rows().size(), 4u);
  const bool links[] = {true, true, true, false};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& v = *ui->rows()[i]->value;
    EXPECT_EQ(ui->rows()[i]->isLink(), links[i]) << i;
    EXPECT_EQ(v.textFormat().underline, links[i]) << i;
    EXPECT_EQ(v.textFormat().color, links[i] ? SetListBox::LINK_COLOUR : SetListBox::TITLE_COLOUR) << i;
    EXPECT_EQ(v.touchable(), links[i]) << i;
  }
  // All four values are tapped, including the plain one, which isn't touchable. Only the https and
  // http entries may reach the opener, in tapping order.
  for (const auto& row : ui->rows()) tapOn(*row->value);
  ASSERT_EQ(opener->calls.size(), 2u);
  EXPECT_EQ(opener->calls[0].url, "https://example.org/a");
  EXPECT_EQ(opener->calls[1].url, "http://example.org/b");
  // A link has no once-only rule.
  tapOn(*ui->rows()[0]->value);
  EXPECT_EQ(opener->calls.size(), 3u);
}

// Feedback goes by id alone: 5 and "5" both match, and neither show 0 nor url 0 keeps a row out.
// Each match with a web address opens, in table order, so the last case gives two calls and skips
// id 6.
TEST_F(GameSetScreenTest, FeedbackOpensEveryRowFiveThatIsAWebAddress) {
  struct Case {
    const char* what;
    Value table;
    std::vector<std::string> opened;
  } cases[] = {
      {"no table", Value(), {}},
      {"no row 5", Value::array({officialRow(4, 1, "a", "https://example.org/4", 1)}), {}},
      {"not web", Value::array({officialRow("5", 0, "a", "file:///etc/passwd", 0)}), {}},
      {"two rows 5",
       Value::array({officialRow(5, 0, "a", "https://example.org/x", 0), officialRow(6, 0, "b", "https://no", 0),
                     officialRow("5", 0, "c", "https://example.org/y", 0)}),
       {"https://example.org/x", "https://example.org/y"}},
  };
  for (const auto& c : cases) {
    opener->calls.clear();
    data::DataManager::setConfigData("game_set", c.table);
    // A new screen is needed for each case, because the feedback button acts once per tab build.
    if (ui) ui->destroy();
    open();
    tapTab("passportBtn");
    tapOn(*ui->rows()[2]->_btn->_bg);
    std::vector<std::string> urls;
    for (const auto& call : opener->calls) urls.push_back(call.url);
    EXPECT_EQ(urls, c.opened) << c.what;
  }
}

namespace {

// Here the module manager creates the screen, not open(), so the fixture's ui stays null and
// tapTab has to be given the screen.
class GameSetModuleTest : public gameset_test::GameSetFixture {
 protected:
  void SetUp() override {
    GameSetFixture::SetUp();
    core::ModuleManager::reset();
    testsupport::StubModules::reset();
    // Logout switches to start.Start, so a stub stands ready under that name.
    testsupport::StubModules::registerNames({"start.Start"});
    core::ModuleManager::registerModuleFactory(GameSet::NAME, [] { return core::Module::create<GameSet>(); });
  }
  void TearDown() override {
    // The modules go first and two frames run while the fixture's storage, opener and textures
    // still exist; the base teardown then removes them.
    core::ModuleManager::reset();
    frames(2);
    GameSetFixture::TearDown();
  }
  // The result is null when the manager holds no such module or one of another type, so callers
  // assert on it before use.
  std::shared_ptr<GameSet> module() {
    return std::dynamic_pointer_cast<GameSet>(core::ModuleManager::getModule(GameSet::NAME, false));
  }
};

}  // namespace

TEST_F(GameSetModuleTest, OpensOnTheSceneLayerOnceAndItsCloseButtonSendsBackToHome) {
  core::ModuleManager::switchModule(GameSet::NAME);
  auto m = module();
  ASSERT_TRUE(m && m->view());
  EXPECT_TRUE(m->isShow());
  EXPECT_EQ(m->view()->parent(), layers.sceneLayer.get());
  const auto view = m->view();
  // Showing a module that is already shown must keep its view and must not add a second one to the
  // layer.
  m->show();
  EXPECT_EQ(m->view(), view);
  EXPECT_EQ(layers.sceneLayer->numChildren(), 1);

  testsupport::BusRecorder bus({modules::common::NavButtomGroup::BACK_TO_HOME});
  auto& close = *view->nav()->closeMark();
  const auto b = close.getBounds(nullptr);
  // The press and release are sent separately instead of through tap(), so that the count can be
  // read between them. The message goes out on the press, and the release must not repeat it.
  st().touches().began(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_EQ(bus.count("back_to_home"), 1);  // on touch-down
  st().touches().ended(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_EQ(bus.count("back_to_home"), 1);
}

TEST_F(GameSetModuleTest, LogoutTapLeavesForTheLoginScreenAndTheScreenGoes) {
  core::ModuleManager::switchModule(GameSet::NAME);
  auto m = module();
  ASSERT_TRUE(m && m->view());
  // A weak pointer, so that the test doesn't keep the view alive itself; otherwise the expired()
  // check below could not succeed. The module is held strongly in m, which lets its state be read
  // after it has left.
  const std::weak_ptr<GameSetUI> view = m->view();
  tapTab("passportBtn", view.lock().get());
  auto leave = view.lock()->rows()[1]->_btn;
  ASSERT_EQ(leave->sname, "leave");
  tapOn(*leave->_bg);
  frames(2);
  ASSERT_TRUE(core::ModuleManager::getCurrentModule());
  EXPECT_EQ(core::ModuleManager::getCurrentModule()->Name(), "start.Start");
  EXPECT_EQ(testsupport::StubModules::openedNames(), std::vector<std::string>{"start.Start"});
  EXPECT_FALSE(m->isShow());
  EXPECT_EQ(m->view(), nullptr);
  // Expiry proves more than the null view in the module: no owner is left anywhere, not even
  // through the button still held here.
  EXPECT_TRUE(view.expired());
  EXPECT_EQ(layers.sceneLayer->numChildren(), 0);
}
