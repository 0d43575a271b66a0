/*
 * Runs the field of one floor: init fills pooled cells from the model's gridList and lights the
 * neighbours of the entry. A tap goes from onTouch to onUp, which opens a closed cell for one
 * point of curr_vit or starts what an opened cell holds. pressed_ outlives the touch, because the
 * popups, their close methods and the fight result all act on it. Lighting, fight results and the
 * pick-all come in as messages, heard from the constructor until dispose. There are no cells
 * before the first init, and every further init replaces them all.
 */
#include "modules/fuben/view/grid/GridArea.h"

#include <algorithm>
#include <cmath>

#include "core/CustomAssetManager.h"
#include "core/ILoadingBar.h"
#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/FubenEffect.h"
#include "modules/fuben/FubenFilter.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/StaminaOffer.h"
#include "platform/anim/Juggler.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/util/Trace.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fuben {

using events::ModuleMsgEvent;
using platform::Value;

namespace {
FubenModel& model() { return FubenModel::getInstance(); }
constexpr double FIELD_W = 640, FIELD_H = 610;
// White multiplies to no change, so setting NO_TINT takes the press tint off again.
constexpr std::uint32_t PRESS_TINT = 0xFF0000, NO_TINT = 0xFFFFFF;

// Null when the module is not there or is no ILoadingBar, so callers test the result.
std::shared_ptr<core::ILoadingBar> loadingBar() {
  return std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR));
}
}  // namespace

// The numbers that init, positionAt and showChukuoEct share. A cell stands at column * pitchW -
// offX, row * pitchH - offY; the glow stands glowX, glowY up and left of its cell. Changing a
// pitch or an offset moves the drawn cells and the touch grid together.
GridArea::StylePos GridArea::stylePos(const std::string& style) {
  if (FubenModel::knownStyle(style) == "3") return {128, 122, 0, 18, 58, 50, -15};
  // The cells start at the left edge: a 9-point offset cut the left column.
  return {121, 121, 0, 35, 25, 20, 0};
}

GridArea::GridArea() {
  setName("gridArea");
  style_ = FubenModel::knownStyle(model().npcNodeBg);
  const auto sp = stylePos(style_);
  // The style's atlas "gridBg" + style holds the picture "gridBg".
  auto& am = Fuben::assetManager();
  // Without the atlas, or without the picture in it, a single texture named "gridBg" + style is
  // tried.
  const auto atlas = am.getTextureAtlas("gridBg" + style_);
  auto tex = atlas ? atlas->getTexture("gridBg") : nullptr;
  if (!tex) tex = am.getTexture("gridBg" + style_);
  // One picture mirrored into four quarters of the field.
  for (int i = 0; i < 4; ++i) {
    auto bg = std::make_shared<platform::Image>(tex);
    bg->setTouchable(false);
    const bool flipX = i & 1, flipY = i & 2;
    bg->setWidth(FIELD_W / 2);
    bg->setHeight(FIELD_H / 2);
    // A negative scale makes the picture grow left or up from its origin, so a flipped quarter is
    // placed at the far edge of the field. The size is set before the flip, while the scale is
    // still positive.
    if (flipX) bg->setScaleX(-bg->scaleX());
    if (flipY) bg->setScaleY(-bg->scaleY());
    bg->setPosition(flipX ? FIELD_W : 0, (flipY ? FIELD_H : 0) + sp.bgShift);
    addChild(bg);
    backgrounds_.push_back(bg);
  }
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_INIT_GRID_LIGHT, core::MsgFunc(this, &GridArea::onLight));
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_INIT_GRID_LIGHT_CHA, core::MsgFunc(this, &GridArea::onLock));
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_FIGHT_RESULT, core::MsgFunc(this, &GridArea::onFightResult));
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_PICK_ALL, core::MsgFunc(this, &GridArea::onPickAll));
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_GRID_LIGHT,
                                    core::MsgFunc(this, &GridArea::onGuidGridLight));
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridArea::onTouch));
}

GridArea::~GridArea() = default;

// Null while the grid stands in no container.
std::shared_ptr<platform::DisplayObjectContainer> GridArea::effectLayer() const {
  auto* p = parent();
  return p ? std::static_pointer_cast<platform::DisplayObjectContainer>(p->shared_from_this()) : nullptr;
}

