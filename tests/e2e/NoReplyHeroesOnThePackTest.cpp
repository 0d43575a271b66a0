// The no-reply table's rows of the hero screens: comprehension, the passive wheel and the hero
// information's recruit (the table's test is in NoReplyOnThePackTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/PublicAlert.h"
#include "modules/heroInfo/HeroInfo.h"
#include "modules/heroMind/HeroMind.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/mental/Mental.h"
#include "modules/role/Role.h"
#include "support/noreply/NoReplyTable.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;
using testsupport::noreply::NoReply;
using testsupport::noreply::onAlertLayer;
using testsupport::noreply::Row;
using testsupport::noreply::viewOf;

namespace {

// These helpers look the view up at each call, so a lambda written now works on whatever view
// exists when it runs. The waits test the result for null before using it.
auto mindView() { return viewOf<modules::heroMind::HeroMind>(ModuleName::HERO_MIND); }
auto wheelView() { return viewOf<modules::mental::Mental>(ModuleName::MENTAL); }
auto infoView() { return viewOf<modules::heroInfo::HeroInfo>(ModuleName::HERO_INFO); }
auto visitView() { return viewOf<modules::heroVisit::HeroVisit>(ModuleName::HERO_VISIT); }

// Comprehension's "领悟" on the main hero's first box.
Row mindRow() {
  // A row holds its name, the scenario, the awaited request, then three steps: open the screen,
  // give the button that sends, and show that the screen takes a tap again. Here the last step
  // simply sends once more.
  return {"HeroMind", "mind_arts", "03012",
          [](NoReply& t) {
            t.home();
            ModuleManager::enterModule(ModuleName::HERO_MIND);
            ASSERT_TRUE(t.pumpUntil([] { return mindView() && mindView()->stage(); }));
            t.pumpFor(200);
          },
          [](NoReply&) -> platform::DisplayObjectPtr { return mindView()->_studyBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The passive wheel's paid comprehension, after its cost question.
Row wheelRow() {
  return {"MentalStudy", "mind_arts", "03004",
          [](NoReply& t) {
            t.home();
            // Opened directly as a child of the role module, with the main hero's data passed as
            // the chosen hero, so no tap path through the role page is needed.
            modules::role::Role::openChild(ModuleName::MENTAL,
                                           Value::object({{"choseHero", data::DataManager::getMainHeroData()}}));
            ASSERT_TRUE(t.pumpUntil([] { return wheelView() && wheelView()->stage(); }));
            t.pumpFor(200);
          },
          [](NoReply& t) -> platform::DisplayObjectPtr {
            // The tap that raises the question is part of giving the button, so a second send asks
            // the question again. If no question is found, null is returned.
            t.tap(wheelView()->_upBtn);
            auto ask = onAlertLayer<modules::common::FristPayAlert>();
            return ask ? platform::DisplayObjectPtr(ask->okBtn) : nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The hero information's "招募" from the temple's card, after its question.
Row recruitRow() {
  return {"HeroInfoRecruit", "temple", "03007",
          [](NoReply& t) {
            t.home();
            t.tapAt(315, 379);
            // The card is awaited along with the view, because the next tap is on it.
            ASSERT_TRUE(t.reach([] { return visitView() && visitView()->stage() && visitView()->currentCard(); }));
            t.pumpFor(300);
            t.tap(visitView()->currentCard());
            ASSERT_TRUE(t.reach([] { return infoView() && infoView()->stage(); }));
            t.pumpFor(300);
          },
          [](NoReply& t) -> platform::DisplayObjectPtr {
            auto info = infoView();
            // The question is raised only when none is open, so on the second send an alert that
            // stayed open is used as it is. Otherwise the button whose sname is "getHero" is
            // tapped to raise it.
            if (!info->_alert)
              for (const auto& b : info->_buttons)
                if (b->sname == "getHero") t.tap(b);
            return info->_alert ? platform::DisplayObjectPtr(info->_alert->okBtn) : nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

}  // namespace

// The test body is the TEST_P on the same fixture in NoReplyOnThePackTest.cpp. GoogleTest puts the
// prefix Heroes before the suite name, which keeps these rows apart from those of the other
// instantiations.
INSTANTIATE_TEST_SUITE_P(Heroes, NoReply, ::testing::Values(mindRow(), wheelRow(), recruitRow()),
                         testsupport::noreply::rowName);
