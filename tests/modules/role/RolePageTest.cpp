// The role page on the store of scenario "role_page": the head strip and its add signs, the item
// slots' add signs, choosing and swiping, the move and passive slots, the redraw on pushes and
// the title table.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/FormationOrder.h"
#include "modules/role/ui/AddSigns.h"
#include "support/home/StubModules.h"
#include "support/role/RolePageFixture.h"

using core::ModuleName;
using modules::role::RoleUI;
using platform::Value;
namespace signs = modules::role::signs;

namespace {

using RolePage = testsupport::RolePageTest;

// Moves heroes to the bench (f_position 0, is_fight 0) or the field.
void bench(const Value& list, std::initializer_list<int> ids) {
  // Writes through the Value handles, so the heroes in the given list change themselves; ids that
  // are not in the list are passed over without a word.
  for (const Value& h : list.items())
    for (int id : ids)
      if (h.get("id").toInt() == id) {
        h.set("f_position", "0");
        h.set("is_fight", "0");
      }
}

}  // namespace

// Head types read as 2 for a formation hero, 1 for an allowed but empty place and 0 for a locked
// one. With three allowed and two heroes the strip is two heads, 3 - 2 = 1 empty head and two
// locks. Five heroes under a limit of three still get five heads, so the limit never hides a hero.
TEST_F(RolePage, HeadStripByFormationAndLimit) {
  struct Case {
    const char* name;
    int maxFight;
    std::vector<int> benched;
    std::vector<int> types;
  } cases[] = {
      {"three allowed, two formation heroes", 3, {9003, 9004, 9005}, {2, 2, 1, 0, 0}},
      {"five formation heroes leave no lock", 5, {}, {2, 2, 2, 2, 2}},
      {"more heroes than allowed leave no empty head", 3, {}, {2, 2, 2, 2, 2}},
      {"one hero of four allowed", 4, {9002, 9003, 9004, 9005}, {2, 1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    // Loads fresh heroes for each case, because benching edits the stored records and would
    // otherwise carry over into the next case.
    data::DataManager::setData("hero_data", fixtureHeroes());
    data::DataManager::getData("role_data").set("max_fight_number", c.maxFight);
    bench(heroes(), {});
    for (int id : c.benched) bench(heroes(), {id});
    build();
    EXPECT_EQ(headTypes(), c.types) << c.name;
    // There is one page entry for each formation hero and none for empty or locked heads.
    EXPECT_EQ(page->_pages.size(), static_cast<std::size_t>(std::count(c.types.begin(), c.types.end(), 2))) << c.name;
    // Has effect in the cases that end in type 0: a locked last head must not take touches. With
    // another last type the condition is false by itself.
    EXPECT_FALSE(page->_teamArea->_headBoxArr.back()->touchable() && c.types.back() == 0) << c.name;
    page->destroy();
    page.reset();
  }
}

// The main hero leads and is chosen when the page opens, so head 0 is lit and the chosen hero is
// 9001 without any press.
TEST_F(RolePage, HeadOrderIsMainThenRows) {
  build();
  std::vector<int> ids;
  for (auto& h : page->_teamArea->_headBoxArr) ids.push_back(h->myData.get("id").toInt());
  EXPECT_EQ(ids, (std::vector<int>{9001, 9002, 9003, 9004, 9005}));
  EXPECT_TRUE(page->_teamArea->_headBoxArr[0]->choseStatus);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9001);
}

// The last bench hero in list order alone decides the sign. In the second case heroes 3 and 4 are
// benched; hero 4 comes last and his front row is taken, so there is no sign, though hero 3 would
// fit in the middle. The cases treat one hero in the front row as full, and three in the middle or
// the back.
TEST(RoleAddSigns, EmptyHeadsByTheLastBenchHero) {
  // The tens digit of f_position is the row, so 22 is a place in row 2. A value of 0 means the
  // bench, and is_fight follows from it.
  auto h = [](int id, int row, int fpos, bool main = false) {
    return Value::object({{"id", id}, {"position", row}, {"f_position", fpos}, {"is_main", main ? 1 : 0},
                          {"is_fight", fpos > 0 ? 1 : 0}});
  };
  struct Case {
    const char* name;
    std::vector<Value> heroes;
    bool sign;
  } cases[] = {
      {"empty bench", {h(1, 2, 22, true), h(2, 1, 11)}, false},
      {"front-row bench hero last, front row taken, a middle-row one would fit",
       {h(1, 2, 22, true), h(2, 1, 11), h(3, 2, 0), h(4, 1, 0)}, false},
      {"front-row bench hero, front row empty", {h(1, 2, 22, true), h(4, 1, 0)}, true},
      {"middle-row bench hero, the main hero alone in the middle", {h(1, 2, 22, true), h(3, 2, 0)}, true},
      {"middle-row bench hero, middle row full", {h(1, 2, 22, true), h(5, 2, 21), h(6, 2, 23), h(3, 2, 0)}, false},
      {"back-row bench hero, back row full", {h(1, 2, 22, true), h(5, 3, 31), h(6, 3, 32), h(7, 3, 33), h(8, 3, 0)}, false},
      {"back-row bench hero, back row short", {h(1, 2, 22, true), h(5, 3, 31), h(8, 3, 0)}, true},
  };
  for (const auto& c : cases) {
    Value list = Value::array();
    for (const Value& x : c.heroes) list.push(x);
    // The formation is worked out from the same list, so the bench heroes and the places taken
    // cannot disagree.
    EXPECT_EQ(signs::emptyHead(list, modules::common::formationOrder(list)), c.sign) << c.name;
  }
}

// A sign needs a candidate in the bag that nobody wears, that belongs to this slot, that suits the
// hero's level and row, and that beats what he wears. Equipment and manuals differ in what counts
// as better, which the rows with grade 20 rank 3 against grade 10 rank 4 bring out.
TEST_F(RolePage, SlotSignTable) {
  // Grades of "base_item": 1110 need_lv2 10 rank 3, 1111 20/4, 1112 30/5 (need_lv 40); slot 5:
  // 1150 10/3, 1151 20/4. Two rows of this test: 1190 grade 20 rank 3, 1191 grade 10 rank 4.
  Value items = data::DataManager::getConfigData("base_item");
  // The same two grade and rank pairs are added for slot 1 and for slot 5. For equipment the
  // higher rank wins although the grade is lower, so 1191 beats 1190; for a manual the lower grade
  // loses, so 1193 does not beat 1192.
  for (auto [id, slot, lv2, rank] : {std::tuple{1190, 1, 20, 3}, {1191, 1, 10, 4}, {1192, 5, 20, 3}, {1193, 5, 10, 4}}) {
    items.push(Value::object({{"id", std::to_string(id)}, {"type", slot <= 4 ? "2" : "6"}, {"equ_type", slot},
                              {"need_lv", "1"}, {"need_lv2", lv2}, {"rank", rank}, {"equ_position", "0"}}));
  }
  data::DataManager::setConfigData("base_item", items);
  // The hero's id 1, row 2 and level 20 drive the table. Item 1112 needs level 40 and is refused.
  // A bag row with equ_position 2 or 0 fits him, and one with 1 does not.
  const Value me = Value::object({{"id", "1"}, {"position", "2"}, {"hero_lv", "20"}});
  // A wearer of 0 means nobody wears the item, 1 is the hero under test and 2 is somebody else. An
  // item worn by another hero is no candidate.
  auto row = [](int bagId, int item, int slot, int wearer, int pos = 0) {
    return Value::object({{"id", bagId}, {"item_id", item}, {"type", slot <= 4 ? 2 : 6}, {"equ_type", slot},
                          {"hero_id", wearer}, {"equ_position", pos}});
  };
  struct Case {
    const char* name;
    int slot;
    std::vector<Value> bag;
    bool sign;
  } cases[] = {
      {"empty slot, one fitting unworn piece", 1, {row(1, 1110, 1, 0)}, true},
      {"the same piece worn by another hero", 1, {row(1, 1110, 1, 2)}, false},
      {"empty slot, nothing", 1, {}, false},
      {"worn grade 20 rank 3, candidate grade 10 rank 4", 1, {row(1, 1190, 1, 1), row(2, 1191, 1, 0)}, true},
      {"the same for a manual", 5, {row(1, 1192, 5, 1), row(2, 1193, 5, 0)}, false},
      {"manual with a higher grade", 5, {row(1, 1150, 5, 1), row(2, 1151, 5, 0)}, true},
      {"worn better than the candidate", 1, {row(1, 1111, 1, 1), row(2, 1110, 1, 0)}, false},
      {"candidate of another row", 1, {row(1, 1110, 1, 0, 1)}, false},
      {"candidate of the hero's row", 1, {row(1, 1110, 1, 0, 2)}, true},
      {"candidate above the hero's level", 1, {row(1, 1112, 1, 0)}, false},
      {"candidate of another slot", 1, {row(1, 1120, 2, 0)}, false},
      {"worn piece without its row", 1, {row(1, 999999, 1, 1), row(2, 1110, 1, 0)}, false},
  };
  // The last case wears an item id that has no row in the table. There is nothing to compare with,
  // so no sign appears, although 1110 would fit an empty slot.
  for (const auto& c : cases) {
    Value bag = Value::array();
    for (const Value& r : c.bag) bag.push(r);
    EXPECT_EQ(signs::slot(bag, me, c.slot), c.sign) << c.name;
  }
  // A bag that is not a list must give no sign and must not break the caller.
  EXPECT_FALSE(signs::slot(Value("not a list"), me, 1));
}

// Reads the signs in slot order, the four equipment boxes first and then the four manual boxes.
// The first box shows that a sign can stand on a slot that already holds an item, here 7001.
TEST_F(RolePage, TheFixtureSlotsOfTheMainHero) {
  build();
  std::vector<bool> shown;
  for (auto& b : page->_equipBoxes) shown.push_back(b->_addSign != nullptr);
  for (auto& b : page->_gestBoxes) shown.push_back(b->_addSign != nullptr);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true, true, false, false}));
  EXPECT_EQ(page->_equipBoxes[0]->_itemData.get("id").toInt(), 7001);
  // Slot 4 counts as empty for this hero, because the slots take items by their wearer and not
  // merely by their slot number.
  EXPECT_TRUE(page->_equipBoxes[3]->_itemData.isNullish()) << "worn by another hero";
}