// The grid's own matrix leads from its space to its parent's, which is the effect layer.
platform::Point GridArea::toEffectLayer(double x, double y) const { return transformationMatrix().transform(x, y); }

std::shared_ptr<GridItem> GridArea::cellAt(int position) const {
  if (position < 0 || position >= static_cast<int>(cells_.size())) return nullptr;
  return cells_[static_cast<std::size_t>(position)];
}

// The inverse of the placing in init. With pitch 121 and offY 35 the point (130, 100) gives column
// 1 and row floor(135 / 121) = 1, so position 6, whose cell starts at (121, 86). The column is
// checked on its own, or a point right of the field would count as the next row.
int GridArea::positionAt(double x, double y) const {
  const auto sp = stylePos(style_);
  const int col = static_cast<int>(std::floor((x + sp.offX) / sp.pitchW));
  const int row = static_cast<int>(std::floor((y + sp.offY) / sp.pitchH));
  if (col < 0 || col > 4 || row < 0 || row > 4) return -1;
  return row * 5 + col;
}

void GridArea::poolCells() {
  for (auto& c : cells_) {
    c->removeFromParent();
    c->clear();
    // The record is dropped before pooling, so the next user of the cell does not start with this
    // floor's data.
    c->data = Value();
    utils::ObjectPoolMgr::addObject(c, GridItem::POLL_GRID);
  }
  cells_.clear();
}

// Rebuilds the field for the model's current gridList; a list that is no array gives an empty
// field.
void GridArea::init() {
  poolCells();
  // The old cells are in the pool by now, so the pressed cell and the pointer must let go of them
  // before getObject hands them out again.
  pressed_.reset();
  removeFinger();
  // The exit glow is detached and stopped but kept, and showChukuoEct uses the same clip again.
  if (chukuo_) {
    chukuo_->removeFromParent();
    chukuo_->stop();
    platform::Juggler::main().remove(chukuo_.get());
    chukuo_->setVisible(false);
  }
  const Value list = model().gridList.isArray() ? model().gridList : Value::array();
  const auto& items = list.items();
  // Records past the 25th have no place in the field and are ignored.
  const int n = static_cast<int>(std::min<std::size_t>(items.size(), 25));
  cells_.resize(static_cast<std::size_t>(n));
  const auto sp = stylePos(style_);
  int entry = -1;
  // Filled from the last position down, so cells_ holds nulls at the lower positions until the
  // loop ends. The loops over cells_ elsewhere do not test for null and must not run before that.
  for (int p = n - 1; p >= 0; --p) {
    auto c = utils::ObjectPoolMgr::getObject<GridItem>();
    c->setPosition((p % 5) * sp.pitchW - sp.offX, (p / 5) * sp.pitchH - sp.offY);
    addChild(c);
    cells_[static_cast<std::size_t>(p)] = c;
    const Value rec = list.at(static_cast<std::size_t>(p));
    c->setData(rec);
    if (rec["gridType"].toInt() == 1) entry = p;
  }
  // Without a cell of gridType 1 the exploring starts from position 0.
  if (entry < 0) entry = 0;
  // A pass of its own, after the filling, because lighting looks up neighbours on both sides of a
  // cell.
  for (auto& c : cells_)
    if (c->data["status"].toInt() != 0) c->checkLightGrid();
  canClickGrid(entry);
  gridSort();
}

// A tap is a Began and an Ended on the same cell; other phases are ignored. The walk up the
// parents only proves that some GridItem was hit, while the cell that counts comes from the touch
// point and the pitch.
void GridArea::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  const platform::Touch* t = te->getTouch(this);
  if (!t || !t->target) return;
  GridItem* target = nullptr;
  for (auto* o = t->target; o && o != this; o = o->parent())
    if ((target = dynamic_cast<GridItem*>(o))) break;
  if (!target) return;
  if (t->phase != platform::TouchPhase::Began && t->phase != platform::TouchPhase::Ended) return;
  const auto local = t->getLocation(this);
  const auto cell = cellAt(positionAt(local.x, local.y));
  if (!cell) {
    target->setColor(NO_TINT);
    return;
  }
  if (t->phase == platform::TouchPhase::Began) {
    pressed_ = cell;
    // Only a closed cell that may be opened (status 0, isLight 2) shows the press.
    if (cell->data["status"].toInt() == 0 && cell->data["isLight"].toInt() == 2) cell->setColor(PRESS_TINT);
    return;
  }
  if (!pressed_) return;
  pressed_->setColor(NO_TINT);
  // Sliding to another cell before lifting the finger cancels the tap. pressed_ still stays on the
  // first cell.
  if (cell != pressed_) return;
  onUp(cell);
}

