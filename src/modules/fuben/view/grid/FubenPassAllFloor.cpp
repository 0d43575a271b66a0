/*
 * Shows the end of a run in one window with two fillings: the victory result from a server reply,
 * or the paid settlement of the loot picked so far. setData() and showGoldPay() both clear the
 * window, load the title picture if the dungeon's store lacks it, and end in fillVictory() or
 * fillSettle(). pending_ remembers which filling waits for a load. From the settlement, onPay()
 * sends a request and onPaid() acts on the reply, onClose() gives the run up, and onBack() only
 * takes the window away.
 */
#include "modules/fuben/view/grid/FubenPassAllFloor.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/IFuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridBoxRenderer.h"
#include "modules/fuben/view/grid/GridButton.h"
#include "platform/display/Event.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::fuben {

using platform::Value;

namespace {

FubenModel& model() { return FubenModel::getInstance(); }

void bar(bool on) {
  if (auto b = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, on)) on ? b->show() : b->hide();
}

void send(const Value& msg) {
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(msg);
}

// Gives callers something to loop over whatever the reply holds. An absent or null field quietly
// becomes an empty list; any other wrong type is traced first.
Value listOrEmpty(const Value& v, const char* what) {
  if (v.isArray()) return v;
  if (!v.isUndefined() && !v.isNullish()) JH_TRACE("fuben", "run end: ", what, " is not a list");
  return Value::array();
}

constexpr double kButtonsY = 820;

}  // namespace

FubenPassAllFloor::FubenPassAllFloor() {
  setName(NAME);
  background_ = runEndBackdrop();
  addChild(background_);
  grade_ = utils::Utils::createLabelBy3D(170, 320, 30, 0xF8E589);
  grade_->setText("获得评价");
  grade_->setTouchable(false);
  grade_->setVisible(false);
  addChild(grade_);
  stars_ = std::make_shared<fight::StarEffect>();
  stars_->setPosition(370, 320);
  stars_->setVisible(false);
  addChild(stars_);
  tips_ = utils::Utils::createLabelBy3D(60, 740, 26, 0xFFFFFF, false, "center");
  tips_->setWidth(520);
  tips_->setTouchable(false);
  tips_->setVisible(false);
  addChild(tips_);
  pay_ = makeGridButton("确定", "globalBtn4", "globalBtn5", 30, "fubenokback");
  close_ = makeGridButton("返回", "globalBtn4", "", 30, "fubenGoback");
  back_ = makeGridButton("返回", "globalBtn4", "", 30, "fubenGoback1");
  pay_->addEventListener(platform::Event::TRIGGERED,
                         platform::EventListener::bound(this, "pay", [this](platform::Event&) { onPay(); }));
  close_->addEventListener(platform::Event::TRIGGERED,
                           platform::EventListener::bound(this, "close", [this](platform::Event&) { onClose(); }));
  back_->addEventListener(platform::Event::TRIGGERED,
                          platform::EventListener::bound(this, "back", [this](platform::Event&) { onBack(); }));
  for (auto& b : {pay_, close_, back_}) {
    b->setVisible(false);
    addChild(b);
  }
}

FubenPassAllFloor::~FubenPassAllFloor() = default;

// Takes the window back to its bare frame, so either filling can follow the other. The list and
// title are dropped and built anew, while money lines move to cache_ for addMoneyLine() to use
// again.
void FubenPassAllFloor::clear() {
  if (list_) {
    list_->removeFromParent();
    list_->dispose();
    list_.reset();
  }
  stars_->setVisible(false);
  for (auto& b : {pay_, close_, back_}) b->setVisible(false);
  if (title_) {
    title_->removeFromParent();
    title_.reset();
  }
  tips_->setVisible(false);
  grade_->setVisible(false);
  for (auto& l : lines_) {
    removeQuickChild(l);
    cache_.push_back(l);
  }
  lines_.clear();
}

void FubenPassAllFloor::setData(const Value& reply) {
  // Tested before clear(), so a bad reply leaves what is on the screen alone.
  if (!reply.isObject() || reply.has("err")) return;
  clear();
  // Kept in a member because fillVictory() may run only later, once the title has loaded.
  reply_ = reply;
  if (!Fuben::assetManager().getTexture("winWord")) {
    loadTitle("winWord", Pending::Victory);
    return;
  }
  fillVictory();
}

void FubenPassAllFloor::showGoldPay() {
  clear();
  if (!Fuben::assetManager().getTexture("failureWord")) {
    loadTitle("failureWord", Pending::Settle);
    return;
  }
  fillSettle();
}

