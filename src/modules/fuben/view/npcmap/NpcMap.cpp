/*
 * Builds its controls once in the constructor and refills them from FubenModel in open(). Touches
 * in the view arrive at onTouch(), which runs at most one action per event: leaving, paging, the
 * sweep toggle or a popup. Paging by arrow or dot changes nothing here directly; it asks the
 * dungeon module to open another map id, and open() then reads the current id from the model. The
 * sweep flag also lives in the model, so the button picture is drawn from there and dispose() has
 * to switch it off.
 */
#include "modules/fuben/view/npcmap/NpcMap.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/FubenEffect.h"
#include "modules/fuben/IFuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/bigmap/BigMapItem.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using events::ModuleMsgEvent;
using platform::Value;

namespace {
FubenModel& model() { return FubenModel::getInstance(); }
platform::TexturePtr tex(const std::string& n) { return Fuben::assetManager().getTexture(n); }
// Null when the module is not there or does not implement IFuben, so callers test the result
// before use.
std::shared_ptr<IFuben> fuben() {
  return std::dynamic_pointer_cast<IFuben>(core::ModuleManager::getModule(core::ModuleName::FUBEN, false));
}
common::ButtomItemPtr button(const std::string& texture, double x, double y, const std::string& sname) {
  auto b = std::make_shared<common::ButtomItem>(tex(texture), true, x, y);
  b->sname = sname;
  return b;
}
}  // namespace

NpcMap::NpcMap() {
  setName("NpcMap");
  if (auto t = tex("npcmapBg")) {
    bg_ = std::make_shared<platform::Image>(t);
    bg_->setScale(2);
    addChild(bg_);
  }
  words_ = std::make_shared<WordEffect>();
  addChild(words_);
  picture_ = std::make_shared<ImgLoader>();
  picture_->setName("npcmapPicture");
  picture_->setPosition(20, 40);
  picture_->setTouchable(false);
  addChild(picture_);
  exitBtn = button("gobackBigmap", 50, 40, "exit");
  addChild(exitBtn);
  auto& am = Fuben::assetManager();
  dots_ = std::make_shared<platform::ui::PageIndicator>(am.getTexture("pageArrow3"), am.getTexture("pageArrow4"));
  dots_->setName("npcMapDots");
  dots_->setGap(3);
  dots_->setPadding(6);
  dots_->setWidth(400);
  dots_->setPosition(120, 8);
  dots_->addEventListener("change", platform::EventListener(this, &NpcMap::onDotChange));
  addChild(dots_);
  prevBtn = button("pageArrow_1", 30, 170, "prev");
  // The same arrow picture serves both directions; the negative scale mirrors it for "prev".
  prevBtn->setScaleX(-1);
  addChild(prevBtn);
  nextBtn = button("pageArrow_1", 610, 170, "next");
  addChild(nextBtn);
  chapterName_ = common::kit::text(30, 200, "", 585, 40, platform::text::HAlign::Center, 26, 0xFFF0C0);
  addChild(chapterName_);
  if (auto t = tex("mapnameBg")) {
    plate_ = std::make_shared<platform::Image>(t);
  } else {
    plate_ = std::make_shared<platform::Image>(nullptr);
  }
  plate_->setName("mapnameBg");
  plate_->setPosition(PLATE_X, PLATE_Y);
  addChild(plate_);
  mapName_ = common::kit::text(200, 40, "", PLATE_X, PLATE_Y + 10, platform::text::HAlign::Center, 26, 0xFFFFFF);
  mapName_->setName("mapName");
  // Touches pass through the name to its plate, which opens the drop list as the name would.
  mapName_->setTouchable(false);
  addChild(mapName_);
  saodangBtn = button("saodangBtn1", 330, 345, "saodang");
  addChild(saodangBtn);
  if (auto t = tex("box02")) {
    box_ = std::make_shared<platform::Image>(t);
    // With the pivot in the middle, the position below is the centre of the box and a change of
    // scale keeps it in place.
    box_->setPivotX(t->width() / 2);
    box_->setPivotY(t->height() / 2);
  } else {
    box_ = std::make_shared<platform::Image>(nullptr);
  }
  box_->setName("box02");
  box_->setPosition(545, 345);
  addChild(box_);
  marker_ = common::kit::imageFrom(&am, "perfectAward");
  marker_->setPosition(575, 310);
  marker_->setTouchable(false);
  marker_->setVisible(false);
  addChild(marker_);
  list_ = std::make_shared<NpcList>();
  list_->setPosition(0, LIST_Y);
  addChild(list_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &NpcMap::onTouch));
  core::MessageManager::addListener(core::net::NetRecvEvent::FUBEN_SAODANG, core::MsgFunc(this, &NpcMap::onSweepReply));
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_REMOVE_PERFECT_JUMP, core::MsgFunc(this, &NpcMap::onAwardReply));
}