// Status 0 is closed, 1 is opened with its content waiting, and 2 is done. A done cell reacts only
// when it is the exit, and a cell with isLight below 2 does not react at all.
void GridArea::onUp(const std::shared_ptr<GridItem>& cell) {
  const Value d = cell->data;
  const int status = d["status"].toInt();
  const bool exit = cell->isExit();
  if (status == 2 && !exit) return;
  // A revealed exit without content still leads on: opening it makes it done.
  if (status == 1 && d["dataType"].toInt() == 0 && !exit) return;
  if (d["isLight"].toInt() < 2) return;
  if (status == 0) {
    openClosed(cell);
    // Still closed means there was no stamina for it, so the pointer stays where it is.
    if (cell->data["status"].toInt() == 0) return;
  } else if (status == 1) {
    switch (d["dataType"].toInt()) {
      case 4:
        openQiecuo();
        cell->open();
        break;
      // The popups of 7, 8 and 9 take over from here: the cell is not opened now, and closeWine,
      // closeDice or closeAnswer empties it later if it was used up.
      case 7: openWine(); return;
      case 8: openDice(); return;
      case 9: openAnswer(); return;
      default: cell->open(); break;
    }
  } else {
    cell->open();
  }
  if (fingerCell_ && fingerCell_ == cell) {
    cell->setFilter(nullptr);
    removeFinger();
  }
  // Status is read anew, since the open above may have changed it.
  if (cell->data["status"].toInt() == 2 && cell->isExit()) showChukuoEct(cell);
}

// Opens a closed cell for one point of curr_vit. At 1 the cell opens and 0 is sent out with
// USER_SYN; at 0 the stamina offer comes up instead and nothing changes.
void GridArea::openClosed(const std::shared_ptr<GridItem>& cell) {
  const Value role = data::DataManager::getData("role_data");
  if (role["curr_vit"].toInt() <= 0) {
    StaminaOffer::offer();
    return;
  }
  const Value d = cell->data;
  const int t = d["gridType"].toInt();
  // A cell of dataType 3 with gridType 2 or 4 passes light(true) to all eight cells around it; any
  // other cell lights just the closed ones at its four sides.
  if (d["dataType"].toInt() == 3 && (t == 4 || t == 2))
    clickMonsterGrid(cell->position());
  else
    canClickGrid(cell->position());
  gridSort();
  const auto at = toEffectLayer(cell->x(), cell->y());
  FubenEffect::getInstance().openGridEct(effectLayer(), at.x, at.y);
  role.set("curr_vit", role["curr_vit"].toInt() - 1);
  core::MessageManager::dispatch(ModuleMsgEvent::USER_SYN, role);
  cell->open();
}

// Positions around p that lie inside the field. For p = 4, the top right corner, the sides are 3
// and 9, and diagonals add 8. Column and row are tested apart, as p + 1 = 5 would be the first
// cell of the next row.
std::vector<int> GridArea::neighbours(int p, bool diagonals) const {
  std::vector<int> out;
  const int col = p % 5, row = p / 5;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if (!dx && !dy) continue;
      if (!diagonals && dx && dy) continue;
      const int c = col + dx, r = row + dy;
      if (c >= 0 && c < 5 && r >= 0 && r < 5) out.push_back(r * 5 + c);
    }
  return out;
}

// Lights the closed side neighbours; positions past a short list give a null cell and are skipped.
void GridArea::canClickGrid(int p) {
  for (int q : neighbours(p, false))
    if (auto c = cellAt(q); c && c->data["status"].toInt() == 0) c->light();
  glowOnTop();
}

