// A request the server never answers, screen by screen, on the generated pack: the stand-in stays
// silent, 20 virtual seconds pass, and the loading bar is gone, the HUD's cover lifted, the trace
// names the request, and the screen takes a tap again (a second tap sends the request again, or
// a close closes). One row per screen that shows the loading bar for a request; the rows of other
// subsystems are instantiated in the NoReply*OnThePackTest files.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/actionSkill/ActionSkill.h"
#include "modules/bag/Bag.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/friend/Friend.h"
#include "modules/home/Home.h"
#include "modules/weapon/Weapon.h"
#include "modules/common/FristPayAlert.h"
#include "core/Layer3DManager.h"
#include "modules/getToken/GetToken.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/hock/Hock.h"
#include "modules/role/Role.h"
#include "modules/soulSwap/SoulSwap.h"
#include "modules/team/Team.h"
#include "support/noreply/NoReplyTable.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;
using testsupport::noreply::hud;
using testsupport::noreply::NoReply;
using testsupport::noreply::Row;
using testsupport::noreply::viewOf;

namespace {

auto hockView() { return viewOf<modules::hock::Hock>(ModuleName::HOCK); }
auto bagView() { return viewOf<modules::bag::Bag>(ModuleName::BAG); }
auto visitView() { return viewOf<modules::heroVisit::HeroVisit>(ModuleName::HERO_VISIT); }
auto tokenView() { return viewOf<modules::getToken::GetToken>(ModuleName::GET_TOKEN); }
auto soulView() { return viewOf<modules::soulSwap::SoulSwap>(ModuleName::SOUL_SWAP); }
auto skillView() { return viewOf<modules::actionSkill::ActionSkill>(ModuleName::ACTION_SKILL); }
auto teamView() { return viewOf<modules::team::Team>(ModuleName::TEAM); }

// An overload beside the table function of the same name: bagRow(7106) finds an item's list row,
// while bagRow() without an argument builds the test row. Null means that the bag isn't open or
// holds no such item.
modules::common::ItemListBoxPtr bagRow(int id) {
  auto bag = bagView();
  if (!bag) return nullptr;
  for (const auto& r : bag->_listArr)
    if (r->_itemData.get("id").toInt() == id) return r;
  return nullptr;
}

// The pawnshop's "典当".
Row hockRow() {
  return {"Pawn", "bag", "06050",
          [](NoReply& t) {
            t.home();
            t.tapAt(380, 526);
            ASSERT_TRUE(t.becomesCurrent(ModuleName::HOCK));
            ASSERT_TRUE(t.reach([] { return hockView() != nullptr; }));
            t.pumpFor(200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return hockView()->_hockBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The bag's batch use: the dialog stays open for a second "确定".
Row bagRow() {
  return {"BagUse", "bag", "06011",
          [](NoReply& t) {
            t.tap(hud()->bagBtn);
            ASSERT_TRUE(t.becomesCurrent(ModuleName::BAG));
            ASSERT_TRUE(t.reach([] { return bagView() != nullptr; }));
            t.pumpFor(200);
          },
          [](NoReply& t) -> platform::DisplayObjectPtr {
            auto bag = bagView();
            // On the first send the dialog is closed, so the stack is scrolled into view and its
            // button tapped to open it. On the second the dialog is still there and its confirm
            // button is given straight away.
            if (!bag->_useBox) {
              auto stack = bagRow(7106);
              if (!stack) return nullptr;
              bag->_list->scrollToRow(bag->_list->indexOf(stack.get()));
              t.pumpFor(100);
              t.tap(stack->_choseBtn);
            }
            return bag->_useBox ? bag->_useBox->_sureBtn : nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// Opens the temple by a tap at a fixed point of the home screen, so home() has to come first. It
// returns once the visit view is on the stage and has had time to settle.
void openTemple(NoReply& t) {
  t.home();
  t.tapAt(315, 379);
  ASSERT_TRUE(t.reach([] { return visitView() && visitView()->stage(); }));
  t.pumpFor(300);
}

// A visit's call on the token screen.
Row tokenRow() {
  return {"VisitCall", "temple", "03018",
          [](NoReply& t) {
            openTemple(t);
            t.tap(visitView()->visitButton());
            ASSERT_TRUE(t.reach([] { return tokenView() && tokenView()->stage(); }));
            t.pumpFor(300);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return tokenView()->phaseButton(); },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The soul exchange's "确定", on the souls-only card.
Row soulRow() {
  return {"SoulExchange", "temple", "03019",
          [](NoReply& t) {
            openTemple(t);
            // As the swap button opens it on the souls-only card (recruit id 2).
            ModuleManager::enterModule(ModuleName::SOUL_SWAP, Value::object({{"type", 2}}));
            // The rows have to be filled too, since the next step taps the first of them.
            ASSERT_TRUE(t.reach([] { return soulView() && soulView()->stage() && !soulView()->rows().empty(); }));
            t.pumpFor(300);
          },
          [](NoReply& t) -> platform::DisplayObjectPtr {
            auto souls = soulView();
            // The row is tapped only when the panel is closed, so a panel left open after the
            // give-up is used as it stands. If the tap opens no panel, null is returned.
            if (!souls->panelOpen()) t.tap(souls->rows()[0]->_choseBtn);
            return souls->panelOpen() ? platform::DisplayObjectPtr(souls->okButton()) : nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// Waits for the role view as well as for the HERO module, because views opened as its children
// need it in place.
void openRole(NoReply& t) {
  t.tap(hud()->heroBtn);
  ASSERT_TRUE(t.becomesCurrent(ModuleName::HERO));
  ASSERT_TRUE(t.pumpUntil([] { return modules::role::Role::roleView() != nullptr; }));
  t.pumpFor(200);
}

// The formation's "03008": a bench hero dragged onto the free slot; after the give-up the close
// button closes the page.
Row teamRow() {
  return {"Formation", "formation", "03008",
          [](NoReply& t) {
            openRole(t);
            // The formation is reached by the page-change message, not by the button on the role
            // page; the role page has to be open already to take it.
            core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                                           Value::object({{"page", ModuleName::TEAM}, {"id", 1}}));
            ASSERT_TRUE(t.pumpUntil([] { return teamView() != nullptr; }));
            t.pumpFor(200);
            modules::common::TeamHeadBoxPtr bench;
            for (auto& h : teamView()->_changeTeamHeadArea->_headBoxArr)
              if (h->myData.get("id").toInt() == 9005) bench = h;
            ASSERT_TRUE(bench);
            // The request count is taken before the drag, so the wait below sees this drag's
            // request and not an earlier one.
            const auto before = t.sent("03008");
            const auto b = bench->getBounds(&t.stage());
            auto& touches = t.stage().touches();
            touches.began(b.x + 30, b.y + 30);
            t.frame();
            touches.moved(453, 430);
            t.frame();
            touches.ended(453, 430);
            // The request must be logged before this step ends: the test then finds it already
            // sent and skips its own send, which would have no button to tap.
            ASSERT_TRUE(t.reach([&] { return t.sent("03008") > before; }));
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return nullptr; },  // the drag in open sent it
          [](NoReply& t) {
            // This screen shows that it is alive by closing, not by a second request; the proof is
            // that the team module is gone.
            t.tapAt(590, 177);
            return t.reach([] { return !ModuleManager::getModule(ModuleName::TEAM, false); });
          }};
}

// The move window's change of move.
Row skillRow() {
  return {"MoveChange", "formation", "03005",
          [](NoReply& t) {
            modules::role::Role::openChild(ModuleName::ACTION_SKILL);
            ASSERT_TRUE(t.pumpUntil([] { return skillView() && skillView()->stage(); }));
            t.pumpFor(200);
            // The second move is selected first, so the change button has a different move to ask
            // for.
            t.tap(skillView()->_boxes[1]);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return skillView()->_changeBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The namespace is friend_ with an underscore because friend is a C++ keyword. The result is null
// until the module exists.
std::shared_ptr<modules::friend_::FriendUI> friendView() {
  auto m = std::dynamic_pointer_cast<modules::friend_::Friend>(ModuleManager::getModule(ModuleName::FRIEND, false));
  return m ? m->view() : nullptr;
}

// The friends' "撞缘分".
Row friendRow() {
  return {"RandomFriend", "social", "07031",
          [](NoReply& t) {
            t.home();
            t.tapAt(55, 480);
            ASSERT_TRUE(t.becomesCurrent(ModuleName::FRIEND));
            ASSERT_TRUE(t.reach([] { return friendView() && friendView()->rows().size() == 3; }));
            t.pumpFor(300);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return friendView()->_btn2; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

std::shared_ptr<modules::home::HomeUI> homeView() {
  auto h = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  return h ? h->view() : nullptr;
}
auto weaponView() { return viewOf<modules::weapon::Weapon>(ModuleName::WEAPON); }

// The divine weapon's unseal, after its cost question.
Row weaponRow() {
  return {"WeaponUnseal", "meridian", "03022",
          [](NoReply& t) {
            t.home();
            // The control is awaited apart from the home screen itself, since the tap needs it to
            // exist.
            ASSERT_TRUE(t.reach([] { return homeView() && homeView()->control("_shenbingBtn"); }));
            t.tap(homeView()->control("_shenbingBtn"));
            ASSERT_TRUE(t.becomesCurrent(ModuleName::WEAPON));
            ASSERT_TRUE(t.reach([] { return weaponView() && !weaponView()->pages().empty(); }));
            t.pumpFor(300);
          },
          [](NoReply& t) -> platform::DisplayObjectPtr {
            // Each call taps the unseal button and so raises the question, which makes the same
            // lambda serve the first send and the repeat.
            t.tap(weaponView()->pages()[0].unseal);
            std::shared_ptr<modules::common::FristPayAlert> question;
            // The result of the wait is not needed: if no question turns up in time, the pointer
            // is still null and null is returned.
            t.reach([&] {
              const auto& layer = core::Layer3DManager::getInstance().alertLayer();
              for (int i = 0; layer && i < layer->numChildren(); ++i)
                if (auto q = std::dynamic_pointer_cast<modules::common::FristPayAlert>(layer->getChildAt(i))) question = q;
              return question != nullptr;
            });
            return question ? platform::DisplayObjectPtr(question->okBtn) : nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

}  // namespace

// Runs once for each row of all the instantiations. The row opens its screen, the request is sent
// into silence, and time is pumped to just before and just after the limit, with the bar checked
// on both sides.
TEST_P(NoReply, TheBarGoesAfterTwentySecondsAndTheScreenTakesATapAgain) {
  const Row& row = GetParam();
  loginByTaps();
  ASSERT_TRUE(hud());
  // Queued twice, once for the first request and once for the repeat at the end. This comes before
  // open, because the formation row already sends its request there.
  standin_->server().queueSilence(row.request);
  standin_->server().queueSilence(row.request);
  row.open(*this);
  // A failed ASSERT inside the row's lambda only leaves that lambda. Without this check the test
  // would carry on with a screen that did not open.
  if (HasFatalFailure()) return;
  // Sends only if opening the screen has not done so already, as the formation's drag does.
  if (sent(row.request) == 0) { ASSERT_TRUE(send(row)) << "no " << row.request << " sent"; }
  ASSERT_TRUE(barUp()) << "the screen waits under the bar";
  // The two pumps bracket the 20 second limit: 19000 ms leaves the bar up, and 19000 + 1500 =
  // 20500 ms is past it. Time spent between sending and this line counts too, so less than a
  // second may pass there.
  pumpFor(19000);
  EXPECT_TRUE(barUp()) << "19 s in";
  pumpFor(1500);
  EXPECT_FALSE(barUp());
  // The bar and the HUD's cover are separate things, so each is checked for itself.
  EXPECT_FALSE(hud()->locked());
  // The request id is turned into a std::string so that + joins text, and the whole trace is
  // printed if the phrase is absent.
  EXPECT_NE(trace.find("last request sent: " + std::string(row.request)), std::string::npos) << trace;
  // Comes last because it acts on the screen again: most rows send a second request, which would
  // put the bar back up and spoil the checks above.
  EXPECT_TRUE(row.again(*this)) << "the screen takes no tap after the give-up";
}

// The rows of this file, under their own prefix. Each row names the scenario it needs, so they
// don't depend on their order.
INSTANTIATE_TEST_SUITE_P(Screens, NoReply,
                         ::testing::Values(hockRow(), bagRow(), tokenRow(), soulRow(), teamRow(), skillRow(), friendRow(),
                                           weaponRow()),
                         testsupport::noreply::rowName);
