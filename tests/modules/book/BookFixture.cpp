/*
 * Sets up the temple fixture for the book and breakthrough tests and drives its pages by touch.
 * Set-up writes small pictures into the test app directory, lists them as module resources and
 * registers the real page modules; tear-down destroys those pages before the resource lists they
 * use. The open helpers go through the temple's own buttons and wait until the page is ready. The
 * accessors give null while a page is not open, so tests can poll them.
 */
#include "BookFixture.h"

#include <filesystem>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/role/ui/TempleLinks.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"

namespace booktest {

using core::ModuleManager;
using core::ModuleName;

namespace {

struct Pic {
  const char* name;
  int w, h;
  std::uint32_t rgba;
};

// The order matters: writeGroup names the resources by position from 1, so "lv" becomes HeroBook_1
// and "backBtn" HeroBook_6. Moving an entry gives its picture another name.
const Pic kBook[] = {{"lv", 40, 30, 0xC0A040FF},      {"fullBg", 120, 120, 0xF0E060FF}, {"hasGet", 90, 60, 0xC02020FF},
                     {"moreTimes", 90, 60, 0x4080C0FF}, {"prizeBtn", 90, 90, 0xA060C0FF}, {"backBtn", 70, 60, 0x606060FF}};

// Writes the pictures to disk and points the group's resource list at them. The list is emptied
// first, so a repeated set-up does not add entries twice.
void writeGroup(const testsupport::TempAppDir& app, const std::string& group, const Pic* pics, std::size_t n) {
  auto& list = core::Global::MODULE_RES_LIST[group];
  list.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string rel = "Resource/book/" + group + "/" + pics[i].name + ".png";
    app.write(rel, testsupport::makePng(pics[i].w, pics[i].h, pics[i].rgba));
    list.push_back({group + "_" + std::to_string(i + 1), "png", "./" + rel});
  }
}

// The card atlas: frame pieces 30 x 60 and badges 60 x 60 of each rank.
void writeAtlas(const testsupport::TempAppDir& app) {
  // The rectangles are laid out left to right with x as the running edge. Each rank takes three
  // pieces of 30 and a badge of 60, 150 in all: border0_1 starts at 0, d0 at 90 and border1_1 at
  // 150.
  std::string xml = "<TextureAtlas imagePath=\"UIHeroVisit.png\">";
  int x = 0;
  for (int k = 0; k < 4; ++k) {
    for (int p = 1; p <= 3; ++p, x += 30)
      xml += "<SubTexture name=\"border" + std::to_string(k) + "_" + std::to_string(p) + "\" x=\"" + std::to_string(x) +
             "\" y=\"0\" width=\"30\" height=\"60\"/>";
    xml += "<SubTexture name=\"d" + std::to_string(k) + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"60\" height=\"60\"/>";
    x += 60;
  }
  xml += "</TextureAtlas>";
  app.write("Resource/UIHeroVisit/UIHeroVisit.xml", platform::Bytes(xml.begin(), xml.end()));
  // By now x is 4 times 150, or 600, so the sheet is exactly as wide as the rectangles listed
  // above.
  app.write("Resource/UIHeroVisit/UIHeroVisit.png", testsupport::makePng(x, 60, 0x806040FF));
}

}  // namespace

void BookTest::SetUp() {
  TempleTest::SetUp();
  // A failed ASSERT in the base set-up returns only from that method. Without this test the code
  // below would go on to use an app directory that may not exist.
  if (HasFatalFailure()) return;
  writeGroup(*app, "HeroBook", kBook, std::size(kBook));
  const Pic proBg[] = {{"proBg", 600, 180, 0x3A2A1AFF}};
  writeGroup(*app, "HeroBreakShow", proBg, 1);
  // The list page gets no resource group of its own here, so an entry left by other code must not
  // remain.
  core::Global::MODULE_RES_LIST.erase("HeroBreakList");
  writeAtlas(*app);
  // Picture 0 is the one shown in empty slots and in place of a portrait that fails to load, so it
  // has to be there for the rolls to draw.
  for (int id : {0, 101, 102, 103, 104, 105, 106, 107, 108, 3, 12})
    app->write("Images/mapImg/" + std::to_string(id) + ".jpg", testsupport::makePng(93, 300, 0x305070FF));
  for (int id : {3, 12, 20}) app->write("Resource/common/heroBody/b" + std::to_string(id) + ".jpg", testsupport::makePng(288, 432, 0x705030FF));
  auto& am = core::Global::assetManager();
  const struct {
    const char* name;
    int w, h;
    std::uint32_t rgb;
  } shared[] = {{"gold", 26, 26, 0xE0C020}, {"choseBox0", 40, 40, 0x404040}, {"choseBox1", 40, 40, 0x40C040}, {"closeBtn", 50, 50, 0x8A2A2A}};
  // Added only where the name is still free, so pictures the base fixture has put there are kept.
  for (const auto& t : shared)
    if (!am.getTexture(t.name)) am.addTexture(t.name, testsupport::solidTexture(t.w, t.h, t.rgb));
  modules::heroBook::HeroBook::registerFactory();
  modules::heroBreakList::HeroBreakList::registerFactory();
  modules::heroBreakShow::HeroBreakShow::registerFactory();
}