// Unlike canClickGrid this takes in the diagonals and does not look at the status of the
// neighbours.
void GridArea::clickMonsterGrid(int p) {
  for (int q : neighbours(p, true))
    if (auto c = cellAt(q)) c->light(true);
  glowOnTop();
}

void GridArea::unlockGrid(int p) {
  for (int q : neighbours(p, true))
    if (auto c = cellAt(q)) c->unlock();
}

// Needed after unlockGrid, which also frees cells that another guard still holds. Guards at 6 and
// 8 share 2, 7 and 12: beating the one at 6 unlocks these, and the one at 8 locks them again here.
void GridArea::findCanLockGrid() {
  for (auto& c : cells_)
    if (c->isRevealedGuard()) clickMonsterGrid(c->position());
  gridSort();
}

// Adding a child again moves it to the top. Cells with light come first, those of status 1 go
// above them, and the exit glow above all; cells that are neither stay at the bottom.
void GridArea::gridSort() {
  for (auto& c : cells_)
    if (c->data["status"].toInt() != 1 && c->data["isLight"].toInt() > 0) addChild(c);
  for (auto& c : cells_)
    if (c->data["status"].toInt() == 1) addChild(c);
  glowOnTop();
}

void GridArea::glowOnTop() {
  // The parent test keeps a glow that init has taken off from coming back with the next sort.
  if (chukuo_ && chukuo_->parent() == this) addChild(chukuo_);
}

void GridArea::onLight(const platform::Args& a) {
  if (!a.empty()) canClickGrid(a[0].toInt());
}

void GridArea::onLock(const platform::Args& a) {
  if (!a.empty()) clickMonsterGrid(a[0].toInt());
}

void GridArea::showChukuoEct(const std::shared_ptr<GridItem>& cell) {
  if (!cell) return;
  if (!chukuo_) {
    auto frames = Fuben::assetManager().getTextures("meng_");
    // One empty frame keeps the clip from being built on no frames when the textures are missing.
    if (frames.empty()) frames.push_back(nullptr);
    chukuo_ = std::make_shared<platform::MovieClip>(frames, GLOW_FPS);
    chukuo_->setLoop(true);
    chukuo_->setTouchable(false);
  }
  const auto sp = stylePos(style_);
  chukuo_->setPosition(cell->x() - sp.glowX, cell->y() - sp.glowY);
  // Taken out first, so a repeated call restarts the clip without having it in the Juggler twice.
  platform::Juggler::main().remove(chukuo_.get());
  chukuo_->stop();
  chukuo_->play();
  platform::Juggler::main().add(chukuo_);
  chukuo_->setVisible(true);
  addChild(chukuo_);
}

// Arguments are the win flag, the value for fightWin, the silver and the experience; the last two
// may be left out and count as 0. A lost fight, or a pressed cell that is not of status 1, changes
// nothing.
void GridArea::onFightResult(const platform::Args& a) {
  if (a.empty() || !a[0].truthy()) return;
  const auto cell = pressed_;
  if (!cell || cell->data["status"].toInt() != 1) return;
  const Value money = a.size() > 2 ? a[2] : Value(0);
  const Value exp = a.size() > 3 ? a[3] : Value(0);
  auto& fx = FubenEffect::getInstance();
  if (money.toInt() > 0) {
    fx.silverFly(effectLayer(), cell, money);
    model().silverNums += money.toInt();
  }
  if (exp.toInt() > 0) {
    const auto at = toEffectLayer(cell->x() - 20, cell->y());
    fx.playExp(effectLayer(), at.x, at.y, exp);
    if (model().upLevel.isObject()) model().upLevel.set("curr_exp", model().upLevel["curr_exp"].toInt() + exp.toInt());
  }
  // Read before fightWin, so the choice rests on the cell as it was in the fight.
  const bool monster = cell->data["dataType"].toInt() == 3;
  cell->fightWin(a.size() > 1 ? a[1] : Value());
  if (monster) {
    unlockGrid(cell->position());
    findCanLockGrid();
  }
  if (cell->isExit())
    showChukuoEct(cell);
  else
    glowOnTop();
}

