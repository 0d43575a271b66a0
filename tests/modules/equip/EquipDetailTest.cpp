// The equipment detail in scenario "equip_panels": the suit box, wash and gem lines and counts,
// the buttons of each mode, the way on to the equipment host and the gem workshop from outside
// and from inside the host, and the refusals.
#include <gtest/gtest.h>

#include "EquipPanelsFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/equipInfo/ui/GemProArea.h"
#include "modules/equipInfo/ui/SuitEquipArea.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"

using core::ModuleManager;
using core::ModuleName;
using modules::equipInfo::GemProArea;
using modules::equipInfo::SuitEquipArea;
using platform::Value;

namespace {

// Opens the detail directly with chosen arguments, or through the host where the way back matters,
// and reads its parts as plain lists of texts and button names.
class EquipDetail : public testsupport::EquipPanelsTest {
 protected:
  // A hero of 0 passes null as the hero data, as for a piece opened from the bag.
  void openOwn(int bagId, int hero = 9001) { openDetail(detailArgs(bagRow(bagId), hero ? heroRow(hero) : Value::null())); }
  std::vector<std::string> buttonTags() const {
    std::vector<std::string> out;
    for (const auto& b : detail()->_buttons) out.push_back(b->sname);
    return out;
  }
  static std::vector<std::string> lineTexts(const std::vector<std::shared_ptr<platform::TextField>>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l->text());
    return out;
  }
  // Changes the stored role in place, so no write back is needed. Call it before the gem button is
  // tapped, which refuses while ui_scene lacks the workshop.
  void storeRoleWithGems() {
    Value role = data::DataManager::getData("role_data");
    role.set("ui_scene", "1,2,3,4,5,6,7,8");
  }
  // Does nothing but run a frame when the detail is already gone, so it can follow any case.
  void close() {
    if (auto m = ModuleManager::getModule(ModuleName::EQUIP_INFO, false)) m->destroy();
    frame();
  }
};

