// Local play as a first-time user meets it, in process on the generated pack against the
// stand-in: the offscreen picture of the login screen, the store edition signing in by itself,
// and taps on a scaled window.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/Viewport.h"
#include "core/MessageManager.h"
#include "core/net/GameNet.h"
#include "events/ModuleMsgEvent.h"
#include "platform/anim/Juggler.h"
#include "data/ClientDataManager.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/chat/ChatArea.h"
#include "modules/chat/ChatInput.h"
#include "modules/chat/ChatMessage.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/drop/Drop.h"
#include "modules/drop/DropUI.h"
#include "modules/common/PublicAlert.h"
#include "platform/display/Image.h"
#include "modules/home/Home.h"
#include "modules/qvstart/QVStart.h"
#include "modules/start/Start.h"
#include "modules/start/ui/ServerBox.h"
#include "core/CustomAssetManager.h"
#include "platform/device/EventPump.h"
#include "platform/input/TouchProcessor.h"
#include "platform/ui/Label.h"
#include "platform/extensions/StoreSdk.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/runtime/WindowFit.h"
#include "platform/settings/Settings.h"
#include "shell/AndroidOrca.h"
#include "shell/FrameWriter.h"
#include "shell/LocalStoreSignIn.h"
#include "shell/PlatformOrca.h"
#include "shell/Test99.h"
#include "support/runtime/WallSafety.h"
#include "support/display/RenderFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace fs = std::filesystem;
using core::ModuleManager;
using core::ModuleName;

namespace {

// Null before the start module exists, and null again once its UI has gone, so a polling predicate
// has to test the result before calling enterShown() on it.
std::shared_ptr<modules::start::StartUI> loginScreen() {
  auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
  return start ? start->ui() : nullptr;
}

// Gives an empty string while no module is current. That lets it serve both in the HOME
// comparisons and as the failure message of a wait that ran out.
std::string current() {
  auto m = ModuleManager::getCurrentModule();
  return m ? m->Name() : "";
}

class LocalPlayOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>(
        "default", [](standin::StandinOptions& o) { o.localPlay = true; });
    // A fatal failure here keeps the test body from running, but gtest still calls TearDown, with
    // only part of the members filled.
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    for (const char* host : {"game.account_host", "game.store_account_host"}) s.set(host, "127.0.0.1");
    for (const char* port : {"game.account_port", "game.store_account_port"})
      s.set(port, static_cast<double>(standin_->httpPort()));
    // Hands the hosts and ports just written to GameConfig. It has to follow both loops and come
    // before a test starts its shell.
    conf::GameConfig::applySettings();
    modules::home::Home::createBottomMenu = false;
  }
  void TearDown() override {
    // The writer was built on the renderer and the stage, and its log callback may refer to a
    // local of the finished test body, so it goes before any of the session is taken down.
    writer_.reset();
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  {.packState = [this] { OnThePackTest::TearDown(); },
                                   .beforeShell =
                                       [] {
                                         // Runs for every test, also for those that installed no
                                         // pump or followed no window, because the fixture does
                                         // not record which of them did.
                                         platform::device::EventPump::uninstall();
                                         platform::WindowFit::unfollow();
                                       },
                                   .afterShell =
                                       [this] {
                                         // The store test creates the sign-in before its shell, so
                                         // it is released in the opposite order, after the shell.
                                         signIn_.reset();
                                         // The SDK is a process-wide instance that counts its
                                         // calls. The store test expects exactly one signIn, which
                                         // holds only if no count is carried over from an earlier
                                         // test.
                                         platform::extensions::StoreSdk::instance().reset();
                                         modules::qvstart::QVStart::reset();
                                       },
                                   .beforeRender = [this] { renderer_.reset(); }});
  }

  // Starts the Test99 shell on the fixture's own renderer. The shell gets a bare pointer to it, so
  // render_ must be made first and must outlive shell_.
  void startDefault() {
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }

  // Dereferences shell_, so it may be used only after a test has created its shell.
  platform::Stage& stage() { return *shell_->stage3D(); }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  // Used in place of render_ by the tests that need an output size of their own; a test fills one
  // of the two and leaves the other null.
  std::unique_ptr<platform::Renderer> renderer_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<shell::LocalStoreSignIn> signIn_;
  std::unique_ptr<shell::FrameWriter> writer_;
};

