/*
 * Draws the counters around the floor grid and keeps them in step with the shared FubenModel. News
 * arrives as messages: a handler first updates the model where new data has to be stored, then
 * calls the matching show method, which reads the model back. The constructor only builds and
 * subscribes; open() fills the screen and runs again for a new floor. Cell changes travel the
 * other way, through submitStatus() on a timer and once more from dispose(), which also undoes the
 * subscriptions.
 */
#include "modules/fuben/view/grid/FubenGrid.h"

#include <cstdio>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/TimerManager.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/IFuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/FubenPassAllFloor.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::fuben {

using core::MessageManager;
using core::MsgFunc;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

FubenModel& model() { return FubenModel::getInstance(); }

std::shared_ptr<IFuben> fuben() {
  return std::dynamic_pointer_cast<IFuben>(core::ModuleManager::getModule(core::ModuleName::FUBEN, false));
}

constexpr const char* kExitText = "\n退出关卡会失去所有获得的奖励\n\n          确定是否退出？";

}  // namespace

FubenGrid::FubenGrid() {
  setName(NAME);
  // Top band: each picture twice, the right copy mirrored.
  picture("topBg", 0, 0);
  picture("topBg", 640, 0, true);
  picture("gridTop", 0, 0);
  picture("gridTop", 640, 0, true);
  exitBtn_ = picture("gridExit", 16, 14);
  exitBtn_->setName("gridExit");
  title_ = label(160, 28, 30, "center");
  title_->setWidth(320);
  logBtn_ = picture("gridLog", 540, 14);
  logBtn_->setName("gridLog");
  // Counters band.
  picture("shuziBg", 0, 110);
  picture("moneyIco", 20, 122);
  silver_ = label(58, 124, 22);
  boxIcon_ = picture("baoxing1", 150, 118);
  boxIcon_->setName("baoxing1");
  boxes_ = label(192, 124, 22);
  picture("gridLvBg", 270, 118);
  level_ = label(282, 124, 22);
  expBar_ = picture("gridExpBg", 330, 128);
  expFill_ = picture("gridExpFg", 332, 130);
  expEnd_ = picture("gridExpFg1", 332, 128);
  // At y 145: at 150 the first row of cells hid the text's lower half.
  percent_ = label(332, 145, 16);
  picture("floor", 470, 118);
  picture("gridFloorBg", 530, 118);
  floor_ = label(538, 124, 22);

  grid_ = std::make_shared<GridArea>();
  grid_->setPosition(0, GRID_Y);
  addChild(grid_);

  // Bottom band: upside down twice, the right copy also mirrored.
  picture("bottom", 0, 960, false, true);
  picture("bottom", 640, 960, true, true);

  // The box counter opens the items popup as its icon does; the other labels take no touch.
  for (auto* o : {title_.get(), silver_.get(), level_.get(), percent_.get(), floor_.get()}) o->setTouchable(false);
  boxes_->setName("boxNums");
  boxes_->setTouchable(true);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &FubenGrid::onTouch));
  MessageManager::addListener(ModuleMsgEvent::FUBEN_UPDATE_PICK_PROPS, MsgFunc(this, &FubenGrid::onPickProps));
  MessageManager::addListener(ModuleMsgEvent::FUBEN_NEXT_FLOOR, MsgFunc(this, &FubenGrid::onNextFloor));
  MessageManager::addListener(ModuleMsgEvent::FUBEN_NEW_LOG, MsgFunc(this, &FubenGrid::onNewLog));
  MessageManager::addListener(core::net::NetRecvEvent::FUBEN_SYNC_DATA, MsgFunc(this, &FubenGrid::onSync));
  MessageManager::addListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &FubenGrid::onHeroChange));
}

FubenGrid::~FubenGrid() = default;

// Adds the picture on top of what is there, so the order of calls in the constructor is the
// drawing order. A scale of -1 turns a picture about its own origin, so it reaches left of x or
// above y: mirrored ones are placed by their right edge, at 640, and flipped ones by their bottom
// edge, at 960.
platform::ImagePtr FubenGrid::picture(const std::string& name, double x, double y, bool mirrored, bool flipped) {
  auto img = std::make_shared<platform::Image>(Fuben::assetManager().getTexture(name));
  img->setPosition(x, y);
  if (mirrored) img->setScaleX(-1);
  if (flipped) img->setScaleY(-1);
  addChild(img);
  return img;
}

std::shared_ptr<platform::ui::Label> FubenGrid::label(double x, double y, int size, const std::string& align) {
  auto l = utils::Utils::createLabelBy3D(static_cast<int>(x), static_cast<int>(y), size, 0xFFFFFF, false, align);
  addChild(l);
  return l;
}