TEST_F(EquipDetail, SuitBoxByRowAndWornCount) {
  struct Case {
    const char* what;
    int bag;
    bool suit;
    bool four;
    // Both colours are compared only when the matching text exists; a 0 is a filler for a missing
    // line.
    std::uint32_t two, fourColour;
  } cases[] = {
      {"four-piece suit, three worn", 8001, true, true, SuitEquipArea::LIT, SuitEquipArea::DARK},
      {"four-piece suit, four worn", 8023, true, true, SuitEquipArea::LIT, SuitEquipArea::LIT},
      {"two-piece suit, one worn", 8010, true, false, SuitEquipArea::DARK, 0},
      {"no suit", 8002, false, false, 0, 0},
      {"a suit without a row", 8003, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openOwn(c.bag);
    ASSERT_TRUE(detail());
    auto& suit = *detail()->_suitArea;
    EXPECT_EQ(shows(suit, "无套装"), !c.suit);
    // Two worn pieces light the first effect and four the second, so three worn leave the second
    // dark. A suit without a four-piece effect has no second line at all.
    EXPECT_EQ(shows(suit, "2件效果"), c.suit);
    EXPECT_EQ(shows(suit, "4件效果"), c.four);
    EXPECT_EQ(static_cast<bool>(suit._twoText), c.suit);
    EXPECT_EQ(static_cast<bool>(suit._fourText), c.four);
    if (c.suit) { EXPECT_EQ(suit._twoText->format().color, c.two); }
    if (c.four) { EXPECT_EQ(suit._fourText->format().color, c.fourColour); }
    close();
  }
  openOwn(8001);
  EXPECT_EQ(detail()->_suitArea->_twoText->text(), "攻击+5% 气血+120 ");
  EXPECT_EQ(detail()->_suitArea->_fourText->text(), "身法+7% 防御+29% ");
  EXPECT_TRUE(shows(*detail()->_suitArea, "3/4"));
}

TEST_F(EquipDetail, BonusAndGemValueTexts) {
  // Products such as 0.29 * 100 land just below the whole number, so a plain cut would give 28.
  // Whole percentages show no decimals, 5.25 keeps them, and each entry ends in a space. Empty
  // input gives empty text.
  struct Bonus {
    const char* in;
    const char* out;
  } bonuses[] = {{"3:0.05", "攻击+5% "}, {"3:0.07", "攻击+7% "}, {"3:0.29", "攻击+29% "},
                 {"3:0.0525", "攻击+5.25% "}, {"1:120;2:0.1", "气血+120 身法+10% "}, {"", ""}};
  for (const auto& b : bonuses) EXPECT_EQ(SuitEquipArea::bonusText(Value(b.in)), b.out) << b.in;
  // Gem values always show two decimals as a percentage and are rounded: 0.00125 is 0.125%, shown
  // as 0.13%. Zero counts as a fraction, 120 stays a plain number, and a numeric string is treated
  // like a number.
  struct Gem {
    Value in;
    const char* out;
  } gems[] = {{Value(0.035), "3.50%"}, {Value(0.00125), "0.13%"}, {Value(0.1), "10.00%"},
              {Value(120), "120"},     {Value("0.5"), "50.00%"},  {Value(0), "0.00%"}};
  for (const auto& g : gems) EXPECT_EQ(GemProArea::valueText(g.in), g.out) << g.in.toText();
}

TEST_F(EquipDetail, WashAndGemPartsFollowTheSlotsOfThePiece) {
  struct Case {
    const char* what;
    int bag;
    // Null means that the part is not built at all. That differs from a count such as (0/4), where
    // the part exists but has no lines.
    const char* washCount;
    std::vector<std::string> wash;
    const char* gemCount;
    std::vector<std::string> gems;
    // The wash and gem buttons go together with their parts: 8003 has neither kind of slot and
    // keeps just the change and strengthen buttons.
    std::vector<std::string> buttons;
  } cases[] = {
      {"washed and inlaid", 8001, "(2/2)", {"攻击+12.34%", "气血+120"}, "(2/2)", {"攻击+3.50%", "气血+120"},
       {"washBtn", "mountBtn", "changeBtn", "strongBtn"}},
      {"sockets and wash slots, nothing in them", 8002, "(0/4)", {}, "(0/2)", {},
       {"washBtn", "mountBtn", "changeBtn", "strongBtn"}},
      {"no slots at all", 8003, nullptr, {}, nullptr, {}, {"changeBtn", "strongBtn"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openOwn(c.bag);
    ASSERT_TRUE(detail());
    EXPECT_EQ(static_cast<bool>(detail()->_washArea), c.washCount != nullptr);
    EXPECT_EQ(static_cast<bool>(detail()->_gemArea), c.gemCount != nullptr);
    if (c.washCount) {
      EXPECT_TRUE(shows(*detail(), c.washCount));
      EXPECT_EQ(lineTexts(detail()->_washArea->_lines), c.wash);
    }
    if (c.gemCount) {
      EXPECT_TRUE(shows(*detail(), c.gemCount));
      EXPECT_EQ(lineTexts(detail()->_gemArea->_lines), c.gems);
    }
    EXPECT_EQ(buttonTags(), c.buttons);
    EXPECT_TRUE(shows(*detail(), "装备信息"));
    close();
  }
  openOwn(8001);
  // Wash lines take different colours from entry to entry, while a gem line uses the one fixed
  // colour.
  EXPECT_EQ(detail()->_washArea->_lines[0]->format().color, 0x00E414u);
  EXPECT_EQ(detail()->_washArea->_lines[1]->format().color, 0x01DCC2u);
  EXPECT_EQ(detail()->_gemArea->_lines[0]->format().color, GemProArea::COLOR);
}

TEST_F(EquipDetail, ModesDecideStatAndButtons) {
  // The crafting page's form: a copy of the product's table row with item_id set to its id.
  Value product = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(1201)).clone();
  // Set on the clone, so the cached table row stays without item_id.
  product.set("item_id", product.get("id"));
  struct Case {
    const char* what;
    // The mode is read from the type inside data. Type 1 on the outer object alone still gives the
    // own piece with +100 and four buttons; inside data it gives the crafting preview with +31 and
    // a back button. An unknown mode shows the piece without buttons.
    Value args;
    const char* stat;
    bool attributes;
    std::vector<std::string> buttons;
  } cases[] = {
      {"own", detailArgs(bagRow(8001), heroRow(9001)), "+100", true, {"washBtn", "mountBtn", "changeBtn", "strongBtn"}},
      {"outer type only", Value::object({{"type", 1}, {"data", Value::object({{"itemData", bagRow(8001)}})}}), "+100", true,
       {"washBtn", "mountBtn", "changeBtn", "strongBtn"}},
      {"crafting preview", Value::object({{"data", Value::object({{"itemData", product}, {"type", 1}})}}), "+31", false,
       {"backBtn"}},
      {"another player's", detailArgs(bagRow(8001), Value::null(), 2), "+100", true, {"backBtn"}},
      {"unknown mode", detailArgs(bagRow(8001), Value::null(), 5), "+100", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openDetail(c.args);
    ASSERT_TRUE(detail());
    EXPECT_TRUE(shows(*detail(), c.stat));
    EXPECT_EQ(static_cast<bool>(detail()->_washArea), c.attributes);
    EXPECT_EQ(static_cast<bool>(detail()->_gemArea), c.attributes);
    EXPECT_TRUE(detail()->_infoBg);
    EXPECT_EQ(buttonTags(), c.buttons);
    close();
  }
}

TEST_F(EquipDetail, OutsideTheHostsTheButtonsSwitchOrRefuse) {
  // A stub takes the place of the equipment host and records the arguments it is opened with.
  testsupport::StubModules::registerNames({ModuleName::EQUIP});
  openOwn(8010, 0);
  // unworn piece
  tapOn(detail()->button("changeBtn"));
  EXPECT_EQ(toasts, std::vector<std::string>{"未穿戴的装备不能更换"});
  // A refusal leaves the detail open, and the taps below depend on that.
  ASSERT_TRUE(detail());
  // no gem workshop in ui_scene
  tapOn(detail()->button("mountBtn"));
  EXPECT_EQ(toasts.back(), "功能未开启");
  EXPECT_TRUE(testsupport::StubModules::opened.empty());
  // from the bag: no hero
  tapOn(detail()->button("strongBtn"));
  frame();
  // The list holds one name, so neither of the refused taps before it opened a module.
  ASSERT_EQ(testsupport::StubModules::openedNames(), std::vector<std::string>{ModuleName::EQUIP});
  const Value args = testsupport::StubModules::opened.back().second;
  EXPECT_EQ(args.get("page").toInt(), 0);
  EXPECT_TRUE(args.get("heroId").isNull());
  // The piece is passed on by its bag id, and the hero stays null because none was given on
  // opening.
  EXPECT_EQ(args.get("itemId").toInt(), 8010);
}

TEST_F(EquipDetail, WithTheWorkshopOpenTheGemButtonSwitchesThere) {
  // The role is prepared first; without it the same tap ends in the refusal of the test above.
  storeRoleWithGems();
  openOwn(8001);
  tapOn(detail()->button("mountBtn"));
  frame();
  ASSERT_EQ(testsupport::StubModules::openedNames(), std::vector<std::string>{ModuleName::GEM});
  const Value args = testsupport::StubModules::opened.back().second;
  EXPECT_EQ(args.get("page").toInt(), 0);
  EXPECT_EQ(args.get("heroId").toInt(), 9001);
  EXPECT_EQ(args.get("itemId").toInt(), 8001);
}

TEST_F(EquipDetail, InsideTheHostStrengthenAndWashCloseThePanelAndSelectTheRow) {
  // Both buttons are expected to select the piece on the page that is already open, so each gets a
  // host of its own.
  for (const char* tag : {"strongBtn", "washBtn"}) {
    SCOPED_TRACE(tag);
    fillPanelArt();
    openHost();
    ASSERT_TRUE(strong());
    auto page = strong();
    auto r = page->rowOf(8001);
    ASSERT_TRUE(r);
    tapOn(r->_itemBox);
    frame(400);  // past the press lock
    ASSERT_TRUE(detail());
    EXPECT_FALSE(page->touchable());
    // Created once the detail is open, so the count covers the tap on its button and nothing
    // before it.
    testsupport::BusRecorder rec({modules::equipInfo::EquipInfoUI::CHOSE_EQUIP});
    ASSERT_TRUE(detail()->button(tag));
    ASSERT_TRUE(core::ModuleManager::_currentModule);
    // The host has to be the current module here, since the same buttons switch modules when the
    // detail is opened outside it.
    EXPECT_EQ(core::ModuleManager::_currentModule->Name(), ModuleName::EQUIP);
    tapOn(detail()->button(tag));
    frame();
    EXPECT_FALSE(registered(ModuleName::EQUIP_INFO));
    ASSERT_EQ(rec.count(modules::equipInfo::EquipInfoUI::CHOSE_EQUIP), 1);
    EXPECT_EQ(page->_showItemId, 8001);
    // Selecting the row is not enough: the page was blocked while the detail was open and must
    // take touches again.
    EXPECT_TRUE(page->touchable());
    EXPECT_EQ(page->_enterModName, "");
    // Leave the host as the home button would.
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
}

TEST_F(EquipDetail, CloseAndBackAnswerTheOpener) {
  // One recorder covers both openings, so the count goes from 1 after the close button to 2 after
  // the back button.
  testsupport::BusRecorder rec({events::ModuleMsgEvent::CHILD_MOD_CLOSE});
  openOwn(8001);
  press(detail()->_closeBtn);
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::CHILD_MOD_CLOSE), 1);
  close();
  openDetail(detailArgs(bagRow(8001), Value::null(), 2));
  tapOn(detail()->button("backBtn"));
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::CHILD_MOD_CLOSE), 2);
}

}  // namespace