// Pixels of a box that differ between two pictures of the same size.
int differing(SDL_Surface* a, SDL_Surface* b, const platform::Rectangle& r) {
  // Coordinates are cut to whole pixels and clamped to the first picture, so a box partly outside
  // counts only its visible part and an empty one gives 0. A box with y 10.5 and height 4 covers
  // rows 10 to 13. The second picture must be at least as large as the first, since its own size
  // is not checked.
  int n = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(a->h, int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(a->w, int(r.x + r.width)); ++x) {
      // The pitch is in bytes and the pixels are 32 bits wide, hence the division by 4. Both
      // surfaces must have the same four-byte layout.
      const auto pa = static_cast<const std::uint32_t*>(a->pixels)[y * a->pitch / 4 + x];
      const auto pb = static_cast<const std::uint32_t*>(b->pixels)[y * b->pitch / 4 + x];
      // The mask drops the alpha byte, so only a change of colour counts.
      n += (pa & 0xFFFFFF) != (pb & 0xFFFFFF);
    }
  return n;
}

// The caller owns the returned surface and must free it. The result is null when the file can't be
// loaded or converted.
SDL_Surface* loadArgb(const fs::path& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return nullptr;
  // A loaded PNG may have another pixel layout, while differing() reads 32-bit pixels, so the
  // picture is converted before it is compared.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

}  // namespace

TEST_F(LocalPlayOnThePack, OffscreenPictureOfTheLoginScreenWaitsForTheServerNameAndTheEnterButton) {
  startDefault();
  const fs::path dir = testsupport::outputPath("local-play-frames");
  // Empties the folder first, so pictures left by an earlier run can't be mistaken for those of
  // this one.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> said;
  writer_ = std::make_unique<shell::FrameWriter>(render_->renderer(), stage(), dir,
                                                 [&](const std::string& l) { said.push_back(l); });
  shell_->afterFrame().add(platform::Callback<>(writer_.get(), &shell::FrameWriter::afterFrame));
  // The name of the written file is searched for the module name, so pictures taken before the
  // login screen came up do not end the wait.
  ASSERT_TRUE(pumpUntil([&] { return writer_->lastWritten().filename().string().find("start.Start") != std::string::npos; }))
      << current();
  // What the display list shows at the moment of the picture.
  auto ui = loginScreen();
  ASSERT_TRUE(ui && ui->enterShown());
  const std::string serverName = ui->shownServer()->shownName();
  EXPECT_FALSE(serverName.empty());
  SDL_Surface* shot = loadArgb(writer_->lastWritten());
  ASSERT_TRUE(shot);
  // Each probe: the picture against the same frame without the part; the part's box must differ.
  auto probe = [&](const platform::DisplayObjectPtr& part) {
    const auto box = part->getBounds(&stage());
    const auto m = render_->renderer().designToOutput();
    // Bounds are in design units and pixels in output units, so the box is scaled and shifted.
    // With a scale of 0.625 and an offset of 200, x 320 becomes 400 and a width of 100 becomes
    // 62.5. Only scale and offset are used, which fits a matrix without rotation.
    const platform::Rectangle out{box.x * m.a + m.tx, box.y * m.d + m.ty, box.width * m.a, box.height * m.d};
    part->setVisible(false);
    // Rendered directly, with no frame() in between, so the test itself does not advance the
    // button's pulse between the two pictures.
    render_->renderer().renderFrame(stage());
    SDL_Surface* without = render_->renderer().readPixels();
    // The part must be visible again before the next probe, because the saved picture shows all
    // parts together.
    part->setVisible(true);
    // A failed readback counts as 0 differing pixels and so fails the caller's threshold instead
    // of passing unnoticed.
    const int n = without ? differing(shot, without, out) : 0;
    if (without) SDL_FreeSurface(without);
    return n;
  };
  EXPECT_GT(probe(ui->interBtn()), 500) << "the enter button is in the picture";
  // The box's label is the child that shows the name.
  platform::DisplayObjectPtr nameLabel;
  // If several labels carry the same text, the last one is taken; if none does, the assertion
  // after the loop stops the test before the probe.
  for (int i = 0; i < ui->shownServer()->numChildren(); ++i)
    if (auto l = std::dynamic_pointer_cast<platform::ui::Label>(ui->shownServer()->getChildAt(i)); l && l->text() == serverName)
      nameLabel = l;
  ASSERT_TRUE(nameLabel);
  EXPECT_GT(probe(nameLabel), 30) << "the server name " << serverName << " is in the picture";
  SDL_FreeSurface(shot);

  EXPECT_EQ(said.back(), "jianghu: wrote " + writer_->lastWritten().string());

  // With the pulse held still, a show that changes nothing writes no second picture of the frame.
  platform::Juggler::main().removeTweens(ui->interBtn().get());
  // Removing the tween leaves the button at whatever scale it had reached, so the scale is set to
  // a fixed value as well.
  ui->interBtn()->setScale(1);
  // This first show lets the picture of the reset button be written before the count is taken.
  // Otherwise that change would be counted against the second show.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MOD_SHOW);
  pumpFor(3000);
  const int written = writer_->written();
  core::MessageManager::dispatch(events::ModuleMsgEvent::MOD_SHOW);
  pumpFor(3000);
  // An equal count proves something only if no picture is still waiting to be written, so idleness
  // is checked first.
  EXPECT_TRUE(writer_->idle());
  EXPECT_EQ(writer_->written(), written);
}

