// The generated pack as the built screens show it, on the road of a new account against the
// stand-in (login, its panel and server list, role creation, home with the HUD, chat, settings,
// the plot box, the connection-lost dialog): every pack picture is drawn at its own size (no screen stretches
// it), and every text reads on what is drawn under it (contrast at least 4.5). On those screens
// and on every screen of the world scenario's road, no picture shows its own file name.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/ClientDataManager.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/chat/ChatArea.h"
#include "modules/drop/Drop.h"
#include "modules/drop/DropUI.h"
#include "modules/gameSet/GameSet.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/home/Home.h"
#include "modules/roleReg/RoleReg.h"
#include "modules/roleReg/RoleRegUI.h"
#include "modules/start/ui/ServerBox.h"
#include "modules/start/ui/ServerChooser.h"
#include "modules/start/ui/StartUI.h"
#include "data/StageTables.h"
#include "data/StoryDB.h"
#include "modules/start/Start.h"
#include "modules/talk/Talk.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "shell/Test99.h"
#include "support/runtime/WallSafety.h"
#include "support/display/RenderFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/pack/PackLook.h"
#include "support/pack/WorldRoad.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// Pictures that a screen scales on purpose: bars filled by a ratio.
bool stretchedOnPurpose(const std::string& name) {
  return name == "loading_val" || name == "expVal1" || name == "exp_box_val" || name == "expBar";
}

// Pictures drawn at their own size whose place fixes that size: the screen's backgrounds fill
// it, and its bars and panels span it (stage width x height).
struct Span {
  const char* name;
  double w, h;
};
constexpr Span kSpans[] = {{"bg_start", 640, 960},  {"bg_1", 640, 480},    {"bg_2", 640, 480},
                           {"bg_main", 640, 960},   {"msgBg", 640, 30},    {"chatBoxBg", 640, 523},
                           {"top_bg", 640, 100},    {"navBg", 640, 70}};

class PackLook : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>(
        "new_account", [](standin::StandinOptions& o) { o.localPlay = true; });
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    modules::home::Home::createBottomMenu = false;
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); }});
  }

  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o && o->stage());
    const auto r = o->getBounds(&stage());
    stage().touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);
  }

  // Every pack texture by the name it was loaded under.
  testsupport::PackNames packNames() {
    return testsupport::packNames({&core::Global::assetManager(), &modules::start::Start::assetManager(),
                                   &modules::roleReg::RoleReg::assetManager(), &modules::home::Home::assetManager(),
                                   &modules::gameSet::GameSet::assetManager(),
                                   &modules::heroVisit::HeroVisit::assetManager()});
  }

  template <class F>
  void walk(const platform::DisplayObjectPtr& o, const F& f) {
    if (!o || !o->visible() || !(o->alpha() > 0)) return;
    f(o);
    if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o))
      for (int i = 0; i < c->numChildren(); ++i) walk(c->getChildAt(i), f);
  }

  // Pack pictures shown at another size than their own: "name WxH at wxh".
  std::vector<std::string> misfits() {
    const auto names = packNames();
    std::vector<std::string> out;
    walk(stage().shared_from_this(), [&](const platform::DisplayObjectPtr& o) {
      // Images, and nine-slice images (stretched by their grid, still made at the size they show at).
      platform::TexturePtr tex;
      if (auto img = std::dynamic_pointer_cast<platform::Image>(o)) tex = img->texture();
      if (auto nine = std::dynamic_pointer_cast<platform::NineSliceImage>(o)) tex = nine->texture();
      if (!tex) return;
      auto it = names.find(tex.get());
      if (it == names.end() || stretchedOnPurpose(it->second)) return;
      const auto m = o->getTransformationMatrix(&stage());
      const auto own = o->getBounds(o.get());
      const double w = own.width * std::hypot(m.a, m.b), h = own.height * std::hypot(m.c, m.d);
      const double tw = tex->width(), th = tex->height();
      for (const auto& span : kSpans)
        if (it->second == span.name) {
          const auto b = o->getBounds(&stage());
          spansSeen_.insert(span.name);
          if (std::abs(b.width - span.w) > 1.0 || std::abs(b.height - span.h) > 1.0) {
            std::ostringstream s;
            s << span.name << " spans " << b.width << "x" << b.height << ", its place is " << span.w << "x" << span.h;
            out.push_back(s.str());
          }
        }
      if (std::abs(w - tw) > 1.0 || std::abs(h - th) > 1.0) {
        std::ostringstream s;
        s << it->second << " " << tw << "x" << th << " at " << std::lround(w) << "x" << std::lround(h);
        out.push_back(s.str());
      }
    });
    return out;
  }

  // Texts are checked under root: a box over a veiled screen reads on its own, the veiled
  // screen behind it need not.
  void check(const std::string& screen, platform::DisplayObjectPtr root = nullptr) {
    pumpFor(1000);
    for (const auto& m : misfits()) ADD_FAILURE() << screen << ": " << m;
    const auto names = packNames();
    for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(),
                                                      root ? root : stage().shared_from_this(), names))
      ADD_FAILURE() << screen << ": " << u;
    render_->renderer().renderFrame(stage());
    if (SDL_Surface* shot = render_->renderer().readPixels()) {
      for (const auto& f : testsupport::fileNamesDrawn(shot, stage(), names)) ADD_FAILURE() << screen << ": " << f;
      SDL_FreeSurface(shot);
    }
    render_->renderer().savePng(testsupport::outputPath("pack_look_" + screen + ".png"));
  }

  std::set<std::string> spansSeen_;
  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

