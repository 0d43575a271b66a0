// The screen check's player's-eye rules on a small fixture stage: a patterned backdrop, a screen
// with one button, and a HUD strip at the foot drawn over the screen.
#include "support/screen/ScreenCheck.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/Fonts.h"
#include "modules/common/GameText.h"
#include "platform/text/TextField.h"
#include "platform/ui/ScrollContainer.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

namespace {

using platform::Image;
using platform::Sprite;
using platform::TextField;
using testsupport::ScreenStep;

// The module, its view and the checked step all carry this one name. It also shows up in the
// expected lines, as in "button in fixture.Screen".
constexpr const char* kScreenModule = "fixture.Screen";

// A module with nothing to load. It reports its load as done from within preResLoad, so no frame
// has to pass before the module is up, and it hands out the view the fixture built.
class FixtureModule : public core::Module {
 public:
  // Static because the factory makes the module without arguments. SetUp has to fill it before the
  // switch, and TearDown empties it so the view does not outlive the test.
  static inline std::shared_ptr<core::View> view;
  FixtureModule() : core::Module(kScreenModule) {}
  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    resLoadCallback(1);
  }
  std::shared_ptr<core::IView> screen() const override { return view; }
};

// Builds the stage from back to front: backdrop, screen, HUD. That order decides the results,
// since what is added later is drawn over what came before and takes its taps. The rows below
// change this stage through the public helpers.
class ScreenCheckRules : public ::testing::Test {
 public:
  void SetUp() override {
    testsupport::registerGameFace();
    testsupport::makeBitmapFont("fixturebmp");
    render = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render->ok());
    core::ModuleManager::reset();
    FixtureModule::view = std::make_shared<core::View>();
    FixtureModule::view->setName(kScreenModule);
    core::ModuleManager::registerModuleFactory(kScreenModule, [] { return core::Module::create<FixtureModule>(); });
    core::ModuleManager::switchModule(kScreenModule);

    // Cells of 40 points alternate by the parity of column plus row: (0, 0) is dark, (40, 0) is
    // light and (40, 40) is dark again.
    stage().addChild(std::make_shared<Image>(testsupport::patternTexture(640, 960, [](int x, int y) {
      return 0xFF000000u | (((x / 40 + y / 40) % 2) ? 0x406080u : 0x203040u);
    })));
    stage().addChild(FixtureModule::view);
    screen().addChild(button("okBtn", 320, 300));
    hud = std::make_shared<Sprite>();
    hud->setName("hud");
    auto bg = std::make_shared<Image>(testsupport::solidTexture(640, 100, 0x806040));
    bg->setName("hudBg");
    // With a height of 100 the strip fills y 860 to 960, the foot of the 640 x 960 stage. A button
    // at y 900 therefore lies wholly under it.
    bg->setY(860);
    hud->addChild(bg);
    stage().addChild(hud);
  }
  void TearDown() override {
    // The children go while the renderer still exists, and the renderer itself goes last. The test
    // on render covers a SetUp that stopped before making it.
    if (render) stage().removeChildren(0, -1, true);
    FixtureModule::view.reset();
    core::ModuleManager::reset();
    // The bitmap font is dropped because every SetUp registers it anew. The game face stays, and
    // registerGameFace returns early when it finds it.
    platform::text::Fonts::instance().unregister("fixturebmp");
    render.reset();
  }
  platform::Stage& stage() { return render->stage(); }
  Sprite& screen() { return *FixtureModule::view; }

  // x and y are the centre, not the corner: (320, 300) with a 100 x 40 texture gives the box (270,
  // 280, 100, 40) seen in the expected lines. Reports take the name from sname.
  static std::shared_ptr<modules::common::ButtomItem> button(const std::string& sname, double x, double y) {
    auto b = std::make_shared<modules::common::ButtomItem>(testsupport::solidTexture(100, 40, 0x30C060), false, x, y);
    b->sname = sname;
    return b;
  }
  // x and y are the corner of a 200 x 30 field. The ink starts 2 points in and down, and these
  // characters are 12 wide, so four of them at (600, 100) are reported at (602, 102, 48, 15).
  static std::shared_ptr<TextField> text(const std::string& t, double x, double y) {
    auto f = std::make_shared<TextField>(200, 30, t);
    f->setPosition(x, y);
    return f;
  }
  static std::shared_ptr<Image> picture(const std::string& name, double x, double y, int w, int h) {
    auto i = std::make_shared<Image>(testsupport::solidTexture(w, h, 0xC04040));
    i->setName(name);
    i->setPosition(x, y);
    return i;
  }
  // A list of 300 x 100 whose second row, 300 below the first, is out of its view.
  std::shared_ptr<platform::ui::ScrollContainer> list(bool rowInView) {
    auto l = std::make_shared<platform::ui::ScrollContainer>(300, 100);
    l->setPosition(50, 600);
    auto row = std::make_shared<Sprite>();
    // At 300 the row starts far below the 100-high window, so its overlapping texts and its button
    // should go unreported. At 0 the same texts must be reported.
    row->setY(rowInView ? 0 : 300);
    row->addChild(text("甲乙", 0, 0));
    row->addChild(text("丙丁", 5, 5));
    row->addChild(button("rowBtn", 150, 20));
    l->addContent(std::make_shared<Sprite>());
    l->addContent(row);
    l->updateBounds();
    screen().addChild(l);
    return l;
  }

  std::unique_ptr<testsupport::RenderFixture> render;
  std::shared_ptr<Sprite> hud;
};