TEST_F(LocalPlayOnThePack, StoreEditionSignsInAsATestUserAndReachesHome) {
  render_ = std::make_unique<testsupport::RenderFixture>();
  ASSERT_TRUE(render_->ok());
  // Made before the shell starts, because the test never taps anything to sign in and expects the
  // user id to be there once the enter button shows.
  signIn_ = std::make_unique<shell::LocalStoreSignIn>();
  shell_ = shell::AndroidOrca::create();
  shell_->start(&render_->renderer());
  auto enterUp = [] {
    auto ui = loginScreen();
    return ui && ui->enterShown() && ui->interBtn()->visible();
  };
  ASSERT_TRUE(pumpUntil(enterUp)) << current();
  EXPECT_EQ(shell::PlatformOrca::getInstance().userInfo.velumUserId, "orca_1001");
  EXPECT_EQ(platform::extensions::StoreSdk::instance().count("signIn"), 1);
  // The tap goes straight to the stage's touch processor in design coordinates, so no conversion
  // to window pixels is needed here.
  const auto b = loginScreen()->interBtn()->getBounds(&stage());
  stage().touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  // Being the current module is not enough; the wait also asks that the module reports itself as
  // shown.
  ASSERT_TRUE(pumpUntil([] { return current() == ModuleName::HOME && ModuleManager::getCurrentModule()->isShow(); }))
      << current();
  // The passport equals the store user id checked above, which ties the game login to the store
  // sign-in.
  EXPECT_EQ(core::Global::passport, "orca_1001");
  render_->renderer().renderFrame(stage());
  render_->renderer().savePng(testsupport::outputPath("local_store_home.png"));
}