// Pulling right on page 0 leaves the scroller at 0 and keeps the hero. A full swipe left then
// moves the page number, the chosen hero, the lit head and the mini map's light together.
TEST_F(RolePage, SwipesClampAtBothEnds) {
  build();
  swipe(200);  // past page 0
  EXPECT_EQ(page->_scroller->horizontalScrollPosition(), 0);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9001);
  EXPECT_EQ(page->_nowPage, 0);
  swipe(-RoleUI::PAGE_W);
  EXPECT_EQ(page->_nowPage, 1);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9002);
  EXPECT_TRUE(page->_teamArea->_headBoxArr[1]->choseStatus);
  // The light's table is indexed from 0 while formation places count from 1, so place 11, row 1
  // and place 1, is entry [0][0].
  EXPECT_EQ(page->_teamBtn->_light->x(), modules::role::TeamBtn::POS_NUMBER[0][0]) << "slot 11";
  // Five swipes from page 1 would lead to page 6. With five heroes the last page is 4, so the
  // surplus swipes must end there, at the scroller's maximum.
  for (int i = 0; i < 5; ++i) swipe(-RoleUI::PAGE_W);
  EXPECT_EQ(page->_nowPage, 4);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9005);
  EXPECT_EQ(page->_scroller->horizontalScrollPosition(), page->_scroller->maxHorizontalScrollPosition());
}