// The world scenario's road by taps, each screen looked at as a player sees the pack.
class PackLookOnTheWorld : public testsupport::WorldRoad {
 protected:
  void onScreen(const testsupport::ScreenStep& s) override {
    auto managers = s.managers;
    for (const auto* m : {&modules::start::Start::assetManager(), &modules::roleReg::RoleReg::assetManager(),
                          &modules::home::Home::assetManager()})
      managers.push_back(m);
    const auto names = testsupport::packNames(managers);
    for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), stage().shared_from_this(), names))
      ADD_FAILURE() << s.png << ": " << u;
    render_->renderer().renderFrame(stage());
    if (SDL_Surface* shot = render_->renderer().readPixels()) {
      for (const auto& f : testsupport::fileNamesDrawn(shot, stage(), names)) ADD_FAILURE() << s.png << ": " << f;
      SDL_FreeSurface(shot);
    }
    render_->renderer().savePng(testsupport::outputPath("pack_look_" + s.png));
    ++screens_;
  }
  int screens_ = 0;
};

// A label written as the generator wrote them: the pack's face, one ink, at (x, y).
void writeLabel(SDL_Surface* s, const std::string& text, int size, SDL_Color ink, int x, int y) {
  if (!TTF_WasInit()) TTF_Init();
  const char* env = std::getenv("JIANGHU_TEXT_GAME_FACE_PATH");
  TTF_Font* f = TTF_OpenFontIndex(env && *env ? env : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", size, 0);
  ASSERT_TRUE(f);
  SDL_Surface* t = TTF_RenderUTF8_Blended(f, text.c_str(), ink);
  TTF_CloseFont(f);
  ASSERT_TRUE(t);
  SDL_Rect at{x, y, t->w, t->h};
  SDL_BlitSurface(t, nullptr, s, &at);
  SDL_FreeSurface(t);
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
Surface picture(std::uint32_t argb) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, 240, 90, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  SDL_FillRect(s.get(), nullptr, argb);
  // A band of another colour, so that the ground is not flat everywhere.
  SDL_Rect band{0, 60, 240, 30};
  SDL_FillRect(s.get(), &band, 0xFF806040);
  return s;
}

std::shared_ptr<modules::start::StartUI> loginScreen() {
  auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
  return start ? start->ui() : nullptr;
}

}  // namespace