TEST_F(LocalPlayOnThePack, TapsOnAScaledWindowReachTheButtonsUnderThem) {
  // Saved before the shell starts, so the login has an account without any typing; the passport
  // checked at the end is this same name.
  ASSERT_TRUE(data::ClientDataManager::saveLastAccount("u1001", "abc123"));
  // A 1024 x 768 screen: the window opens at 512 x 768.
  const auto size = platform::WindowFit::fit({640, 960}, {1024, 768});
  // The smaller ratio decides the fit: 1024 / 640 is 1.6 and 768 / 960 is 0.8, so the window is
  // 640 x 0.8 = 512 by 960 x 0.8 = 768.
  platform::Renderer::Options o;
  o.width = size.width;
  o.height = size.height;
  o.mode = platform::Renderer::Mode::Offscreen;
  renderer_ = platform::Renderer::create(o);
  ASSERT_TRUE(renderer_);
  ASSERT_EQ(renderer_->outputWidth(), 512);
  ASSERT_EQ(renderer_->outputHeight(), 768);
  // No window is followed in this test, so the stage is told its size by hand, before the shell
  // starts.
  platform::NativeStage::instance().setFullScreenSize(512, 768);
  shell_ = shell::Test99::create();
  shell_->start(renderer_.get());
  // 512 x 768 has the same proportions as the 640 x 960 design, so the viewport fills the output
  // without bars.
  EXPECT_DOUBLE_EQ(renderer_->viewport().width, 512);
  EXPECT_DOUBLE_EQ(renderer_->viewport().height, 768);
  platform::device::EventPump::install(renderer_.get(), shell_->stage3D().get());
  ASSERT_TRUE(pumpUntil([] { return loginScreen() && loginScreen()->enterShown(); })) << current();

  // A click of the mouse in window pixels, as SDL reports it.
  auto click = [&](const platform::DisplayObjectPtr& target) {
    const auto b = target->getBounds(&stage());
    // Takes the centre of the target from design units to window pixels. At a scale of 0.8, the
    // design point (320, 800) is clicked at (256, 640).
    const auto p = renderer_->designToOutput().transform(b.x + b.width / 2, b.y + b.height / 2);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(p.x);
      e.button.y = static_cast<int>(p.y);
      e.button.windowID = SDL_GetWindowID(renderer_->window());
      SDL_PushEvent(&e);
      // A frame runs after each event, so the press is handled before the release is queued.
      frame(50);
    }
  };
  auto ui = loginScreen();
  const auto b = ui->interBtn()->getBounds(&stage());
  EXPECT_LT(renderer_->designToOutput().transform(b.x + b.width, b.y + b.height).y, 768) << "on screen";
  click(ui->interBtn());
  ASSERT_TRUE(pumpUntil([] { return current() == ModuleName::HOME && ModuleManager::getCurrentModule()->isShow(); }))
      << current();
  EXPECT_EQ(core::Global::passport, "u1001");
}

TEST_F(LocalPlayOnThePack, AResizedWindowKeepsTheDesignSpaceWholeAndLetterboxed) {
  platform::Renderer::Options o;
  o.width = 512;
  o.height = 768;
  o.mode = platform::Renderer::Mode::Offscreen;
  renderer_ = platform::Renderer::create(o);
  ASSERT_TRUE(renderer_);
  platform::NativeStage::instance().setFullScreenSize(512, 768);
  platform::WindowFit::follow(renderer_->window());
  int refits = 0;
  // Derives from HasLife so that a platform::Callback can be bound to it. It does the refit itself
  // and counts it, so the viewport checks below depend on this listener having run.
  struct Refit : platform::HasLife {
    platform::Renderer* r = nullptr;
    int* n = nullptr;
    void apply() {
      core::Viewport::apply(*r);
      ++*n;
    }
  } refit;
  refit.r = renderer_.get();
  refit.n = &refits;
  platform::NativeStage::instance().resize().add(platform::Callback<>(&refit, &Refit::apply));
  SDL_SetWindowSize(renderer_->window(), 800, 600);
  SDL_PumpEvents();
  // refit is a local while the native stage is a lasting instance, so the listener is taken off
  // before any way out of the test, including the skip below.
  platform::NativeStage::instance().resize().remove(platform::Callback<>(&refit, &Refit::apply));
  if (renderer_->outputWidth() != 800) GTEST_SKIP() << "this video driver keeps its output size";
  EXPECT_EQ(refits, 1);
  EXPECT_EQ(platform::NativeStage::instance().fullScreenWidth(), 800);
  EXPECT_EQ(platform::NativeStage::instance().fullScreenHeight(), 600);
  // 600 high: the design space is 400 x 600 with bars of 200 on both sides.
  EXPECT_DOUBLE_EQ(renderer_->viewport().x, 200);
  EXPECT_DOUBLE_EQ(renderer_->viewport().y, 0);
  EXPECT_DOUBLE_EQ(renderer_->viewport().width, 400);
  EXPECT_DOUBLE_EQ(renderer_->viewport().height, 600);
  // The centre of the output must land on the centre of the design: (400 - 200) / 0.625 = 320 and
  // 300 / 0.625 = 480, where 0.625 is 600 / 960.
  const auto p = renderer_->outputToDesign(400, 300);
  EXPECT_DOUBLE_EQ(p.x, 320);
  EXPECT_DOUBLE_EQ(p.y, 480);
}

