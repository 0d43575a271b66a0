// The role page's child pages: what each control and each hand-off event opens with which
// arguments, the page untouchable while a child is open, and the chooser's own close.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "support/home/StubModules.h"
#include "support/role/RolePageFixture.h"

using core::ModuleName;
using platform::Value;
using testsupport::StubModules;

namespace {

using RoleChildPages = testsupport::RolePageTest;

}  // namespace

// Walks four slots on one live page. A worn slot opens its detail module without a "type" key, and
// an empty one opens the chooser with type 1. The child opens on the press already, as the checks
// run before the release.
TEST_F(RoleChildPages, SlotsOpenDetailsForWornItemsAndChoosersForEmptySlots) {
  build();
  const Value me = hero(9001);
  struct Case {
    const char* name;
    std::function<platform::DisplayObject&()> slot;
    const char* child;
    std::function<void(const Value&)> check;
  } cases[] = {
      {"worn piece", [&]() -> platform::DisplayObject& { return *page->_equipBoxes[0]; }, ModuleName::EQUIP_INFO,
       [&](const Value& a) {
         EXPECT_FALSE(a.has("type"));
         EXPECT_TRUE(a.get("data").get("heroData").sameRef(me));
         EXPECT_EQ(a.get("data").get("itemData").get("id").toInt(), 7001);
         // Comparing the text pins the whole object, so an extra key in posData would show here,
         // while the two reads below check the values by themselves.
         EXPECT_EQ(a.get("data").get("posData").toText(), Value::object({{"pos", 1}, {"type", 2}}).toText());
         EXPECT_EQ(a.get("data").get("posData").get("pos").toInt(), 1);
         EXPECT_EQ(a.get("data").get("posData").get("type").toInt(), 2);
       }},
      {"empty equipment slot", [&]() -> platform::DisplayObject& { return *page->_equipBoxes[2]; },
       ModuleName::EQUIP_LIST,
       [&](const Value& a) {
         EXPECT_EQ(a.get("type").toInt(), 1);
         EXPECT_TRUE(a.get("data").get("itemData").isNull());
         // The position counts from 1 and runs on over both slot groups: equipment box 2 gives pos
         // 3, and manual box 1 further down gives pos 6, after the four equipment slots.
         EXPECT_EQ(a.get("data").get("posData").get("pos").toInt(), 3);
         EXPECT_EQ(a.get("data").get("posData").get("type").toInt(), 2);
       }},
      {"worn manual", [&]() -> platform::DisplayObject& { return *page->_gestBoxes[0]; }, ModuleName::GEST_INFO,
       [&](const Value& a) {
         EXPECT_FALSE(a.has("type"));
         EXPECT_EQ(a.get("data").get("itemData").get("id").toInt(), 7007);
         EXPECT_FALSE(a.get("data").has("posData"));
       }},
      {"empty manual slot", [&]() -> platform::DisplayObject& { return *page->_gestBoxes[1]; }, ModuleName::GEST_LIST,
       [&](const Value& a) {
         EXPECT_EQ(a.get("type").toInt(), 1);
         EXPECT_EQ(a.get("data").get("posData").get("pos").toInt(), 6);
         EXPECT_EQ(a.get("data").get("posData").get("type").toInt(), 6);
       }},
  };
  for (const auto& c : cases) {
    // Empties the record first, so that opened[0] below belongs to this case and not to the one
    // before.
    StubModules::reset();
    pressOn(c.slot());
    ASSERT_EQ(StubModules::openedNames(), (std::vector<std::string>{c.child})) << c.name;
    EXPECT_EQ(page->_enterModName, c.child) << c.name;
    EXPECT_FALSE(page->touchable()) << c.name;
    c.check(StubModules::opened[0].second);
    releaseOn(c.slot());
    // Undoes by hand what opening the child did to the page. Without it the page would stay
    // untouchable and the next case's press would not reach its slot.
    page->setTouchable(true);
    page->_enterModName.clear();
  }
}