TEST_F(PackLook, EveryPictureAtItsPlacedSizeAndEveryTextReadableOnTheBuiltScreens) {
  ASSERT_TRUE(data::ClientDataManager::saveLastAccount("u1001", "abc123"));
  ASSERT_TRUE(pumpUntil([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  auto ui = loginScreen();
  // The enter button's pulse held at rest.
  platform::Juggler::main().removeTweens(ui->interBtn().get());
  ui->interBtn()->setScale(1);
  check("login");
  tap(ui->passportBtn());
  ASSERT_TRUE(ui->accountPanel());
  check("login_panel");
  tap(ui->passportBtn());
  tap(ui->serverBtn());
  ASSERT_TRUE(ui->chooser());
  check("server_list");
  tap(ui->chooser()->rows()[0]->background());
  platform::Juggler::main().removeTweens(ui->interBtn().get());
  ui->interBtn()->setScale(1);

  tap(ui->interBtn());
  ASSERT_TRUE(shown(ModuleName::ROLE_REG)) << current();
  auto reg = std::dynamic_pointer_cast<modules::roleReg::RoleReg>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(reg && reg->ui());
  check("role_creation");
  reg->ui()->input()->setText("张三");
  reg->ui()->enter();

  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  ASSERT_TRUE(pumpUntil([] { return modules::bottommenu::BottomMenu::current() != nullptr; }));
  check("home");
  {
    auto view = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getCurrentModule())->view();
    // The gift's countdown shows whole: its box is as wide as the gift's picture.
    ASSERT_TRUE(view->prizeBox());
    ASSERT_TRUE(pumpUntil([&] { return !view->prizeBox()->labelText().empty(); }));
    for (const auto& c : testsupport::textsCutByTheirBox(view->prizeBox())) ADD_FAILURE() << "home: " << c;
    // The header's ornaments frame it: none of the portrait's pixels is covered by them.
    ASSERT_TRUE(view->headBox());
    const auto head = view->headBox()->getBounds(&stage());
    auto frameWith = [&](bool ornaments) {
      for (const char* n : {"dragon", "dragonRight"})
        if (auto d = view->getChildByName(n)) d->setVisible(ornaments);
      render_->renderer().renderFrame(stage());
      return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(render_->renderer().readPixels(), SDL_FreeSurface);
    };
    auto bare = frameWith(false), dressed = frameWith(true);
    ASSERT_TRUE(bare && dressed);
    int covered = 0;
    for (int y = std::max(0, int(head.y)); y < int(head.y + head.height) && y < bare->h; ++y)
      for (int x = std::max(0, int(head.x)); x < int(head.x + head.width) && x < bare->w; ++x) {
        const auto at = [&](SDL_Surface* f) { return static_cast<const Uint32*>(f->pixels)[y * f->pitch / 4 + x]; };
        covered += at(bare.get()) != at(dressed.get());
      }
    EXPECT_EQ(covered, 0) << "the ornaments cover " << covered << " pixels of the portrait";
  }
  auto& hud = *modules::bottommenu::BottomMenu::current();
  hud.showChatBox();
  frame(400);
  check("chat");
  tap(hud._chatArea->closeBtn);

  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getCurrentModule());
  ASSERT_TRUE(home && home->view());
  tap(home->view()->control("gameSetBtn"));
  ASSERT_TRUE(shown("gameSet.GameSet")) << current();
  check("settings");

  // A plot of two lines, its box over the settings screen.
  auto line = [](const char* pos, const char* name, const char* head) {
    auto l = std::make_shared<data::TalkVO>();
    l->showPos = pos;
    l->name = name;
    l->content = "江湖路远，<font color='#FFCC00'>珍重</font>。";
    l->headRes = head;
    return l;
  };
  data::StoryDB::getInstance().db[9901] = {line("1", "店小二", "1"), line("2", "张三", "0")};
  auto talk = std::dynamic_pointer_cast<modules::talk::Talk>(ModuleManager::getModule(ModuleName::TALK));
  ASSERT_TRUE(talk);
  talk->story(9901);
  ASSERT_TRUE(pumpUntil([&] { return talk->view() && talk->view()->stage(); }));
  check("plot", talk->view());
  core::Layer3DManager::getInstance().removeToAlertLayer(talk->view());
  data::StoryDB::getInstance().db.erase(9901);

  auto dialog = std::make_shared<modules::drop::DropUI>();
  stage().addChild(dialog);
  check("dialog", dialog);
  dialog->removeFromParent();
  for (const auto& span : kSpans) EXPECT_TRUE(spansSeen_.count(span.name)) << span.name << " was never shown";
}

// The file-name finder: a name written in any of the generator's sizes and inks, whole or cut to
// twelve letters, is found where it stands; a caption, another name or a bare picture is not.
TEST(PackLookFileNames, AreFoundWhereWrittenAndNowhereElse) {
  struct Case {
    const char* written;
    int size;
    std::uint32_t ground;
    SDL_Color ink;
    const char* lookedFor;
    bool found;
  };
  const SDL_Color white{255, 255, 255, 255}, light{240, 240, 240, 255}, dark{40, 30, 20, 255};
  const Case cases[] = {
      {"fightText", 9, 0xFF3A2A50, white, "fightText", true},
      {"bottomHome", 12, 0xFF40603A, light, "bottomHome", true},
      {"ui1", 14, 0xFF705A40, white, "ui1", true},
      {"commonBg2", 8, 0xFFEADBB8, dark, "commonBg2", true},
      {"skillBorder1", 10, 0xFF202020, white, "skillBorder1", true},
      // The generator's corner labels cut long names to twelve letters.
      {"heroBreakSho", 9, 0xFF202020, white, "heroBreakShowBg", true},
      {"闯荡", 12, 0xFF3A2A50, white, "fightText", false},
      {"bottomRole", 12, 0xFF40603A, white, "bottomHome", false},
      {"", 12, 0xFF40603A, white, "bottomHome", false},
  };
  for (const auto& c : cases) {
    auto s = picture(c.ground);
    if (*c.written) writeLabel(s.get(), c.written, c.size, c.ink, 30, 20);
    EXPECT_EQ(testsupport::nameDrawnIn(s.get(), {0, 0, 240, 90}, c.lookedFor), c.found)
        << "\"" << c.written << "\" at " << c.size << " looked for as " << c.lookedFor;
    // Only inside the area looked at.
    if (c.found) {
      EXPECT_FALSE(testsupport::nameDrawnIn(s.get(), {100, 0, 140, 90}, c.lookedFor)) << c.written;
    }
  }
}

TEST_F(PackLookOnTheWorld, NoPictureShowsItsFileNameAndEveryTextReadsOnEveryScreenOfTheRoad) {
  walkTheRoad();
  EXPECT_GE(screens_, 20) << "the road ended early";
}

// The contrast finder measures what a player reads a text on: the ground right under its letters,
// not the rest of its box, and not a text that something opaque covers.
class PackLookTexts : public testsupport::OnThePackTest {};

TEST_F(PackLookTexts, AreMeasuredOnWhatLiesUnderTheirLettersAndOnlyWhenSeen) {
  struct Case {
    const char* what;
    std::uint32_t underLetters, restOfBox;
    bool covered;
    bool reported;
  };
  const Case cases[] = {
      {"black on a dark ground", 0x202020, 0x202020, false, true},
      {"black on black: the letters change no pixel, yet they are there", 0x000000, 0x000000, false, true},
      {"black on a dark ground, covered by a panel", 0x202020, 0x202020, true, false},
      {"black on a light strip, the box running on over a dark ground", 0xF0F0F0, 0x202020, false, false},
      {"black on a dark strip, the box running on over a light ground", 0x202020, 0xF0F0F0, false, true},
  };
  ASSERT_TRUE(platform::text::Fonts::instance().registerGameFace());
  for (const auto& c : cases) {
    testsupport::RenderFixture render;
    ASSERT_TRUE(render.ok());
    auto& stage = render.stage();
    auto ground = std::make_shared<platform::Quad>(640, 960, c.restOfBox);
    stage.addChild(ground);
    auto strip = std::make_shared<platform::Quad>(300, 34, c.underLetters);
    strip->setPosition(20, 20);
    stage.addChild(strip);
    auto text = std::make_shared<platform::TextField>(300, 120, "江湖路远");
    auto format = text->format();
    format.size = 24;
    format.color = 0x000000;
    text->setFormat(format);
    text->setPosition(20, 20);
    stage.addChild(text);
    if (c.covered) {
      auto panel = std::make_shared<platform::Quad>(400, 200, 0x806040);
      panel->setPosition(0, 0);
      stage.addChild(panel);
    }
    const auto found = testsupport::unreadableTexts(render.renderer(), stage, stage.shared_from_this(), {});
    EXPECT_EQ(!found.empty(), c.reported) << c.what << (found.empty() ? "" : ": " + found.front());
  }
}

// Large text (24 points, or 19 in bold, at the size it is drawn) needs 3; other text 4.5. The
// grounds are the item rows' stripe over a white and over a parchment body, under their red.
TEST_F(PackLookTexts, LargeTextNeedsLessContrastThanSmallText) {
  struct Case {
    const char* what;
    std::uint32_t ground;
    int size;
    bool bold;
    double scale;
    bool reported;
  };
  const Case cases[] = {
      {"20 bold at 3.1", 0xD5D0BD, 20, true, 1, false},
      {"20 regular at 3.1", 0xD5D0BD, 20, false, 1, true},
      {"18 bold at 3.1", 0xD5D0BD, 18, true, 1, true},
      {"24 regular at 3.1", 0xD5D0BD, 24, false, 1, false},
      {"16 bold drawn at 1.25 times, so 20", 0xD5D0BD, 16, true, 1.25, false},
      {"24 bold drawn at half size, so 12", 0xD5D0BD, 24, true, 0.5, true},
      {"20 bold at 2.5", 0xC8BA92, 20, true, 1, true},
  };
  ASSERT_TRUE(platform::text::Fonts::instance().registerGameFace());
  for (const auto& c : cases) {
    testsupport::RenderFixture render;
    ASSERT_TRUE(render.ok());
    auto& stage = render.stage();
    stage.addChild(std::make_shared<platform::Quad>(640, 960, c.ground));
    auto text = std::make_shared<platform::TextField>(300, 120, "+300 攻击");
    auto format = text->format();
    format.size = c.size;
    format.bold = c.bold;
    format.color = 0xE60012;
    text->setFormat(format);
    text->setPosition(20, 20);
    text->setScale(c.scale);
    stage.addChild(text);
    const auto found = testsupport::unreadableTexts(render.renderer(), stage, stage.shared_from_this(), {});
    EXPECT_EQ(!found.empty(), c.reported) << c.what << (found.empty() ? "" : ": " + found.front());
  }
}