// The pages are destroyed first, while their resource groups and the temple still exist. The base
// tear-down comes last, as in the reverse of set-up.
void BookTest::TearDown() {
  for (const char* name : {ModuleName::HERO_BREAK_SHOW, ModuleName::HERO_BREAK_LIST, ModuleName::HERO_BOOK})
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  modules::role::TempleLinks::reset();
  for (const char* g : {"HeroBook", "HeroBreakShow"}) core::Global::MODULE_RES_LIST.erase(g);
  TempleTest::TearDown();
}

// Opens the temple only if the recruitment page is not already on the stage, so a test can call
// this again after going back.
void BookTest::openBook() {
  if (!visitUI() || !visitUI()->stage()) openTemple();
  // Waits out the press lock, as tapButton does; a tap made too soon would be ignored.
  seconds(1);
  tapOn(visitUI()->bookButton());
  ASSERT_TRUE(waitFor([&] { return book() && book()->built(); }));
  frames(2);
}

void BookTest::openList() {
  if (!visitUI() || !visitUI()->stage()) openTemple();
  seconds(1);
  tapOn(visitUI()->breakButton());
  ASSERT_TRUE(waitFor([&] { return list() && list()->stage(); }));
  frames(2);
}

// Needs the breakthrough list to be open already, since list() is used here without a null test.
void BookTest::openBreak(std::size_t row) {
  ASSERT_LT(row, list()->rows().size());
  seconds(1);
  tapOn(list()->rows()[row]->_choseBtn);
  ASSERT_TRUE(waitFor([&] { return breakPage() && breakPage()->built(); }));
  frames(2);
}

// Gives null both when the module is not open and when the name is held by a module of another
// type, as the cast fails in either case.
template <class M, class UI>
static std::shared_ptr<UI> viewOf(const char* name) {
  auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::heroBook::HeroBookUI> BookTest::book() const {
  return viewOf<modules::heroBook::HeroBook, modules::heroBook::HeroBookUI>(ModuleName::HERO_BOOK);
}

std::shared_ptr<modules::heroBreakList::HeroBreakListUI> BookTest::list() const {
  auto m = modules::heroBreakList::HeroBreakList::current();
  return m ? m->_heroBreakListUI : nullptr;
}

std::shared_ptr<modules::heroBreakShow::HeroBreakShowUI> BookTest::breakPage() const {
  return viewOf<modules::heroBreakShow::HeroBreakShow, modules::heroBreakShow::HeroBreakShowUI>(ModuleName::HERO_BREAK_SHOW);
}

// Leaves the touch down after one frame, so that a test can look at what shows during a press. A
// release() has to follow before the next tap.
void BookTest::press(const platform::DisplayObjectPtr& o) {
  const auto b = o->getBounds(stage.get());
  stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
  frame();
}

void BookTest::release(double x, double y) {
  stage->touches().ended(x, y);
  frame();
}

void BookTest::tapButton(const platform::DisplayObjectPtr& o) {
  seconds(1);
  tapOn(o);
}

// Polls the server's log until n requests are there. If they never come, the result is an empty
// value and not a failure, so the caller's comparison is what reports it.
platform::Value BookTest::request(const std::string& replyId, std::size_t n) {
  std::vector<standin::LogEntry> all;
  waitFor([&] {
    all = (*server)->log().requests(replyId);
    return all.size() >= n;
  });
  return all.size() >= n ? all[n - 1].request : platform::Value();
}

// Counts the names in the shared manager. Taken before and after a page, it shows whether the page
// left pictures behind.
std::size_t BookTest::sharedTextures() const { return core::Global::assetManager().getTextureNames().size(); }

void BookTest::dropPicture(const std::string& rel) { std::filesystem::remove(app->path() / rel); }

}  // namespace booktest