// Both kinds of head act on the press. A hero's head chooses him and scrolls to his page, so head
// 2 gives 2 * PAGE_W; an empty head asks for the formation page instead.
TEST_F(RolePage, HeadsChooseAndEmptyHeadsAskForTheFormation) {
  data::DataManager::getData("role_data").set("max_fight_number", 5);
  // With five places allowed and one hero benched, four heads hold heroes and the fifth becomes an
  // empty head of type 1, which the second half of the test presses.
  bench(heroes(), {9005});
  build();
  pressOn(*page->_teamArea->_headBoxArr[2]);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9003);
  EXPECT_EQ(page->_scroller->horizontalScrollPosition(), 2 * RoleUI::PAGE_W);
  EXPECT_EQ(page->_heroProBox->_levelText != nullptr, true);
  releaseOn(*page->_teamArea->_headBoxArr[2]);
  ASSERT_EQ(page->_teamArea->_headBoxArr[4]->_type, 1);
  pressOn(*page->_teamArea->_headBoxArr[4]);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], "child_mod_change_page");
  EXPECT_EQ(heardArgs[1].get("page").toText(), "team.Team");
  EXPECT_EQ(heardArgs[1].get("id").toInt(), 1);
}

// The same slot acts in two ways. For the main hero it opens the chooser and blocks the page; for
// another hero it shows a tip that lasts as long as the press and opens nothing.
TEST_F(RolePage, MoveSlotOpensTheChooserForTheMainHeroAndATipForOthers) {
  build();
  tapOn(*page->_actionBox);
  EXPECT_EQ(opened(), (std::vector<std::string>{ModuleName::ACTION_SKILL}));
  EXPECT_EQ(page->_enterModName, ModuleName::ACTION_SKILL);
  EXPECT_FALSE(page->touchable());
  // Puts the page back by hand, since the chooser's opening left it untouchable and the next press
  // would not arrive.
  page->setTouchable(true);
  page->_enterModName.clear();
  page->_teamArea->setClickBox(1);
  pressOn(*page->_actionBox);
  ASSERT_TRUE(page->_tips);
  EXPECT_TRUE(page->_tips->parent());
  releaseOn(*page->_actionBox);
  EXPECT_FALSE(page->_tips);
  // The count is still the one from the main hero's tap, so the tip did not open a module as well.
  EXPECT_EQ(opened().size(), 1u);
  // A hero whose move has no row shows no tip.
  page->_choseHero.set("action_skill", "999");
  page->_teamArea->setClickBox(1);
  // Changes the move in the stored hero and then chooses his head again, so that the slot is drawn
  // from a move id that has no row. The press must then find nothing to show and leave the tip
  // empty.
  hero(9002).set("action_skill", "999");
  page->_teamArea->setClickBox(1);
  pressOn(*page->_actionBox);
  EXPECT_FALSE(page->_tips);
  releaseOn(*page->_actionBox);
}