NpcMap::~NpcMap() = default;

// Lists the maps of the current map's chapter that have a user record, in MapDB's order. The place
// in this list is the dot index, so open() and onDotChange() must both use it. An unknown current
// map gives an empty list.
std::vector<int> NpcMap::chapterMaps() const {
  std::vector<int> out;
  const auto& m = model();
  auto cur = m.MapDB.find(m.mapId);
  if (cur == m.MapDB.end()) return out;
  for (const auto& [id, vo] : m.MapDB)
    if (vo->chapterId == cur->second->chapterId && m.mapUserDB.has(std::to_string(id))) out.push_back(id);
  return out;
}

void NpcMap::open() {
  auto& m = model();
  list_->open();
  auto it = m.MapDB.find(m.mapId);
  const FubenMapVo* vo = it == m.MapDB.end() ? nullptr : it->second.get();
  mapName_->setText(vo ? vo->name : std::string());
  std::string chapter;
  if (vo)
    if (auto c = m.ChapterDB.find(vo->chapterId); c != m.ChapterDB.end()) chapter = c->second->name;
  chapterName_->setText(BigMapItem::vertical(chapter));
  if (vo) {
    // Five pictures are shared by the chapters. Adding 5 before the second remainder keeps the
    // number in 0 to 4 for negative ids too: chapter 7 gives npcmap2.png, chapter -1 gives -1 + 5
    // = 4.
    const std::string path = core::Config::RES_PATH + "fuben/npcmap" + std::to_string(((vo->chapterId % 5) + 5) % 5) + ".png";
    // Maps whose chapters give the same picture keep the loaded one, so paging inside a chapter
    // does not set the source again.
    if (path != picturePath_) {
      picturePath_ = path;
      ++pictureLoads_;
      picture_->setSource(path);
    }
  }
  // The box and marker are shared by all maps shown here, so the state of the previous map is
  // taken off before the new record is read.
  removePerfaceBoxjump();
  marker_->setVisible(false);
  const Value rec = m.mapUserDB[std::to_string(m.mapId)];
  // Only is_perfect 2 shows a reward state: the box jumps while is_receive is 0, otherwise the
  // marker appears. A map without a record shows neither.
  if (rec.isObject() && rec["is_perfect"].toInt() == 2) {
    if (rec["is_receive"].toInt() == 0) {
      FubenEffect::getInstance().perfectBoxJump(nullptr, box_);
    } else {
      marker_->setVisible(true);
    }
  }
  const auto maps = chapterMaps();
  // Stays -1 when the current map has no user record; no dot is then selected by this method.
  int current = -1;
  for (std::size_t i = 0; i < maps.size(); ++i)
    if (maps[i] == m.mapId) current = static_cast<int>(i);
  // Setting the count and index can raise "change" on the dots. The flag makes onDotChange()
  // ignore that, or opening a map could ask for another one.
  opening_ = true;
  dots_->setPageCount(static_cast<int>(maps.size()));
  currentDot_ = current;
  if (current >= 0) dots_->setSelectedIndex(current);
  opening_ = false;
  saodangBtn->changeImg(tex(m.isStartSaodang ? "saodangBtn2" : "saodangBtn1"));
}

void NpcMap::removePerfaceBoxjump() {
  // A removed tween leaves the box at whatever scale it had reached, so the scale is put back to 1
  // by hand.
  platform::Juggler::main().removeTweens(box_.get());
  box_->setScale(1);
}

void NpcMap::onAwardReply(const platform::Args&) { removePerfaceBoxjump(); }

void NpcMap::openNpcMapOf(int mapId) {
  if (auto f = fuben()) f->openNpcMap(mapId);
}

void NpcMap::onDotChange(platform::Event&) {
  if (opening_) return;
  const int k = dots_->selectedIndex();
  // The dot of the map already on show asks for nothing; currentDot_ itself is only moved by
  // open().
  if (k == currentDot_) return;
  const auto maps = chapterMaps();
  if (k >= 0 && k < static_cast<int>(maps.size())) openNpcMapOf(maps[k]);
}

