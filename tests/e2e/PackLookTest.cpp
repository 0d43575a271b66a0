// The generated pack as the built screens show it, on the road of a new account against the
// stand-in (login, its panel and server list, role creation, home with the HUD, chat, settings,
// the plot box, the connection-lost dialog): every pack picture is drawn at its own size (no screen stretches
// it), and every text reads on what is drawn under it (contrast at least 4.5).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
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
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/text/TextField.h"
#include "shell/Test99.h"
#include "support/runtime/WallSafety.h"
#include "support/display/RenderFixture.h"
#include "support/pack/OnThePack.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

double luminance(std::uint32_t rgb) {
  auto lin = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
}
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
    modules::drop::Drop::removeListenerDrop();
    core::net::GameNet::dispose();
    shell_.reset();
    OnThePackTest::TearDown();
    data::DataManager::reset();
    core::Global::passport.clear();
    core::Global::authKey.clear();
    standin_.reset();
    storage_.reset();
    platform::Settings::instance().clear();
    conf::GameConfig::applySettings();
    render_.reset();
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
  std::map<const platform::Texture*, std::string> packNames() {
    std::map<const platform::Texture*, std::string> names;
    platform::assets::AssetManager* managers[] = {
        &core::Global::assetManager(),          &modules::start::Start::assetManager(),
        &modules::roleReg::RoleReg::assetManager(), &modules::home::Home::assetManager(),
        &modules::gameSet::GameSet::assetManager(), &modules::heroVisit::HeroVisit::assetManager()};
    for (auto* m : managers)
      for (const auto& n : m->getTextureNames())
        if (auto t = m->getTexture(n)) names.emplace(t.get(), n);
    return names;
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

  // The topmost pack picture under a point of the stage.
  std::string pictureAt(double x, double y) {
    const auto names = packNames();
    std::string top = "no pack picture";
    walk(stage().shared_from_this(), [&](const platform::DisplayObjectPtr& o) {
      auto img = std::dynamic_pointer_cast<platform::Image>(o);
      if (!img || !img->texture() || !img->getBounds(&stage()).contains(x, y)) return;
      if (auto it = names.find(img->texture().get()); it != names.end()) top = it->second;
    });
    return top;
  }

  // Texts whose colour does not read on what is drawn under them: "text ink on body (ratio)".
  std::vector<std::string> unreadable(const platform::DisplayObjectPtr& root) {
    std::vector<std::shared_ptr<platform::TextField>> texts;
    walk(root, [&](const platform::DisplayObjectPtr& o) {
      auto t = std::dynamic_pointer_cast<platform::TextField>(o);
      if (t && !t->text().empty() && !t->isHtml()) texts.push_back(t);
    });
    std::vector<std::string> out;
    for (const auto& t : texts) {
      const auto box = t->getBounds(&stage()).intersection({0, 0, 640, 960});
      if (box.isEmpty()) continue;
      t->setVisible(false);
      render_->renderer().renderFrame(stage());
      SDL_Surface* shot = render_->renderer().readPixels();
      t->setVisible(true);
      if (!shot) continue;
      // The body is the commonest colour of the text's box.
      std::map<std::uint32_t, int> counts;
      for (int y = int(box.y); y < int(box.y + box.height) && y < shot->h; ++y)
        for (int x = int(box.x); x < int(box.x + box.width) && x < shot->w; ++x)
          ++counts[static_cast<const std::uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF];
      SDL_FreeSurface(shot);
      if (counts.empty()) continue;
      const auto body =
          std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
      const std::uint32_t ink = t->format().color & 0xFFFFFF;
      const double ratio = contrast(ink, body);
      if (ratio < 4.5) {
        std::ostringstream s;
        s << "\"" << t->text().substr(0, 24) << "\" " << std::hex << ink << " on " << body << std::dec << " ("
          << ratio << ") of " << pictureAt(box.x + box.width / 2, box.y + box.height / 2);
        out.push_back(s.str());
      }
    }
    return out;
  }

  // Texts are checked under root: a box over a veiled screen reads on its own, the veiled
  // screen behind it need not.
  void check(const std::string& screen, platform::DisplayObjectPtr root = nullptr) {
    pumpFor(1000);
    for (const auto& m : misfits()) ADD_FAILURE() << screen << ": " << m;
    for (const auto& u : unreadable(root ? root : stage().shared_from_this())) ADD_FAILURE() << screen << ": " << u;
    render_->renderer().renderFrame(stage());
    render_->renderer().savePng(testsupport::outputPath("pack_look_" + screen + ".png"));
  }

  std::set<std::string> spansSeen_;
  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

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