// The box marks its skill data with type -2. The config row is shared with every other reader of
// the table, so the mark has to go on a copy; reading the row again after the build shows that it
// has no "type".
TEST_F(RolePage, PassiveSlotTakesACopyOfTheRowAndFollowsOpenScene) {
  const std::string before = data::DataManager::getConfigDataById("hero_passive_skill", Value(201)).toText();
  const Value row = data::DataManager::getConfigDataById("hero_passive_skill", Value(201));
  // The scene list decides what a tap does. With "14,21" the tap gives a toast and opens nothing,
  // and with "10,14" it opens the module. As 14 is in both lists, it is not enough by itself.
  data::DataManager::getData("role_data").set("open_scene", "14,21");
  build();
  EXPECT_EQ(page->_passiveBox->_skillData.get("type").toInt(), -2);
  EXPECT_FALSE(row.has("type")) << "the table's row is never written";
  tapOn(*page->_passiveBox);
  EXPECT_EQ(toasts, (std::vector<std::string>{"招式领悟功能未开放"}));
  EXPECT_TRUE(opened().empty());
  page->destroy();
  data::DataManager::getData("role_data").set("open_scene", "10,14");
  build();
  tapOn(*page->_passiveBox);
  ASSERT_EQ(opened(), (std::vector<std::string>{ModuleName::MENTAL}));
  // The module gets the store's hero object and not a copy of it.
  EXPECT_TRUE(testsupport::StubModules::opened[0].second.get("choseHero").sameRef(hero(9001)));
  page->_teamArea->setClickBox(1);
  EXPECT_EQ(page->_passiveBox->_skillData.get("type").toInt(), -2) << "a hero without a passive skill";
  // Without a passive skill the mark is the whole content: one key and no row data. Code that
  // reads other keys from this box has to expect them to be missing.
  EXPECT_EQ(page->_passiveBox->_skillData.size(), 1u);
}