// Each event name maps to one module, and the page forwards the event's argument as it is. The
// events do not travel by touch, so the loop need not make the page touchable again between rows.
TEST_F(RoleChildPages, HandOffsPassTheirPayloadOnUnchanged) {
  build();
  const std::pair<const char*, const char*> table[] = {
      {"change_equip", ModuleName::EQUIP_LIST}, {"show_equip", ModuleName::EQUIP_INFO},
      {"change_gest", ModuleName::GEST_LIST},   {"show_gest", ModuleName::GEST_INFO},
      {"gest_learn", ModuleName::GEST_LEARN},   {"trans_power", ModuleName::TRANS_POWER}};
  for (auto [ev, child] : table) {
    StubModules::reset();
    const Value payload = Value::object({{"type", 1}, {"data", Value::object({{"heroData", hero(9002)}})}});
    core::MessageManager::dispatch(ev, payload);
    ASSERT_EQ(StubModules::openedNames(), (std::vector<std::string>{child})) << ev;
    // Checks identity, not equal content: a rebuilt or cloned payload with the same keys would
    // fail here.
    EXPECT_TRUE(StubModules::opened[0].second.sameRef(payload)) << ev << ": the object itself";
    EXPECT_EQ(page->_enterModName, child);
    EXPECT_FALSE(page->touchable());
  }
}

// Unlike the slots, the picture opens its module on the release, so the record must still be empty
// after the press. The argument carries the store's own hero object under "choseHero".
TEST_F(RoleChildPages, TheHeroPictureOpensHeroInformationOnRelease) {
  build();
  frames(5);
  auto& picture = *page->_pages[0]->_hitArea;
  pressOn(picture);
  EXPECT_TRUE(StubModules::opened.empty());
  releaseOn(picture);
  ASSERT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::HERO_INFO}));
  EXPECT_TRUE(StubModules::opened[0].second.get("choseHero").sameRef(hero(9001)));
}

// Opens one chooser, then taps a head, a worn piece, an empty manual slot, the mini map and the
// move slot. The count of opened modules, the chosen hero and the formation request must all stay
// as they were.
TEST_F(RoleChildPages, NothingReactsWhileAChildIsOpen) {
  build();
  pressOn(*page->_equipBoxes[2]);
  releaseOn(*page->_equipBoxes[2]);
  ASSERT_EQ(StubModules::opened.size(), 1u);
  for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{
           page->_teamArea->_headBoxArr[1].get(), page->_equipBoxes[0].get(), page->_gestBoxes[1].get(),
           page->_teamBtn.get(), page->_actionBox.get()})
    tapOn(*o);
  EXPECT_EQ(StubModules::opened.size(), 1u);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9001);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "child_mod_change_page"), 0);
}

// The close event destroys the chooser, makes the page touchable and clears the remembered child
// name. Sent again with a payload when no chooser is left, it must change nothing.
TEST_F(RoleChildPages, GestListCloseDestroysTheOpenChooser) {
  build();
  pressOn(*page->_gestBoxes[1]);
  releaseOn(*page->_gestBoxes[1]);
  ASSERT_TRUE(core::ModuleManager::getModule(ModuleName::GEST_LIST, false));
  core::MessageManager::dispatch("gest_list_close");
  EXPECT_FALSE(core::ModuleManager::getModule(ModuleName::GEST_LIST, false));
  EXPECT_TRUE(page->touchable());
  EXPECT_TRUE(page->_enterModName.empty());
  core::MessageManager::dispatch("gest_list_close", Value::object({{"listBack", Value::array()}}));
  EXPECT_TRUE(page->touchable()) << "nothing to close";
}

// The request goes out once and on the release: the count is 0 after the press and 1 after it. The
// target page travels in the argument's "page" key.
TEST_F(RoleChildPages, TheMiniMapAsksForTheFormationOnRelease) {
  build();
  pressOn(*page->_teamBtn);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "child_mod_change_page"), 0);
  releaseOn(*page->_teamBtn);
  ASSERT_EQ(std::count(heard.begin(), heard.end(), "child_mod_change_page"), 1);
  EXPECT_EQ(heardArgs.back().get("page").toText(), ModuleName::TEAM);
}

// Sends one hand-off event and one redraw event after the page was destroyed and its pointer
// dropped. A listener left behind would run on a dead page or open a module.
TEST_F(RoleChildPages, NoHandOffAfterThePageIsGone) {
  build();
  page->destroy();
  page.reset();
  core::MessageManager::dispatch("show_equip", Value::object({{"type", 1}}));
  core::MessageManager::dispatch("hero_data_change");
  EXPECT_TRUE(StubModules::opened.empty());
}