namespace {
// Allows half a unit on every edge for rounding. An inner box starting at -0.4 passes against an
// outer box at 0, and one starting at -0.6 does not.
bool inside(const platform::Rectangle& in, const platform::Rectangle& out) {
  return in.x >= out.x - 0.5 && in.y >= out.y - 0.5 && in.x + in.width <= out.x + out.width + 0.5 &&
         in.y + in.height <= out.y + out.height + 0.5;
}
// Boxes must share more than half a unit on both axes to count. If one ends at 100, a neighbour
// starting at 99.6 does not overlap it, but one starting at 99.4 does.
bool overlap(const platform::Rectangle& a, const platform::Rectangle& b) {
  return a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 && a.y < b.y + b.height - 0.5 &&
         b.y < a.y + a.height - 0.5;
}
void expectBox(const platform::Rectangle& got, const platform::Rectangle& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.5) << what;
  EXPECT_NEAR(got.y, want.y, 0.5) << what;
  EXPECT_NEAR(got.width, want.width, 0.5) << what;
  EXPECT_NEAR(got.height, want.height, 0.5) << what;
}
}  // namespace

// The HUD and its chat on the generated pack: every picture at the size its place asks for, the
// panel and its tabs on screen, and a line sent to the stand-in comes back whole.
TEST_F(LocalPlayOnThePack, HudAndChatOnThePackFitTheirPlacesAndAChatLineComesBack) {
  ASSERT_TRUE(data::ClientDataManager::saveLastAccount("u1001", "abc123"));
  startDefault();
  ASSERT_TRUE(pumpUntil([] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  const auto e = loginScreen()->interBtn()->getBounds(&stage());
  stage().touches().tap(e.x + e.width / 2, e.y + e.height / 2);
  // Waits for the bottom menu itself and not for the home module, because the rest of the test
  // works on the menu.
  ASSERT_TRUE(pumpUntil([] { return modules::bottommenu::BottomMenu::current() != nullptr; }))
      << current();
  auto& ui = *modules::bottommenu::BottomMenu::current();
  pumpFor(1000);

  // The strip spans the screen between the panel's foot and the bar; the bar is two mirrored halves.
  std::vector<platform::Rectangle> strips, bars;
  for (int i = 0; i < ui.numChildren(); ++i) {
    auto img = std::dynamic_pointer_cast<platform::Image>(ui.getChildAt(i));
    if (!img || !img->texture()) continue;
    // Pictures are recognised by holding the same texture as the asset manager, so their position
    // among the children doesn't matter for finding them.
    if (img->texture() == core::Global::assetManager().getTexture("msgBg")) strips.push_back(img->getBounds(&stage()));
    if (img->texture() == core::Global::assetManager().getTexture("bottomBg")) bars.push_back(img->getBounds(&stage()));
  }
  ASSERT_EQ(strips.size(), 1u);
  // The places join without a gap: the strip runs from 870 to 900 and the bar from 900 to 960, the
  // foot of the design space.
  expectBox(strips[0], {0, 870, 640, 30}, "msgBg");
  ASSERT_EQ(bars.size(), 2u);
  // bars keeps the order of the children, so the left half has to be added to the menu before its
  // mirror.
  expectBox(bars[0], {0, 900, 320, 60}, "bottomBg, left half");
  expectBox(bars[1], {320, 900, 320, 60}, "bottomBg, its mirror");

  ui.showChatBox();
  frame(400);
  auto& area = *ui._chatArea;
  const auto panel = area.getBounds(&stage());
  EXPECT_TRUE(inside(panel, {0, 0, 640, 960}));
  EXPECT_NEAR(panel.height, modules::chat::ChatArea::HEIGHT, 0.5);
  EXPECT_NEAR(panel.y + panel.height, 870, 0.5) << "the panel's foot stands on the strip";
  EXPECT_GE(panel.width, modules::chat::ChatArea::LINE_W + 2 * modules::chat::ChatArea::PAD) << "a line fits across";
  const auto& tabs = area.tabs->buttons();
  ASSERT_EQ(tabs.size(), 3u);
  for (const auto& t : tabs) EXPECT_TRUE(inside(t->getBounds(&stage()), panel)) << t->sname;
  EXPECT_TRUE(inside(area.closeBtn->getBounds(&stage()), panel));
  EXPECT_FALSE(overlap(tabs.back()->getBounds(&stage()), area.closeBtn->getBounds(&stage())))
      << "the private tab is under the close button";

  area.outChangeFD(1);
  const std::string words = "各位侠客好，今晚一同去藏经阁";
  ui.chatInput->sayInput->setText(words);
  frame(400);
  // The line is sent by tapping the button, so the button's place and its handler are tested along
  // with the chat.
  const auto sb = ui.sendBtn->getBounds(&stage());
  stage().touches().tap(sb.x + sb.width / 2, sb.y + sb.height / 2);
  // Asks for exactly one line, so the chat must show nothing else before the echo arrives.
  ASSERT_TRUE(pumpUntil([&] { return area.shownLines().size() == 1; })) << "no echo";
  frame(100);
  const auto& line = area.shownLines()[0];
  EXPECT_EQ(line->msg->text(), ":" + words);
  // Compares the extent of the laid-out text with the label's box; text that needs more room than
  // the box fails here even if the box itself lies inside the panel.
  const auto drawn = line->msg->textBounds();
  EXPECT_LE(drawn.width, line->msg->boxWidth() + 0.5);
  EXPECT_LE(drawn.height, line->msg->boxHeight() + 0.5);
  EXPECT_TRUE(inside(line->msg->getBounds(&stage()), panel)) << "shown whole in the panel";
  render_->renderer().renderFrame(stage());
  render_->renderer().savePng(testsupport::outputPath("local_chat.png"));
}

namespace {
// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Bits above the lower 24
// are ignored.
double luminance(std::uint32_t rgb) {
  auto lin = [](double v) {
    v /= 255.0;
    // Very dark channels take the straight part of the sRGB curve, the others the power part: 10 /
    // 255 is about 0.0392 and goes left, 11 / 255 is about 0.0431 and goes right.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
}
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

TEST_F(LocalPlayOnThePack, TheConnectionLostDialogsTextReadsOnItsBody) {
  startDefault();
  ASSERT_TRUE(pumpUntil([&] { return shell_->startupDone(); }));
  // The dialog is built and put on the stage directly, so no connection has to be lost to see it.
  auto dialog = std::make_shared<modules::drop::DropUI>();
  stage().addChild(dialog);
  render_->renderer().renderFrame(stage());
  const auto& text = dialog->errorBox()->message;
  ASSERT_TRUE(text);
  const std::uint32_t ink = text->format().color;
  // The body is the commonest colour of the text's box on screen.
  SDL_Surface* shot = render_->renderer().readPixels();
  ASSERT_TRUE(shot);
  // The bounds are used as pixel positions without conversion or clamping, so the output must
  // match the design one to one and the text must lie wholly inside the picture.
  const auto box = text->getBounds(&stage());
  std::map<std::uint32_t, int> counts;
  for (int y = int(box.y); y < int(box.y + box.height); ++y)
    for (int x = int(box.x); x < int(box.x + box.width); ++x)
      ++counts[static_cast<const std::uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF];
  SDL_FreeSurface(shot);
  ASSERT_FALSE(counts.empty());
  // This works as long as the glyphs cover less of the box than the body does. On a tie the lower
  // colour value wins, because the map is sorted and max_element keeps the first maximum.
  const auto body = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  // 4.5 is the WCAG AA minimum for text of normal size.
  EXPECT_GE(contrast(ink, body), 4.5) << std::hex << "ink " << ink << " on " << body;
  render_->renderer().savePng(testsupport::outputPath("local_dialog.png"));
  dialog->removeFromParent();
}
