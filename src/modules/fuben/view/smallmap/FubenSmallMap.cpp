/*
 * Presents the current map with its monsters, names, star total and buttons, all read from
 * FubenModel again at open(). The background comes from the dungeon's asset store when it is
 * there, otherwise from a loader that puts it there for later. onTouch() sends each finished touch
 * to one handler; closing and paging go through the dungeon module, while the award and drop
 * windows belong to popups_. The sweep flag is shared through the model, so the button is redrawn
 * at open() and the flag is cleared in dispose().
 */
#include "modules/fuben/view/smallmap/FubenSmallMap.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/bigmap/BigMapItem.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

namespace {
FubenModel& model() { return FubenModel::getInstance(); }
// Null when the module is not there or is of another type; closing and paging then do nothing.
std::shared_ptr<Fuben> module() {
  return std::dynamic_pointer_cast<Fuben>(core::ModuleManager::getModule(core::ModuleName::FUBEN, false));
}
common::ButtomItemPtr button(const std::string& texture, double x, double y, const std::string& sname) {
  auto b = std::make_shared<common::ButtomItem>(Fuben::assetManager().getTexture(texture), true, x, y);
  b->sname = sname;
  return b;
}
}  // namespace

FubenSmallMap::FubenSmallMap() {
  setName("FubenSmallMap");
  monster_ = std::make_shared<SmallMapMonster>();
  addChild(monster_);
  mapName_ = common::kit::text(30, 200, "", 20, 60, platform::text::HAlign::Center, 26, 0xFFF0C0);
  chapterName_ = common::kit::text(30, 200, "", 590, 60, platform::text::HAlign::Center, 26, 0xFFF0C0);
  stars_ = common::kit::text(200, 30, "", 420, 20, platform::text::HAlign::Left, 22, 0xFFFFFF);
  // The star text acts as a second button for the award window, so it has to take touches.
  stars_->setTouchable(true);
  addChild(mapName_);
  addChild(chapterName_);
  addChild(stars_);
  closeBtn = button("cdDetailClose", 600, 30, "close");
  boxBtn = button("box01", 390, 35, "box");
  // Above the HUD: the drop box clears its strip (page y 753 = stage 870), the sweep toggle the
  // adventure group's rule (stage 820).
  dropBtn = button("box02", 90, 723, "drop");
  saodangBtn = button("saodangBtn1", 320, 679, "saodang");
  for (const auto& b : {closeBtn, boxBtn, dropBtn, saodangBtn}) addChild(b);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &FubenSmallMap::onTouch));
  core::MessageManager::addListener(core::net::NetRecvEvent::FUBEN_SAODANG, core::MsgFunc(this, &FubenSmallMap::onSweepReply));
}

FubenSmallMap::~FubenSmallMap() = default;

void FubenSmallMap::open() {
  auto& am = Fuben::assetManager();
  // With the picture in the store, a plain Image is made once and replaces a loader left from an
  // earlier open(). Without it, one loader is made and later calls keep it. Either way the
  // background is put at child index 0, behind the names and buttons.
  if (auto t = am.getTexture("smallMap1")) {
    if (!std::dynamic_pointer_cast<platform::Image>(bg_)) {
      if (bg_) bg_->removeFromParent(true);
      bg_ = std::make_shared<platform::Image>(t);
      bg_->setTouchable(false);
      addChildAt(bg_, 0);
    }
  } else if (!bg_) {
    auto loader = std::make_shared<ImgLoader>();
    loader->setTouchable(false);
    loader->addEventListener(platform::Event::COMPLETE, platform::EventListener(this, &FubenSmallMap::onPictureLoaded));
    // Set first: the loader may finish inside setSource.
    bg_ = loader;
    addChildAt(bg_, 0);
    loader->setSource(core::Config::RES_PATH + "fuben/map1.png");
  }
  monster_->open();
  auto it = model().MapDB.find(model().mapId);
  // An unknown map id leaves vo null, and both names are then shown empty instead of keeping those
  // of the map before.
  const FubenMapVo* vo = it == model().MapDB.end() ? nullptr : it->second.get();
  mapName_->setText(BigMapItem::vertical(vo ? vo->name : std::string()));
  std::string chapter;
  if (vo)
    if (auto c = model().ChapterDB.find(vo->chapterId); c != model().ChapterDB.end()) chapter = c->second->name;
  chapterName_->setText(BigMapItem::vertical(chapter));
  int total = 0;
  // Adds up the stars of the normal nodes; three nodes with 3, 3 and 2 stars show "8/30". The 30
  // is fixed text and does not follow the number of nodes.
  for (const auto& r : model().getSimpleNpc()) total += r["pass_star"].toInt();
  const Value rec = model().mapUserDB[std::to_string(model().mapId)];
  stars_->setText(std::to_string(total) + "/30" + (rec["is_receive"].toText() == "1" ? "(已领取)" : ""));
  saodangBtn->changeImg(Fuben::assetManager().getTexture(model().isStartSaodang ? "saodangBtn2" : "saodangBtn1"));
}