// Runs on entry and again from onNextFloor(), so each step here has to bear repeating. A node
// without a row in the model gives an empty title.
void FubenGrid::open() {
  auto& m = model();
  const auto vo = m.npc(m.npcId);
  title_->setText(vo ? vo->name : std::string());
  showSilver();
  showBoxes();
  showFloor();
  showExp();
  grid_->init();
  // The shared timer keeps one registration per callback: a new floor adds no second one.
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &FubenGrid::onSubmitStatus), REPORT_MS);
  // The new-log message reaches only a view that already exists; the model's flag covers an entry
  // that came earlier.
  if (m.hasNewLog) showMark();
}

void FubenGrid::showSilver() { silver_->setText(std::to_string(model().silverNums)); }
void FubenGrid::showBoxes() { boxes_->setText(std::to_string(model().boxNums)); }

// Reads as current floor over total, such as "3/10"; without the node's row the total shows as 0.
void FubenGrid::showFloor() {
  const auto vo = model().npc(model().npcId);
  floor_->setText(std::to_string(model().nowFloor) + "/" + std::to_string(vo ? vo->floor : 0));
}

// A third gives "33.33%". snprintf cuts the text to the buffer, so a huge ratio cannot write past
// it.
std::string FubenGrid::percentText(double ratio) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", ratio * 100);
  return buf;
}

// Derives the text, the fill's width and the end piece's place from one ratio. With 30 of 120
// points the ratio is 0.25: the text is "25.00%", the fill 91 * 0.25 = 22.75 wide, and the end
// piece stands at 332 + 22.75 - 5 = 349.75.
void FubenGrid::showExp() {
  const Value up = model().upLevel;
  const double next = up["next_exp"].toNumber();
  // A maximum of 0 reads as a full bar, as every bar of the game does.
  const double ratio = next > 0 ? up["curr_exp"].toNumber() / next : 1.0;
  level_->setText(up["level"].toText());
  percent_->setText(percentText(ratio));
  const double w = EXP_W * ratio;
  if (expFill_->texture()) expFill_->setWidth(w);
  // At ratio 0 the fill is hidden while the end piece stays, at 332 - 5 = 327.
  expFill_->setVisible(w > 0);
  expEnd_->setX(expFill_->x() + w - 5);
}

// The pointer doubles as the "mark is shown" flag, so repeated log messages add only one mark;
// onLog() resets it.
void FubenGrid::showMark() {
  if (logMark_) return;
  logMark_ = std::make_shared<common::RoundLight>();
  logMark_->setScale(MARK_SCALE);
  logMark_->setTouchable(false);
  logMark_->setPosition(logBtn_->x(), logBtn_->y());
  addChild(logMark_);
}

// Static because the settle window calls it too, without a grid at hand. The size check keeps a
// timer tick without cell changes from sending a request.
void FubenGrid::submitStatus() {
  if (model().gridStatusRecord.size() == 0) return;
  GridItem::sendWithStatus(Value::object({{"mod", 4}, {"act", 36}}));
}

// Gives the timer a callback bound to this object, which is what dispose() later removes; the
// static method has no object to match.
void FubenGrid::onSubmitStatus() { submitStatus(); }

// The message names the counter that changed, and the model already holds the new value. An empty
// message or another kind redraws nothing.
void FubenGrid::onPickProps(const platform::Args& a) {
  const std::string kind = a.empty() ? std::string() : a[0].toText();
  if (kind == "silver") showSilver();
  else if (kind == "box") showBoxes();
  else if (kind == "exp") showExp();
}

void FubenGrid::onNextFloor(const platform::Args&) { open(); }

void FubenGrid::onNewLog(const platform::Args&) { showMark(); }

// Takes the server's view of the run into the model. Error replies and replies without a data
// record change nothing, and a counter is redrawn only when its value moved.
void FubenGrid::onSync(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  if (!reply.isObject() || reply.has("err")) return;
  const Value data = reply["data"];
  if (!data.isObject()) {
    JH_TRACE("fuben", "status reply without a data record ignored");
    return;
  }
  auto& m = model();
  const Value up = data["upLevel"];
  if (up.isObject()) {
    if (!m.upLevel.isObject()) m.upLevel = Value::object();
    if (!up["curr_exp"].looseEquals(m.upLevel["curr_exp"]) || !up["level"].looseEquals(m.upLevel["level"])) {
      // The three fields are written together, so showExp() does not divide new experience by an
      // old maximum.
      m.upLevel.set("curr_exp", up["curr_exp"].toInt());
      m.upLevel.set("next_exp", up["next_exp"].toInt());
      m.upLevel.set("level", up["level"].toInt());
      showExp();
    }
  }
  // Boxes and silver only go up here, so a reply that lags behind the player's latest pick cannot
  // take it back. With 5 boxes counted, a reply of 4 is ignored and one of 7 is taken.
  if (m.boxNums < data["box_number"].toInt()) {
    m.boxNums = data["box_number"].toInt();
    showBoxes();
  }
  if (m.silverNums < data["sum_money"].toInt()) {
    m.silverNums = data["sum_money"].toInt();
    showSilver();
  }
}