// One case of the table: change alters the fresh stage and the step, and both lists are compared
// whole, so wording, order and number of lines must match.
struct Row {
  const char* what;
  std::function<void(ScreenCheckRules&, ScreenStep&)> change;
  std::vector<std::string> problems;
  std::vector<std::string> notes;
};

TEST_F(ScreenCheckRules, EachRuleReportsItsExactLine) {
  // The cover spans 220 to 420 across and 250 to 350 down, which takes in the whole button. That
  // gives 100% and puts the tap at its centre on the cover.
  const std::string okCovered = "okBtn at (270, 280, 100, 40) is 100% covered by cover at (220, 250, 200, 100)";
  const std::string okBlocked =
      "okBtn at (270, 280, 100, 40) is not reached: a tap at (320, 300) lands on cover at (220, 250, 200, 100)";
  // Listing okBtn matters: a listed control is reported for being covered and for not being
  // reached. Where the step does not list it, as in the dialog row without a veil, just the second
  // line appears.
  const auto coverOk = [](ScreenCheckRules& t, ScreenStep& s) {
    t.screen().addChild(picture("cover", 220, 250, 200, 100));
    s.controls = {"okBtn"};
  };
  const Row rows[] = {
      {"the bare fixture", [](ScreenCheckRules&, ScreenStep&) {}, {}, {}},
      {"a control under an opaque sibling", coverOk, {okCovered, okBlocked}, {}},
      {"a control under the HUD",
       [](ScreenCheckRules& t, ScreenStep& s) {
         t.screen().addChild(button("bagBtn", 320, 900));
         s.controls = {"okBtn", "bagBtn"};
       },
       {"bagBtn at (270, 880, 100, 40) is 100% covered by hudBg at (0, 860, 640, 100)",
        "bagBtn at (270, 880, 100, 40) is not reached: a tap at (320, 900) lands on hudBg at (0, 860, 640, 100)"},
       {}},
      {"an unnamed control given as the object, under the HUD",
       [](ScreenCheckRules& t, ScreenStep& s) {
         auto b = button("", 320, 900);
         t.screen().addChild(b);
         // The step holds the object itself, since there is no name to find it by. The report then
         // describes it by its kind and its module.
         s.uses = {b};
       },
       {"button in fixture.Screen at (270, 880, 100, 40) is 100% covered by hudBg at (0, 860, 640, 100)",
        "button in fixture.Screen at (270, 880, 100, 40) is not reached: a tap at (320, 900) lands on hudBg at (0, 860, 640, 100)"},
       {}},
      {"a text past the right edge",
       [](ScreenCheckRules& t, ScreenStep& s) {
         // The ink runs from 602 to 650, ten points past the 640 wide design space.
         t.screen().addChild(text("远方来客", 600, 100));
         s.texts = {"远方来客"};
       },
       {"text \"远方来客\" at (602, 102, 48, 15) runs past the right edge of the design space"},
       {}},
      {"a text centred on its kept box, drawn past the right edge",
       [](ScreenCheckRules& t, ScreenStep& s) {
         auto f = std::make_shared<modules::common::GameText>(200, 30, "远方来客", 460, 100, false, "right", 12);
         f->keepBox();
         t.screen().addChild(f);
         s.texts = {"远方来客"};
       },
       {"text \"远方来客\" at (609, 102, 49, 15) runs past the right edge of the design space"},
       {}},
      {"a line wider than its text's own box",
       [](ScreenCheckRules& t, ScreenStep&) {
         auto f = text("远方来客远方来客", 100, 300);
         // Auto-size and wrapping are both turned off, so the line can neither widen its box nor
         // break. Eight characters need 96 points but the box ends at x 160, so the report gives
         // the 58 that show from 102 on.
         f->setAutoSize(platform::text::AutoSize::None);
         f->setWordWrap(false);
         f->setWidth(60);
         t.screen().addChild(f);
       },
       {"text \"远方来客远方来客\" at (102, 302, 58, 15) is cut by its own box of 60 x 30"},
       {}},
      {"a listed control not on screen", [](ScreenCheckRules&, ScreenStep& s) { s.controls = {"nosuchBtn"}; },
       {"control nosuchBtn is not on screen"}, {}},
      {"two overlapping texts",
       [](ScreenCheckRules& t, ScreenStep&) {
         // The inks share x 107 to 126 and y 507 to 517, so they truly cross. It is not merely
         // their 200 x 30 fields that do.
         t.screen().addChild(text("甲乙", 100, 500));
         t.screen().addChild(text("丙丁", 105, 505));
       },
       {"text \"甲乙\" at (102, 502, 24, 15) overlaps text \"丙丁\" at (107, 507, 24, 15)"},
       {}},
      {"a dialog's text over a page's text that its plate hides",
       [](ScreenCheckRules& t, ScreenStep&) {
         t.screen().addChild(text("甲乙", 100, 500));
         // The plate comes between the two texts, so it hides the first and not the second. One
         // visible text has nothing to overlap.
         t.screen().addChild(picture("dialogBg", 90, 490, 200, 60));
         t.screen().addChild(text("丙丁", 105, 505));
       },
       {}, {}},
      {"two texts run together under a dialog that hides both",
       [](ScreenCheckRules& t, ScreenStep&) {
         t.screen().addChild(text("甲乙", 100, 500));
         t.screen().addChild(text("丙丁", 105, 505));
         // Here the plate is added last and hides both texts, so their overlap cannot be seen and
         // is not reported.
         t.screen().addChild(picture("dialogBg", 90, 490, 200, 60));
       },
       {}, {}},
      {"a text and its shadow",
       [](ScreenCheckRules& t, ScreenStep&) {
         t.screen().addChild(text("甲乙", 100, 500));
         // The same words one point off count as a shadow. In the overlap row above the words
         // differ, and that is reported.
         t.screen().addChild(text("甲乙", 101, 501));
       },
       {}, {}},
      {"overlapping texts in a row in view", [](ScreenCheckRules& t, ScreenStep&) { t.list(true); },
       {"text \"甲乙\" at (52, 602, 24, 15) overlaps text \"丙丁\" at (57, 607, 24, 15)"}, {}},
      {"overlapping texts and a button in a scrolled-out row", [](ScreenCheckRules& t, ScreenStep&) { t.list(false); },
       {}, {}},
      {"a veil the step does not name",
       [](ScreenCheckRules& t, ScreenStep& s) {
         auto v = std::make_shared<platform::Quad>(640, 960, 0x000000);
         v->setName("veil");
         // A half-clear veil hides nothing, so there is no line about covering. It still takes the
         // tap, which leaves the one about reach.
         v->setAlpha(0.5);
         t.stage().addChild(v);
         s.controls = {"okBtn"};
       },
       {"okBtn at (270, 280, 100, 40) is not reached: a tap at (320, 300) lands on veil at (0, 0, 640, 960)"},
       {}},
      {"a dialog over its veil, over a screen's button the step does not list",
       [](ScreenCheckRules& t, ScreenStep&) {
         auto v = std::make_shared<platform::Quad>(640, 960, 0x000000);
         v->setAlpha(0.5);
         t.stage().addChild(v);
         // The veil beneath the dialog marks the screen below as out of use, so its unlisted
         // button is not reported. The next row drops the veil, and the same button is then
         // reported.
         t.stage().addChild(picture("dialogBg", 220, 250, 200, 100));
       },
       {}, {}},
      {"a dialog over a screen's button with no veil between",
       [](ScreenCheckRules& t, ScreenStep&) { t.stage().addChild(picture("dialogBg", 220, 250, 200, 100)); },
       {"okBtn at (270, 280, 100, 40) is not reached: a tap at (320, 300) lands on dialogBg at (220, 250, 200, 100)"},
       {}},
      {"a veil named by the step",
       [](ScreenCheckRules& t, ScreenStep& s) {
         auto v = std::make_shared<platform::Quad>(640, 960, 0x000000);
         v->setName("veil");
         v->setAlpha(0.5);
         t.stage().addChild(v);
         s.controls = {"okBtn"};
         // This is the one difference from the earlier veil row: naming the veil tells the check
         // that it is meant to be there, and the tap that lands on it is no problem.
         s.veils = {"veil"};
       },
       {}, {}},
      {"a character the bitmap face lacks",
       [](ScreenCheckRules& t, ScreenStep&) {
         auto f = text("攻+12", 100, 400);
         // The fixture's bitmap font has glyphs for "+-/0123456789:" alone, so "+12" is drawn and
         // the first character is the one reported.
         f->setFontName("fixturebmp");
         t.screen().addChild(f);
       },
       {"text \"攻+12\" at (102, 402, 26, 14) draws no glyph for \"攻\""},
       {}},
      {"an allowance with a reason",
       [coverOk](ScreenCheckRules& t, ScreenStep& s) {
         coverOk(t, s);
         // The pattern fits both lines about the button, so both move from the problems to the
         // notes, each with the reason in brackets.
         s.allow = {{"okBtn at", "the cover waits for its mend"}};
       },
       {},
       {"allowed: " + okCovered + " (the cover waits for its mend)",
        "allowed: " + okBlocked + " (the cover waits for its mend)"}},
      {"an allowance with a gap",
       [coverOk](ScreenCheckRules& t, ScreenStep& s) {
         coverOk(t, s);
         // The star stands for any text between the two parts, here the button's box and the
         // percentage. The line about the tap reads "lands on cover" instead, so it stays a
         // problem.
         s.allow = {{"okBtn at * covered by cover", "the cover waits for its mend"}};
       },
       {okBlocked},
       {"allowed: " + okCovered + " (the cover waits for its mend)"}},
      {"an allowance without a reason",
       [coverOk](ScreenCheckRules& t, ScreenStep& s) {
         coverOk(t, s);
         // An allowance that gives no reason excuses nothing: both problems stay, and the
         // allowance is reported as a third.
         s.allow = {{"okBtn at", ""}};
       },
       {okCovered, okBlocked, "the allowance \"okBtn at\" has no reason"},
       {}},
      {"a road's allowance",
       [coverOk](ScreenCheckRules& t, ScreenStep& s) {
         coverOk(t, s);
         // allowing returns the step with the road's allowances added. As the next two rows show,
         // one of these that matches nothing stays silent, while one in the step's own allow list
         // leaves a note.
         s = testsupport::allowing(s, {{"okBtn at * lands on cover", "the cover waits for its mend"}});
       },
       {okCovered},
       {"allowed: " + okBlocked + " (the cover waits for its mend)"}},
      {"a road's allowance that matches nothing at this step",
       [](ScreenCheckRules&, ScreenStep& s) { s = testsupport::allowing(s, {{"bagBtn at", "the bag waits"}}); }, {}, {}},
      {"an allowance that matches nothing",
       [](ScreenCheckRules&, ScreenStep& s) { s.allow = {{"bagBtn at", "the bag waits"}}; },
       {},
       {"the allowance \"bagBtn at\" matched no problem (the bag waits)"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The framework has already run SetUp once, so each row first clears the stage and then builds
    // it anew. No row sees another's changes, and the framework's own TearDown clears up after the
    // last.
    TearDown();
    SetUp();
    ScreenStep s;
    s.module = kScreenModule;
    row.change(*this, s);
    // The changed stage is drawn once before the check, which is handed the renderer along with
    // the stage.
    render->renderer().renderFrame(stage());
    std::vector<std::string> notes;
    EXPECT_EQ(testsupport::screenProblems(render->renderer(), stage(), s, &notes), row.problems);
    EXPECT_EQ(notes, row.notes);
  }
}

TEST_F(ScreenCheckRules, ExpectReachableNamesWhatTakesTheTap) {
  // okBtn is child 0 because SetUp adds it to the screen first. The cast is unchecked, so this
  // depends on that order.
  auto ok = std::static_pointer_cast<modules::common::ButtomItem>(screen().getChildAt(0));
  EXPECT_TRUE(testsupport::expectReachable(stage(), ok));
  screen().addChild(picture("cover", 220, 250, 200, 100));
  // Starts as true so that the last check proves the call returned false.
  bool reached = true;
  // Passes if the call records exactly one non-fatal failure holding this text. The expected
  // failure is caught here and does not fail the test.
  EXPECT_NONFATAL_FAILURE(reached = testsupport::expectReachable(stage(), ok),
                          "okBtn at (270, 280, 100, 40) is not reached: a tap at (320, 300) lands on cover");
  EXPECT_FALSE(reached);
}

TEST_F(ScreenCheckRules, OneFailureListsEveryProblem) {
  screen().addChild(picture("cover", 220, 250, 200, 100));
  screen().addChild(text("远方来客", 600, 100));
  ScreenStep s;
  s.module = kScreenModule;
  s.texts = {"远方来客"};
  // The macro accepts exactly one failure, so both problems must arrive in a single message, the
  // text before the button. The inner EXPECT_FALSE would add a second failure if screenStep
  // returned true, so the return value is checked too.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(testsupport::screenStep(render->renderer(), stage(), s)),
                          "screen step fixture.Screen:\n"
                          "  text \"远方来客\" at (602, 102, 48, 15) runs past the right edge of the design space\n"
                          "  okBtn at (270, 280, 100, 40) is not reached");
}

}  // namespace