// A push redraws the page around the hero who was chosen before. If he is still in the store, his
// page, scroll position, lit head and slots stay; if he is gone, the page goes back to the main
// hero on page 0.
TEST_F(RolePage, RedrawKeepsTheChosenHeroOrFallsBackToTheMain) {
  build();
  page->_teamArea->setClickBox(2);
  ASSERT_EQ(page->_choseHero.get("id").toInt(), 9003);
  core::MessageManager::dispatch(events::DataEvent::BAG_DATA_CHANGE);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9003);
  EXPECT_EQ(page->_nowPage, 2);
  EXPECT_EQ(page->_scroller->horizontalScrollPosition(), 2 * RoleUI::PAGE_W);
  EXPECT_TRUE(page->_teamArea->_headBoxArr[2]->choseStatus);
  EXPECT_EQ(page->_gestBoxes[2]->_gestData.get("id").toInt(), 7010) << "the slots are his";
  // A push that removes him.
  data::DataManager::delHeroDataById(Value(9003));
  // The store must lose the hero before the event goes out, because the redraw reads the store.
  // Five pages less one leaves four.
  core::MessageManager::dispatch(events::DataEvent::HERO_DATA_CHANGE);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9001);
  EXPECT_EQ(page->_nowPage, 0);
  EXPECT_EQ(page->_pages.size(), 4u);
  EXPECT_TRUE(page->_teamArea->_headBoxArr[0]->choseStatus);
}

// Pages of heroes whose record did not change stay as they are (their pictures loaded); a changed
// hero gets a new page, and a removed one's page goes with its picture. Only the pages within one
// page of the window are made.
TEST_F(RolePage, RedrawKeepsThePagesOfUnchangedHeroes) {
  build();
  frames(5);
  // Copies the shared pointers, which keeps the old pages alive after the page under test drops
  // them. That makes it possible to compare them and to look at their state later.
  const auto before = page->_pages;
  ASSERT_EQ(before.size(), 5u);
  ASSERT_TRUE(before[0] && before[1]);
  // The list has an entry for each hero, but the window stands on page 0, so pages 0 and 1 exist
  // and entries 2 to 4 are null. Code that walks the list must check for null.
  for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(before[i]) << i;
  std::vector<platform::ImagePtr> pictures;
  for (auto& p : before) pictures.push_back(p ? p->_picture : nullptr);

  core::MessageManager::dispatch(events::DataEvent::BAG_DATA_CHANGE);
  // Compares pointers, null entries included. Pages rebuilt with the same content would fail, and
  // so would pages made too early.
  ASSERT_EQ(page->_pages, before) << "a bag push keeps every page";
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(page->_pages[i]->_picture, pictures[i]) << i;
    EXPECT_TRUE(page->_pages[i]->stage()) << i;
  }

  // One hero's level changes in the store.
  const int changed = page->_formation[1].get("id").toInt();
  // Edits the stored hero in place, so the reference to him stays the same. The redraw has to
  // notice the change by the record's content.
  hero(changed).set("hero_lv", "17");
  core::MessageManager::dispatch(events::DataEvent::HERO_DATA_CHANGE);
  ASSERT_EQ(page->_pages.size(), 5u);
  EXPECT_EQ(page->_pages[0], before[0]);
  ASSERT_TRUE(page->_pages[1]);
  EXPECT_NE(page->_pages[1], before[1]);
  // The new page must take the old one's place: it shows the hero of the same index and stands at
  // index times PAGE_W.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(page->_pages[i]->myData.get("id").toInt(), page->_formation[i].get("id").toInt()) << i;
    EXPECT_DOUBLE_EQ(page->_pages[i]->x(), i * RoleUI::PAGE_W) << i;
  }
  EXPECT_FALSE(before[1]->stage());
  // The copy above still owns the old page, so its picture is not freed along with it; the page
  // has to let go of the picture when it is taken down.
  EXPECT_FALSE(before[1]->_picture);

  // A removed hero: the next hero's page comes into the window.
  const auto kept = page->_pages;
  // Removing the hero at index 1 moves the next one from index 2 to 1. He had no page there, so
  // one must be made for him, while page 0 is kept as it is.
  data::DataManager::delHeroDataById(Value(page->_formation[1].get("id")));
  core::MessageManager::dispatch(events::DataEvent::HERO_DATA_CHANGE);
  ASSERT_EQ(page->_pages.size(), 4u);
  EXPECT_EQ(page->_pages[0], kept[0]);
  ASSERT_TRUE(page->_pages[1]);
  EXPECT_EQ(page->_pages[1]->myData.get("id").toInt(), page->_formation[1].get("id").toInt());
  EXPECT_DOUBLE_EQ(page->_pages[1]->x(), RoleUI::PAGE_W);
  EXPECT_FALSE(kept[1]->stage());
}