// Plans the pick-all: cells of dataType 1, 2 and 5 form three streams that run side by side, each
// with 200 ms between its picks. Two cells of type 1 and one of type 2 get the times 0, 200 and 0.
void GridArea::onPickAll(const platform::Args& a) {
  pickNextLayer_ = !a.empty() && a[0].toText() == "nextLayer";
  if (auto bar = loadingBar()) {
    bar->show();
    bar->showAlphaBg(false);
    bar->hideCircleAnim();
  }
  picks_.clear();
  std::int32_t next[3] = {0, 0, 0};
  for (auto& c : cells_) {
    if (c->data["status"].toInt() != 1) continue;
    const int t = c->data["dataType"].toInt();
    const int stream = t == 1 ? 0 : t == 2 ? 1 : t == 5 ? 2 : -1;
    if (stream < 0) continue;
    picks_.push_back({next[stream], c});
    next[stream] += PICK_STEP_MS;
  }
  // With nothing to pick the request goes out at once, without the closing wait.
  if (picks_.empty()) {
    pickFinish();
    return;
  }
  pickStart_ = core::LoopFrame::runTime;
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &GridArea::pickFrame));
}

void GridArea::pickFrame() {
  const std::int32_t elapsed = core::LoopFrame::runTime - pickStart_;
  auto& fx = FubenEffect::getInstance();
  // Reached on a frame after the last pick was taken. The frame function is removed first, so the
  // finish is scheduled once, one second later, while the last effects still fly.
  if (picks_.empty()) {
    core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &GridArea::pickFrame));
    platform::Juggler::main().delayedCall(platform::Callback<>(this, &GridArea::pickFinish), PICK_FINISH_MS / 1000.0);
    return;
  }
  // Due picks are moved out before any is handled, so a slow frame catches up: at 250 ms both the
  // pick at 0 and the one at 200 are taken.
  std::vector<Pick> due;
  std::erase_if(picks_, [&](const Pick& p) {
    if (p.at >= elapsed) return false;
    due.push_back(p);
    return true;
  });
  for (auto& p : due) {
    const auto& c = p.cell;
    // A cell that has left the grid since the planning is skipped.
    if (c->parent() != this) continue;
    // Recorded as done under the cell's index before its content is removed.
    model().gridStatusRecord.set(c->data["index"].toText(), 2);
    const Value val = c->data["val"];
    switch (c->data["dataType"].toInt()) {
      case 1:
        fx.silverFly(effectLayer(), c, val);
        model().silverNums += val.toInt();
        break;
      case 2: fx.tiliFly(effectLayer(), c, val); break;
      case 5:
        if (const int id = GridItem::itemIdOf(c->data["data"])) {
          fx.boxFly(effectLayer(), c, Value::object({{"id", id}}));
          model().addPropsToBox(Value::object({{"item_id", id}, {"number", 1}}));
        }
        break;
      default: break;
    }
    c->removeDropProps();
  }
}

void GridArea::pickFinish() {
  // dispose does not take back the delayed call, so it may still come to a disposed grid; nothing
  // is sent then.
  if (disposed_) return;
  if (auto bar = loadingBar()) bar->setTimeout(PICK_TIMEOUT_MS);
  // Action 33 goes with "nextLayer", 35 with any other pick-all.
  GridItem::sendWithStatus(Value::object({{"mod", 4}, {"act", pickNextLayer_ ? 33 : 35}}));
}

void GridArea::onGuidGridLight(const platform::Args&) {
  for (auto& c : cells_) {
    if (c->data["isLight"].toInt() != 2 || c->data["gridType"].toInt() == 1) continue;
    // Inside the loop on purpose: the old pointer goes only once a new cell is found, so a request
    // without a match leaves it in place.
    removeFinger();
    finger_ = std::make_shared<common::guide::FingerMc>();
    finger_->setPosition(FINGER_X, FINGER_Y);
    c->addChild(finger_);
    c->setFilter(FubenFilter::getGlowFliter());
    fingerCell_ = c;
    return;
  }
}

void GridArea::removeFinger() {
  if (finger_) {
    finger_->removeFromParent();
    finger_->dispose();
    finger_.reset();
  }
  if (fingerCell_) fingerCell_->setFilter(nullptr);
  fingerCell_.reset();
}