void FubenPassAllFloor::loadTitle(const std::string& name, Pending then) {
  bar(true);
  // Both fields must be set before loadQueue() starts: onTitleLoaded() reads the name and returns
  // at once while pending_ is None.
  pending_ = then;
  loadingName_ = name;
  loader_ = std::make_unique<platform::assets::AssetManager>();
  loader_->enqueue(core::Config::RES_PATH + "fuben/" + name + ".png");
  loader_->loadQueue([cb = platform::Callback<double>(this, &FubenPassAllFloor::onTitleLoaded)](double r) { cb(r); });
}

// Called with the load's progress; values below 1 are ignored. None in pending_ means the filling
// was already done or the window disposed, so a late call has nothing to do.
void FubenPassAllFloor::onTitleLoaded(double ratio) {
  if (ratio < 1 || pending_ == Pending::None) return;
  bar(false);
  if (loader_) {
    if (auto t = loader_->getTexture(loadingName_)) {
      // Kept in the dungeon's store, which outlives this small loader.
      loader_->removeTexture(loadingName_, false);
      Fuben::assetManager().addTexture(loadingName_, t);
    }
  }
  // A failed load is only traced. The filling goes on without the picture, so the player still
  // gets the buttons.
  if (!Fuben::assetManager().getTexture(loadingName_)) JH_TRACE("fuben", "the run-end title could not be loaded");
  const Pending then = pending_;
  // Cleared before the filling starts, so another call with a full ratio cannot fill the window
  // twice.
  pending_ = Pending::None;
  if (then == Pending::Victory) fillVictory();
  else fillSettle();
}

// With the pivot in the picture's middle, (320, 250) is the title's centre whatever its size.
// Without a texture the image is still made, only without a pivot.
void FubenPassAllFloor::showTitle(const std::string& name) {
  auto t = Fuben::assetManager().getTexture(name);
  title_ = std::make_shared<platform::Image>(t);
  title_->setName(name);
  if (t) {
    title_->setPivotX(t->width() / 2);
    title_->setPivotY(t->height() / 2);
  }
  title_->setPosition(320, 250);
  title_->setTouchable(false);
  addChild(title_);
}

// Places the next line and returns the y below it. lines_.size() is read before the push for the
// place and after it for the result: the first line stands at LINE_Y and the call returns LINE_Y +
// LINE_STEP, where showRows() then puts the list.
double FubenPassAllFloor::addMoneyLine(const std::string& value) {
  std::shared_ptr<PassAllFloorItem> line;
  if (!cache_.empty()) {
    line = cache_.front();
    cache_.erase(cache_.begin());
  } else {
    line = std::make_shared<PassAllFloorItem>();
  }
  line->setData("money", value);
  line->setPosition(LINE_X, LINE_Y + LINE_STEP * static_cast<double>(lines_.size()));
  addQuiackChild(line);
  lines_.push_back(line);
  return LINE_Y + LINE_STEP * static_cast<double>(lines_.size());
}

void FubenPassAllFloor::showRows(const Value& list, double y) {
  list_ = std::make_shared<platform::ui::List>(500, 250);
  list_->setName("passAllFloorItems");
  list_->setSelectable(false);
  list_->setElasticEdges(true);
  list_->setItemRendererFactory([] { return std::make_shared<GridBoxRenderer>(); });
  list_->setPosition(LIST_X, y);
  list_->setDataProvider(GridBoxRenderer::groupInFours(list));
  // Inserted at the tip's index, so the list lies under the tip and under the buttons added after
  // it.
  addChildAt(list_, getChildIndex(tips_.get()));
}

void FubenPassAllFloor::fillVictory() {
  settle_ = false;
  core::SoundManager::getInstance().playByPath(std::string(core::SoundName::GridVictory), 1,
                                               core::SoundName::SoundVolume, 1);
  const Value data = reply_["data"].isObject() ? reply_["data"] : Value::object();
  auto& m = model();
  const Value nodes = listOrEmpty(data["nodeList"], "nodeList");
  // The reply's nodes go into the model first; the star count further down is read from the model,
  // not from the reply.
  if (nodes.size() > 0) m.mergeNodeList(nodes);
  // The list is held in the loop's own initialiser so that it outlives the loop; items() of a bare
  // temporary could refer to a value already destroyed. Each record replaces the one stored under
  // its id as text, so map_id 12 goes to key "12".
  for (const Value maps = listOrEmpty(data["mapList"], "mapList"); const auto& rec : maps.items()) {
    if (!rec.isObject()) {
      JH_TRACE("fuben", "run end: a map record that is not an object skipped");
      continue;
    }
    m.mapUserDB.set(std::to_string(rec["map_id"].toInt()), rec);
  }
  showTitle("winWord");
  close_->setLabel("返回");
  close_->setPosition(320 - close_->width() / 2, kButtonsY);  // centred on its own skin
  close_->setVisible(true);
  double y = LINE_Y;
  const Value node = m.findNpcData(m.npcId);
  if (node.isObject()) {
    grade_->setVisible(true);
    stars_->setVisible(true);
    stars_->showStar(node["pass_star"].toInt());
  }
  // Absent, null and zero money all show no line; y then stays at LINE_Y and the list moves up
  // into the line's place.
  const Value money = data["sum_money"];
  if (!money.isNullish() && !money.isUndefined() && money.toNumber() != 0) y = addMoneyLine(money.toText());
  showRows(listOrEmpty(data["itemList"], "itemList"), y);
  // On top of everything.
  addChild(close_);
}