// Needs no user record for the previous map, unlike onNext(): a positive prevMap is enough.
void NpcMap::onPrev() {
  auto it = model().MapDB.find(model().mapId);
  if (it != model().MapDB.end() && it->second->prevMap > 0) {
    openNpcMapOf(it->second->prevMap);
    return;
  }
  common::PublicMsgBox::send("没有地图了");
}

void NpcMap::onNext() {
  auto it = model().MapDB.find(model().mapId);
  // An unknown map counts as having no next one. A next map with a user record is opened, one
  // without a record brings the "not open yet" notice, and 0 or less brings the "no more maps"
  // notice.
  const int next = it == model().MapDB.end() ? 0 : it->second->nextMap;
  if (next > 0 && model().mapUserDB.has(std::to_string(next))) openNpcMapOf(next);
  else if (next > 0) common::PublicMsgBox::send("地图还没有开放");
  else common::PublicMsgBox::send("没有地图了");
}

// Both gates come before the flag is flipped, so a refusal leaves the model, the button and the
// slots unchanged. Level 9 stops at the first gate; level 10 goes on to the VIP check, where a
// non-empty tip means refusal and offers the recharge page.
void NpcMap::onSaodangToggle() {
  const Value role = data::DataManager::getData("role_data");
  if (role["level"].toInt() < 10) {
    common::PublicMsgBox::send("扫荡功能10级开放");
    return;
  }
  const auto vip = data::VipUtils::getInstance().getVipByCode(data::VipUtils::CODE_FBSD);
  if (!vip.tips.empty()) {
    core::MessageManager::dispatch(
        ModuleMsgEvent::NEED_PL,
        Value::object({{"ts", vip.tips + "\n\n是否前往升级VIP?"}, {"url", std::string(core::ModuleName::RECHARGE)}}));
    return;
  }
  auto& m = model();
  m.isStartSaodang = !m.isStartSaodang;
  saodangBtn->changeImg(tex(m.isStartSaodang ? "saodangBtn2" : "saodangBtn1"));
  // The slots are told after the flag has its new value, so the model and the button already agree
  // with the call they get.
  if (m.isStartSaodang) list_->saodang();
  else list_->unSaodang();
}

void NpcMap::openPerfactAward() { popups_.openAward(model().mapId); }

void NpcMap::openDropList() {
  popups_.openDrop(model().mapId);
  core::MessageManager::dispatch(ModuleMsgEvent::MODULE_FUBEN_TIPS_DESTROY);
}

void NpcMap::onSweepReply(const platform::Args& a) {
  MapPopups::showSweepResult(a.empty() ? Value() : a[0]);
}

bool NpcMap::touchEnds(const platform::TouchEvent& te, const platform::DisplayObjectPtr& o) {
  return o && te.getTouch(o.get(), platform::TouchPhase::Ended) != nullptr;
}

void NpcMap::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // Holds the view until the chosen action has returned, even if that action makes its other
  // owners let go of it.
  auto self = shared_from_this();
  if (touchEnds(*te, exitBtn)) {
    if (auto f = fuben()) f->openBigMap(model().mapId);
  } else if (touchEnds(*te, prevBtn)) {
    onPrev();
  } else if (touchEnds(*te, nextBtn)) {
    onNext();
  } else if (touchEnds(*te, saodangBtn)) {
    onSaodangToggle();
  } else if (touchEnds(*te, box_)) {
    openPerfactAward();
  } else if (touchEnds(*te, plate_) || touchEnds(*te, mapName_)) {
    openDropList();
  }
}

// Listeners go first, so that no reply reaches a view half taken down. The jump tween is removed
// while box_ is still held, because the lookup needs its pointer. The list and words are disposed
// before the base class and their pointers dropped after it.
void NpcMap::dispose() {
  model().isStartSaodang = false;
  core::MessageManager::removeListener(core::net::NetRecvEvent::FUBEN_SAODANG, core::MsgFunc(this, &NpcMap::onSweepReply));
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_REMOVE_PERFECT_JUMP, core::MsgFunc(this, &NpcMap::onAwardReply));
  if (box_) removePerfaceBoxjump();
  popups_.dispose();
  if (list_) list_->dispose();
  if (words_) words_->dispose();
  platform::Sprite::dispose();
  list_.reset();
  words_.reset();
  core::MessageManager::dispatch(ModuleMsgEvent::MODULE_FUBEN_TIPS_DESTROY);
}

}  // namespace modules::fuben