void GridArea::openQiecuo() {
  if (!pressed_) return;
  if (!pressed_->data["player"].isObject()) {
    JH_TRACE("fuben", "player cell ", pressed_->data["index"].toText(), " without a player record opens nothing");
    return;
  }
  // Built once and refilled by each open, unlike the other popups, which are made anew.
  if (!qiecuo_) qiecuo_ = std::make_shared<GridQiecuo>();
  qiecuo_->open(pressed_);
  core::Layer3DManager::getInstance().addToAlertLayer(qiecuo_, true);
}

template <class Popup>
void GridArea::openFresh(std::shared_ptr<Popup>& slot) {
  if (!pressed_) return;
  slot = std::make_shared<Popup>();
  slot->setData(pressed_->data, this);
  core::Layer3DManager::getInstance().addToAlertLayer(slot, true);
}

void GridArea::openWine() { openFresh(wine_); }

void GridArea::openAnswer() {
  if (!pressed_) return;
  word_ = std::make_shared<WordEvent>();
  // Gives (19.5, 160), the middle of the 640 x 960 design space for a popup of 601 x 640.
  word_->setPosition((640 - 601) / 2.0, (960 - 640) / 2.0);
  word_->setData(pressed_->data, this);
  core::Layer3DManager::getInstance().addToAlertLayer(word_, true);
}

void GridArea::openDice() { openFresh(dice_); }

void GridArea::closePopup(platform::DisplayObjectPtr popup, bool used) {
  // Comes before the null test, so a used cell is emptied even when its popup is already gone.
  if (used && pressed_) pressed_->removeDropProps();
  if (!popup) return;
  core::Layer3DManager::getInstance().removeToAlertLayer(popup);
  popup->dispose();
}

void GridArea::closeWine() {
  // Judged by the times left in the cell's record, while the answer and the dice go by status 2.
  // It is read before closePopup, which may empty the cell.
  const bool used = pressed_ && pressed_->data["data"]["times"].toInt() == 0;
  closePopup(std::move(wine_), used);
  wine_.reset();
}

void GridArea::closeAnswer() {
  const bool used = pressed_ && pressed_->data["status"].toInt() == 2;
  closePopup(std::move(word_), used);
  word_.reset();
}

void GridArea::closeDice() {
  const bool used = pressed_ && pressed_->data["status"].toInt() == 2;
  closePopup(std::move(dice_), used);
  dice_.reset();
}

// Runs once; later calls return at the flag. Each listener is removed with the same object and
// method it was added with.
void GridArea::dispose() {
  if (disposed_) return;
  disposed_ = true;
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_INIT_GRID_LIGHT, core::MsgFunc(this, &GridArea::onLight));
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_INIT_GRID_LIGHT_CHA, core::MsgFunc(this, &GridArea::onLock));
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_FIGHT_RESULT, core::MsgFunc(this, &GridArea::onFightResult));
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_PICK_ALL, core::MsgFunc(this, &GridArea::onPickAll));
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_GRID_LIGHT,
                                       core::MsgFunc(this, &GridArea::onGuidGridLight));
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &GridArea::pickFrame));
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridArea::onTouch));
  picks_.clear();
  for (auto& bg : backgrounds_) bg->removeFromParent(true);
  backgrounds_.clear();
  if (chukuo_) {
    platform::Juggler::main().remove(chukuo_.get());
    chukuo_->removeFromParent(true);
    chukuo_.reset();
  }
  pressed_.reset();
  if (qiecuo_) {
    core::Layer3DManager::getInstance().removeToAlertLayer(qiecuo_);
    qiecuo_->dispose();
    qiecuo_.reset();
  }
  // Before poolCells, so no cell enters the pool with the pointer or its glow filter on it.
  removeFinger();
  poolCells();
  // Closed as unused: pressed_ is already empty, and the cells are back in the pool.
  if (wine_) closePopup(std::move(wine_), false);
  if (word_) closePopup(std::move(word_), false);
  if (dice_) closePopup(std::move(dice_), false);
  wine_.reset();
  word_.reset();
  dice_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