// A hero list far longer than the formation makes only what the screen shows: the heads the strip
// holds, the pictures within one page of the window; a jump or a swipe makes the next ones and lets
// go of the far ones, and a page past the strip's heads still chooses its hero.
TEST_F(RolePage, ManyFormationHeroesMakeOnlyWhatTheScreenShows) {
  Value reply = fixtureHeroes();
  // This is a handle to the list inside the reply, so the pushes below lengthen the reply that
  // goes into the store.
  const Value list = reply["data"]["hero"];
  const Value model = list[1];
  // Adds 40 clones to the five heroes of the fixture, which gives the 45 expected below. Their ids
  // are distinct, but the places run from 20 to 29 and repeat, so the formation must keep heroes
  // who share a place.
  for (int i = 0; i < 40; ++i) {
    Value h = model.clone();
    h.set("id", 30000 + i);
    h.set("f_position", std::to_string(20 + i % 10));
    list.push(h);
  }
  data::DataManager::setData("hero_data", reply);
  // The limit is far beyond what a strip could hold. The number of heads has to come from
  // shownHeads() and not from the limit or the hero count.
  data::DataManager::getData("role_data").set("max_fight_number", 1000000);
  build();
  frames(5);
  const std::size_t n = page->_formation.size();
  ASSERT_EQ(n, 45u);
  ASSERT_EQ(page->_pages.size(), n);
  EXPECT_EQ(page->_teamArea->_headBoxArr.size(), static_cast<std::size_t>(RoleUI::shownHeads()));
  // Lists the indexes that hold a page, since the size of the list says nothing about how many
  // were made.
  auto built = [&] {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < page->_pages.size(); ++i)
      if (page->_pages[i]) out.push_back(i);
    return out;
  };
  EXPECT_EQ(built(), (std::vector<std::size_t>{0, 1}));
  EXPECT_TRUE(page->_pages[0]->stage());
  // The scroll range covers all 45 heroes, though two pages exist: the last page starts at 44 *
  // PAGE_W. The unbuilt pages must count in the width.
  EXPECT_DOUBLE_EQ(page->_scroller->maxHorizontalScrollPosition(), (n - 1) * RoleUI::PAGE_W);

  page->_scroller->setHorizontalScrollPosition(RoleUI::PAGE_W * 20);
  frames(5);
  // Page 20 and its two neighbours are there, and pages 0 and 1 from the start are gone. At the
  // edge of the list there is one neighbour less, hence the two pages at first.
  EXPECT_EQ(built(), (std::vector<std::size_t>{19, 20, 21}));
  EXPECT_EQ(page->_nowPage, 20);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), page->_formation[20].get("id").toInt());
  // Page 20 lies past the strip, so no head may stay lit, yet the hero above is chosen all the
  // same. The choice therefore cannot be read back from the heads.
  for (auto& h : page->_teamArea->_headBoxArr) EXPECT_FALSE(h->choseStatus);
  ASSERT_TRUE(page->_pages[20]);
  EXPECT_DOUBLE_EQ(page->_pages[20]->x(), 20 * RoleUI::PAGE_W);
  EXPECT_TRUE(page->_pages[20]->stage());

  swipe(-RoleUI::PAGE_W);
  EXPECT_EQ(page->_nowPage, 21);
  EXPECT_EQ(built(), (std::vector<std::size_t>{20, 21, 22}));
  EXPECT_EQ(page->_choseHero.get("id").toInt(), page->_formation[21].get("id").toInt());

  // Back on a page with a head, the head is chosen again.
  page->_scroller->setHorizontalScrollPosition(RoleUI::PAGE_W * 2);
  // The frames let the page follow a scroll position set directly, without a swipe.
  frames(5);
  EXPECT_TRUE(page->_teamArea->_headBoxArr[2]->choseStatus);
  EXPECT_EQ(page->_choseHero.get("id").toInt(), page->_formation[2].get("id").toInt());
}

// Takes the finished page off its layer and puts it back. Being added a second time must not send
// the message again, so the count stays at 1.
TEST_F(RolePage, ShowCompleateComesOnce) {
  build();
  page->removeFromParent();
  layers.sceneLayer->addChild(page);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), RoleUI::SHOW_COMPLEATE), 1);
}