// Stores the loaded picture under the name open() looks for, so the next open() takes the Image
// path. The check for an existing entry keeps a picture stored meanwhile from being replaced.
void FubenSmallMap::onPictureLoaded(platform::Event&) {
  auto loader = std::dynamic_pointer_cast<ImgLoader>(bg_);
  if (loader && loader->texture() && !Fuben::assetManager().getTexture("smallMap1"))
    Fuben::assetManager().addTexture("smallMap1", loader->texture());
}

void FubenSmallMap::onClose() {
  if (auto f = module()) f->openBigMap(model().mapId);
}

// Going back asks for no perfect clear, unlike onNextBtn(); without a previous map the touch does
// nothing.
void FubenSmallMap::onPrevBtn() {
  auto it = model().MapDB.find(model().mapId);
  if (it != model().MapDB.end() && it->second->prevMap > 0)
    if (auto f = module()) f->openSmallMap(it->second->prevMap);
}

void FubenSmallMap::onNextBtn() {
  auto it = model().MapDB.find(model().mapId);
  if (it == model().MapDB.end() || it->second->nextMap <= 0) return;
  const int next = it->second->nextMap;
  const Value rec = model().mapUserDB[std::to_string(model().mapId)];
  // A map without a record counts as not perfect.
  const bool perfect = rec.isObject() && rec["is_perfect"].toText() != "0";
  // The current map's record decides where "next" leads: a perfect clear goes straight to the next
  // small map, otherwise the big map opens at that next map. A record with is_perfect "1" already
  // counts as perfect here, while "0" does not.
  if (auto f = module()) perfect ? f->openSmallMap(next) : f->openBigMap(next);
}

void FubenSmallMap::openPerfactAward() { popups_.openAward(model().mapId); }

void FubenSmallMap::openGatewayDrop() {
  popups_.openDrop(model().mapId);
}

void FubenSmallMap::onStartSaodang() {
  // The flag is flipped first because the button picture is chosen from its new value.
  model().isStartSaodang = !model().isStartSaodang;
  saodangBtn->changeImg(Fuben::assetManager().getTexture(model().isStartSaodang ? "saodangBtn2" : "saodangBtn1"));
}

void FubenSmallMap::onSweepReply(const platform::Args& a) {
  // A node map kept by the root screen shows the result itself: one window per sweep.
  if (auto f = module(); f && f->ui() && f->ui()->holdsNpcMap()) return;
  MapPopups::showSweepResult(a.empty() ? Value() : a[0]);
}

void FubenSmallMap::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  auto ends = [te](const platform::DisplayObjectPtr& o) {
    return o && te->getTouch(o.get(), platform::TouchPhase::Ended) != nullptr;
  };
  // Closing or paging may make the owner drop this view; the local reference keeps it valid until
  // the handler returns.
  auto self = shared_from_this();
  if (ends(closeBtn)) onClose();
  else if (ends(monster_->prevBtn)) onPrevBtn();
  else if (ends(monster_->nextBtn)) onNextBtn();
  else if (ends(boxBtn) || ends(stars_)) openPerfactAward();
  else if (ends(dropBtn)) openGatewayDrop();
  else if (ends(saodangBtn)) onStartSaodang();
}

void FubenSmallMap::dispose() {
  // Sweep mode ends with this view, so the next one to open starts with the toggle off.
  model().isStartSaodang = false;
  core::MessageManager::removeListener(core::net::NetRecvEvent::FUBEN_SAODANG, core::MsgFunc(this, &FubenSmallMap::onSweepReply));
  popups_.dispose();
  if (monster_) monster_->dispose();
  monster_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