void FubenPassAllFloor::fillSettle() {
  settle_ = true;
  core::SoundManager::getInstance().playByName(std::string(core::SoundName::GridFailure), 1,
                                               core::SoundName::MusicVolume, 1);
  // The settlement can be filled more than once in a window's life; the flag keeps it to one
  // registration, which dispose() removes.
  if (!listening_) {
    core::MessageManager::addListener(core::net::NetRecvEvent::FUBEN_GRID_FAILURE_SPEND_MONEY,
                                      core::MsgFunc(this, &FubenPassAllFloor::onPaid));
    listening_ = true;
  }
  auto& m = model();
  showTitle("failureWord");
  double y = LINE_Y;
  if (m.silverNums > 0) y = addMoneyLine(std::to_string(m.silverNums));
  showRows(m.boxPickProps, y);
  const auto vo = m.npc(m.npcId);
  tips_->setText("是否花费" + std::to_string(vo ? vo->costYB : 0) + "元宝结算获得奖励？");
  tips_->setVisible(true);
  // Without the node's row there is no price to pay.
  pay_->setVisible(vo != nullptr);
  pay_->setTouchable(true);
  // The row of three, 185 apart, centred on the screen as the victory window's one button is.
  close_->setLabel("放弃");
  // With a button 170 wide, say, middle is 320 - 85 = 235, and the three stand at x 50, 235 and
  // 420.
  const double step = 185, middle = 320 - close_->width() / 2;
  pay_->setPosition(middle - step, kButtonsY);
  close_->setPosition(middle, kButtonsY);
  close_->setVisible(true);
  back_->setPosition(middle + step, kButtonsY);
  back_->setVisible(true);
}

// The touchable state serves as the lock against a second request. onPaid() opens it again after
// an error reply, and fillSettle() when the window is filled anew.
void FubenPassAllFloor::onPay() {
  if (!settle_ || !pay_->touchable()) return;
  // One paid request per reply: the button waits for "04043".
  pay_->setTouchable(false);
  // The server gets every cell change before it settles the loot.
  FubenGrid::submitStatus();
  send(Value::object({{"mod", 4}, {"act", 43}}));
}

// An error keeps the window open for another try. After a good reply the run is left without act
// 34, which only onClose() asks for.
void FubenPassAllFloor::onPaid(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject() || reply.has("err")) {
    pay_->setTouchable(true);
    return;
  }
  leaveRun(false);
}

void FubenPassAllFloor::onClose() { leaveRun(true); }

// Goes back to the floor: nothing is sent and gridList keeps its cells, so the run continues.
void FubenPassAllFloor::onBack() {
  takeOff();
  dispose();
}

// The order matters: the window is gone before the node map opens, and the leave request and the
// emptied cell list come before it too.
void FubenPassAllFloor::leaveRun(bool sendLeave) {
  // Holds the window alive to the end of the method, since leaving the layer may drop the last
  // other reference to it.
  auto self = shared_from_this();
  takeOff();
  dispose();
  if (sendLeave) send(Value::object({{"mod", 4}, {"act", 34}}));
  auto& m = model();
  m.gridList.mutableItems()->clear();
  if (auto f = std::dynamic_pointer_cast<IFuben>(core::ModuleManager::getModule(core::ModuleName::FUBEN, false)))
    f->openNpcMap(m.mapId, true);
}

void FubenPassAllFloor::takeOff() {
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
}

// Stops what could still call in, the paid reply and the title load, before the children go.
void FubenPassAllFloor::dispose() {
  if (listening_) {
    core::MessageManager::removeListener(core::net::NetRecvEvent::FUBEN_GRID_FAILURE_SPEND_MONEY,
                                         core::MsgFunc(this, &FubenPassAllFloor::onPaid));
    listening_ = false;
  }
  pending_ = Pending::None;
  // Has to come before the loop: it moves the lines on show into cache_, so the loop disposes of
  // those and the spare ones alike.
  clear();
  for (auto& l : cache_) l->dispose();
  cache_.clear();
  loader_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
