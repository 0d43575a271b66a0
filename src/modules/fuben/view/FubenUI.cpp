/*
 * Swaps the dungeon's screens inside one container that lies under the top resource bar. init()
 * reads "enter", disposes of the screens that may not stay beside the new one, makes or reuses the
 * wanted one and raises it. Two screens can outlast their time in view: the node map while the
 * path map shows, and the floor while the log shows; both leave the container but stay held. Once
 * destroy() has run, init() does nothing.
 */
#include "modules/fuben/view/FubenUI.h"

#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/fuben/view/bigmap/FubenBigMap.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridLogPage.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "modules/fuben/view/smallmap/FubenSmallMap.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

using platform::Value;

FubenUI::FubenUI() {
  setName("fubenUI");
  screens_ = std::make_shared<platform::Sprite>();
  screens_->setName("screens");
  // The container goes in before the bar, so the bar is drawn over whichever screen shows and
  // raising a screen inside the container can't cover it.
  addChild(screens_);
  topBar_ = std::make_shared<common::TopProBox>();
  addChild(topBar_);
  topBar_->setPro(data::DataManager::getData("role_data"));
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &FubenUI::onRoleChange));
}

FubenUI::~FubenUI() = default;

void FubenUI::onRoleChange(const platform::Args&) {
  if (topBar_) topBar_->setPro(data::DataManager::getData("role_data"));
}

void FubenUI::playMusic(std::string_view path) {
  // With no background music set, nothing is started. The same path returns early, so moving
  // between screens that share a tune doesn't restart it.
  if (core::Global::nowMusic.empty() || core::Global::nowMusic == path) return;
  auto& sound = core::SoundManager::getInstance();
  // The old path is stopped before nowMusic is overwritten, since that string is what tells the
  // sound manager which sound to fade.
  sound.stop(core::Global::nowMusic, 1);
  core::Global::nowMusic = std::string(path);
  sound.playByPath(core::Global::nowMusic, -1, core::SoundName::MusicVolume, 3);
}

void FubenUI::showScreen(const platform::DisplayObjectPtr& screen) {
  // A kept screen that was taken out of view has no parent here and is added again; one already in
  // the container just moves to the last index, on top.
  if (screen->parent() != screens_.get()) screens_->addChild(screen);
  else screens_->setChildIndex(screen.get(), screens_->numChildren() - 1);
}

void FubenUI::init(const Value& args) {
  if (destroyed_) return;
  const std::string enter = args["enter"].toText();
  if (enter == "bigmap") {
    // The big map is rebuilt on each entry, even when it is already showing, so init() below works
    // on a fresh object.
    disposeBigMap();
    disposeSmallMap();
    disposeGrid();
    disposeNpcMap();
    disposeLogPage();
    bigMap_ = std::make_shared<FubenBigMap>();
    bigMap_->setPosition(0, BIGMAP_Y);
    showScreen(bigMap_);
    bigMap_->init(args["mapId"].toInt());
    topBar_->setVisible(true);
    playMusic(core::SoundName::MainMusic);
  } else if (enter == "node") {
    disposeBigMap();
    disposeGrid();
    disposeLogPage();
    // A node map stays made, out of view, while the path map shows.
    if (npcMap_) npcMap_->removeFromParent();
    if (!smallMap_) {
      smallMap_ = std::make_shared<FubenSmallMap>();
      smallMap_->setPosition(0, SMALLMAP_Y);
    }
    showScreen(smallMap_);
    smallMap_->open();
    topBar_->setVisible(true);
    playMusic(core::SoundName::MainMusic);
  } else if (enter == "npcmap") {
    disposeBigMap();
    disposeSmallMap();
    disposeGrid();
    disposeLogPage();
    if (!npcMap_) {
      npcMap_ = std::make_shared<NpcMap>();
      npcMap_->setPosition(0, NPCMAP_Y);
    }
    showScreen(npcMap_);
    npcMap_->open();
    topBar_->setVisible(true);
    playMusic(core::SoundName::MainMusic);
  } else if (enter == "grid") {
    disposeBigMap();
    disposeSmallMap();
    disposeNpcMap();
    disposeLogPage();
    // The floor gets open() once, when it is made. Coming back to a held floor just shows it
    // again, whereas the path map and node map are opened on each entry.
    if (!grid_) {
      grid_ = std::make_shared<FubenGrid>();
      showScreen(grid_);
      grid_->open();
    } else {
      showScreen(grid_);
    }
    topBar_->setVisible(false);
    playMusic(core::SoundName::Grid);
  } else if (enter == "log") {
    disposeBigMap();
    disposeSmallMap();
    disposeNpcMap();
    // The floor keeps its state while the log shows.
    if (grid_) grid_->removeFromParent();
    if (!logPage_) logPage_ = std::make_shared<GridLogPage>();
    showScreen(logPage_);
    // The log is requested on each entry, also when the page is already held.
    if (auto* link = core::net::GameNet::myLink()) link->sendMsg(Value::object({{"mod", 4}, {"act", 40}}));
    topBar_->setVisible(true);
  } else if (enter == "gobackGrid") {
    disposeLogPage();
    if (grid_) showScreen(grid_);
    // The log's bar would lie over the floor's own top band and take its buttons' touches.
    topBar_->setVisible(false);
  } else {
    JH_TRACE("fuben", "unknown screen \"", enter, "\" ignored");
    // Leaves before enter_ is set, so enter() keeps naming the last screen shown.
    return;
  }
  enter_ = enter;
}

// Like its four siblings, it returns when the screen isn't held, so init() and destroy() can call
// it in any state. Clearing the pointer makes the next entry build a new screen.
void FubenUI::disposeBigMap() {
  if (!bigMap_) return;
  bigMap_->removeFromParent();
  bigMap_->dispose();
  bigMap_.reset();
}

void FubenUI::disposeSmallMap() {
  if (!smallMap_) return;
  smallMap_->removeFromParent();
  smallMap_->dispose();
  smallMap_.reset();
}

void FubenUI::disposeGrid() {
  if (!grid_) return;
  grid_->removeFromParent();
  grid_->dispose();
  grid_.reset();
}

void FubenUI::disposeNpcMap() {
  if (!npcMap_) return;
  npcMap_->removeFromParent();
  npcMap_->dispose();
  npcMap_.reset();
}

void FubenUI::disposeLogPage() {
  if (!logPage_) return;
  logPage_->removeFromParent();
  logPage_->dispose();
  logPage_.reset();
}

void FubenUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Needs the same event, object and method as in the constructor; a listener left on would keep
  // calling into this view.
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &FubenUI::onRoleChange));
  if (topBar_) topBar_->dispose();
  topBar_.reset();
  disposeBigMap();
  disposeSmallMap();
  disposeGrid();
  disposeNpcMap();
  disposeLogPage();
  core::View::destroy();
}

}  // namespace modules::fuben