// Copies the hero's level and experience into the record the bar is drawn from; the level is
// called hero_lv on one side and level on the other. An empty hero record is passed over, as it
// would overwrite the bar's values with nothing useful.
void FubenGrid::onHeroChange(const platform::Args&) {
  const Value hero = data::DataManager::getMainHeroData();
  if (!hero.isObject() || hero.size() == 0) return;
  auto& m = model();
  if (!m.upLevel.isObject()) m.upLevel = Value::object();
  m.upLevel.set("level", hero["hero_lv"].toInt());
  m.upLevel.set("curr_exp", hero["curr_exp"].toInt());
  m.upLevel.set("next_exp", hero["next_exp"].toInt());
  showExp();
}

// One listener serves all the controls by asking for a finished touch on each in turn; the else
// chain lets one event start one action at most.
void FubenGrid::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(exitBtn_.get(), platform::TouchPhase::Ended)) onExit();
  else if (te->getTouch(logBtn_.get(), platform::TouchPhase::Ended)) onLog();
  else if (te->getTouch(boxIcon_.get(), platform::TouchPhase::Ended) || te->getTouch(boxes_.get(), platform::TouchPhase::Ended))
    openBoxes();
}

// Two ways out. With silver or picked items at stake the settle window takes over, and the
// requests are sent from there; with nothing to lose, a plain confirmation is enough.
void FubenGrid::onExit() {
  auto& m = model();
  if (m.silverNums > 0 || m.boxPickProps.size() > 0) {
    auto win = std::make_shared<FubenPassAllFloor>();
    win->showGoldPay();
    core::Layer3DManager::getInstance().addToAlertLayer(win, true);
    return;
  }
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  // The handler captures nothing and looks up the link, the model and the module afresh, so it
  // does not depend on this view still existing when the answer comes.
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::anonymous([](platform::Event& e) {
                            const auto* r = common::AlertEvent::cast(e);
                            if (!r || r->result != common::Alert::OK) return;
                            if (auto* link = core::net::GameNet::myLink())
                              link->sendMsg(Value::object({{"mod", 4}, {"act", 34}}));
                            auto& fm = model();
                            // The floor's cells are dropped before the node map opens, as
                            // leaveRun() in the settle window does.
                            fm.gridList.mutableItems()->clear();
                            if (auto f = fuben()) f->openNpcMap(fm.mapId);
                          }));
  alert->show(kExitText);
}

// Mark and flag go together: a flag left set would bring the mark back at the next open().
void FubenGrid::onLog() {
  if (logMark_) {
    logMark_->removeFromParent();
    logMark_->dispose();
    logMark_.reset();
  }
  model().hasNewLog = false;
  if (auto f = fuben()) f->openGridLog();
}

// One prompt serves every tap: it is made on the first, opened again on later ones, and let go in
// dispose().
void FubenGrid::openBoxes() {
  if (!boxPrompt_) boxPrompt_ = std::make_shared<GridBoxPrompt>();
  boxPrompt_->open();
  core::Layer3DManager::getInstance().addToAlertLayer(boxPrompt_, true);
}

// The flag turns a second call into a no-op, so the closing report and the removals happen once.
void FubenGrid::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Sends the cell changes made since the last tick, up to 10 s of them, before the timer is taken
  // away.
  submitStatus();
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &FubenGrid::onSubmitStatus));
  MessageManager::removeListener(ModuleMsgEvent::FUBEN_UPDATE_PICK_PROPS, MsgFunc(this, &FubenGrid::onPickProps));
  MessageManager::removeListener(ModuleMsgEvent::FUBEN_NEXT_FLOOR, MsgFunc(this, &FubenGrid::onNextFloor));
  MessageManager::removeListener(ModuleMsgEvent::FUBEN_NEW_LOG, MsgFunc(this, &FubenGrid::onNewLog));
  MessageManager::removeListener(core::net::NetRecvEvent::FUBEN_SYNC_DATA, MsgFunc(this, &FubenGrid::onSync));
  MessageManager::removeListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &FubenGrid::onHeroChange));
  if (boxPrompt_) {
    // close() is called only while the prompt is on show; one that was closed earlier has no
    // parent and is just disposed.
    if (boxPrompt_->parent()) boxPrompt_->close();
    boxPrompt_->dispose();
    boxPrompt_.reset();
  }
  if (logMark_) {
    logMark_->dispose();
    logMark_.reset();
  }
  if (grid_) {
    grid_->removeFromParent();
    grid_->dispose();
  }
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
