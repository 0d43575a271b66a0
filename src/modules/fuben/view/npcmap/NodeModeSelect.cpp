/*
 * Shows the choice between the normal and the hard version of one node and turns the player's pick
 * into an entry request or a sweep offer. open() stores the record, registers the listeners and
 * builds the contents, and close() undoes this in a fixed order, so the same object can be opened
 * again. Touches are resolved to a button name; the two mode buttons only move the selection, and
 * the enter button runs the checks for the selected mode. A normal entry closes the popup at once,
 * while a hard entry leaves it open and locked until grid data, a time-out or close() ends the
 * wait.
 */
#include "modules/fuben/view/npcmap/NodeModeSelect.h"

#include "core/CustomAssetManager.h"
#include "core/ILoadingBar.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/WaitBar.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/StaminaOffer.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

namespace {

FubenModel& model() { return FubenModel::getInstance(); }
platform::TexturePtr tex(const std::string& n) { return Fuben::assetManager().getTexture(n); }

// Without a link the request is dropped silently; callers get no sign of it.
void send(const Value& request) {
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(request);
}

void showBar() {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
}

// Field 1 of cost_tips; a missing field counts as "0".
std::string costTip1() {
  // Fields are separated by '|' and counted from 0. For "1|0|1" the first bar is at 1 and the
  // second at 3, so substr(2, 1) gives "0"; "1|" has an empty field 1 and also gives "0".
  const std::string tips = data::DataManager::getData("role_data")["cost_tips"].toText();
  std::size_t from = tips.find('|');
  if (from == std::string::npos) return "0";
  const std::size_t to = tips.find('|', from + 1);
  std::string f = tips.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1);
  return f.empty() ? "0" : f;
}

// The frame draws whole 90-point tiles: 540 is drawn as asked (560 would draw 630, past the edge).
constexpr double W = 540, H = 560, X0 = 50, Y0 = 200;
// These come to x 190 and 450 at y 400, in the popup's own coordinates; stars, sweep marks and
// hard-side texts are placed relative to them.
constexpr double SIMPLE_X = X0 + 140, HARD_X = X0 + 400, BTN_Y = Y0 + 200;

}  // namespace

NodeModeSelect::NodeModeSelect() { setName(NAME); }

NodeModeSelect::~NodeModeSelect() = default;

// The twin's progress record. Callers test isObject() first, because a node may have no such
// record.
Value NodeModeSelect::twin() const { return model().findDifficultNpcData(record_["node_id"].toInt()); }

// Taken from the configuration row rather than the progress record, so it can be known even when
// twin() yields no object; 0 means no row or no twin.
int NodeModeSelect::twinId() const {
  auto vo = model().npc(record_["node_id"].toInt());
  return vo ? vo->difficultId : 0;
}

// Starts with release() so that a second build does not stack new children over old ones. It reads
// record_, which must therefore be set before the call.
void NodeModeSelect::build() {
  release();
  frame_ = std::make_shared<common::Panel>(static_cast<int>(W), static_cast<int>(H));
  frame_->setPosition(X0, Y0);
  frame_->setTitle("难度选择");
  addChild(frame_);
  closeBtn = std::make_shared<common::ButtomItem>(tex("cdDetailClose"), true, X0 + W - 40, Y0 + 40);
  closeBtn->sname = "close";
  addChild(closeBtn);
  simpleBtn = std::make_shared<common::ButtomItem>(tex("simple1"), true, SIMPLE_X, BTN_Y);
  simpleBtn->sname = "simple";
  addChild(simpleBtn);
  hardBtn = std::make_shared<common::ButtomItem>(tex("hard2"), true, HARD_X, BTN_Y);
  hardBtn->sname = "hard";
  addChild(hardBtn);
  enterBtn = std::make_shared<common::ButtomItem>(common::kit::texture("globalBtn1"), true, X0 + W / 2, Y0 + H - 70,
                                                  "确定");
  enterBtn->sname = "enter";
  addChild(enterBtn);
  auto star = [&](double x, double y) {
    auto s = common::kit::imageFrom(&Fuben::assetManager(), "star1");
    s->setPosition(x, y);
    s->setTouchable(false);
    addChild(s);
    return s;
  };
  const int stars = record_["pass_star"].toInt();
  // Star steps of 30 start 45 left of the button: for x 190 they stand at 145, 175 and 205. A
  // count above three still draws three.
  for (int i = 0; i < stars && i < 3; ++i) simpleStars.push_back(star(SIMPLE_X - 45 + 30 * i, BTN_Y + 60));
  // Read once per build, so switching sweep mode while the popup is open does not change the marks
  // until the next open.
  const bool sweeping = model().isStartSaodang;
  auto mark = [&](double x) {
    auto m = common::kit::imageFrom(&Fuben::assetManager(), "saodan");
    m->setPosition(x + 20, BTN_Y - 70);
    m->setTouchable(false);
    addChild(m);
    return m;
  };
  if (stars > 0 && sweeping) simpleSweep = mark(SIMPLE_X);
  const Value h = twin();
  auto line = [&](double y, const std::string& s) {
    auto t = common::kit::text(260, 30, s, HARD_X - 110, y, platform::text::HAlign::Left, 22, 0x3A2A1A);
    addChild(t);
    return t;
  };
  // Without a twin record the hard button still exists, but the texts and the gold picture of that
  // side stay null.
  if (h.isObject()) {
    const int hs = h["pass_star"].toInt();
    for (int i = 0; i < hs && i < 3; ++i) hardStars.push_back(star(HARD_X - 45 + 30 * i, BTN_Y + 60));
    if (hs > 0 && sweeping) hardSweep = mark(HARD_X);
    timesText = line(BTN_Y + 100, "进入次数 " + h["curr_times"].toText() + "/" + h["max_times"].toText());
    auto vo = model().npc(twinId());
    const int tili = vo ? vo->needTili : 0;
    tiliText = line(BTN_Y + 135, "体力：" + std::to_string(tili));
    // The line is created even for a zero cost and merely hidden, so the pointer is valid whenever
    // a twin record exists.
    tiliText->setVisible(tili != 0);
    const int yb = h["need_yb"].toInt();
    gold = common::kit::imageFrom(&Fuben::assetManager(), "gold");
    gold->setPosition(HARD_X - 110, BTN_Y + 170);
    addChild(gold);
    // The leading spaces leave room for the gold picture, which starts at the same x.
    ybText = line(BTN_Y + 170, "     " + std::to_string(yb));
    gold->setVisible(yb != 0);
    ybText->setVisible(yb != 0);
  }
  const auto vip = data::VipUtils::getInstance().getVipByCode(data::VipUtils::CODE_KLGK);
  vipText = common::kit::text(W - 80, 60, vip.tips, X0 + 40, Y0 + H - 150, platform::text::HAlign::Center, 20, 0xA02020);
  vipText->setVisible(!vip.tips.empty());
  addChild(vipText);
}

// Children are disposed through the display list first, then the handles are dropped, so the
// public pointers are null while the popup is closed.
void NodeModeSelect::release() {
  removeChildren(0, -1, true);
  simpleStars.clear();
  hardStars.clear();
  simpleBtn.reset();
  hardBtn.reset();
  enterBtn.reset();
  closeBtn.reset();
  simpleSweep.reset();
  hardSweep.reset();
  gold.reset();
  timesText.reset();
  tiliText.reset();
  ybText.reset();
  vipText.reset();
  frame_.reset();
}

void NodeModeSelect::open(const Value& record) {
  record_ = record;
  entering_ = false;
  open_ = true;
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &NodeModeSelect::onTouch));
  core::MessageManager::addListener(core::net::NetRecvEvent::FUBEN_GRID_DATA, core::MsgFunc(this, &NodeModeSelect::onGridData));
  // Needs record_ from above and must precede select(), which swaps pictures on the buttons
  // created here.
  build();
  // Choices are kept per map id and then per node id; any non-zero value preselects hard.
  const Value modes = model().npcUserMode[std::to_string(model().mapId)];
  select(modes[record_["node_id"].toText()].toInt() != 0 ? 1 : 0);
}

// Picture 1 of each pair marks the selected button and picture 2 the other. Nothing is stored in
// the model here; onEnter() does that through remember().
void NodeModeSelect::select(int mode) {
  mode_ = mode;
  if (simpleBtn) simpleBtn->changeImg(tex(mode == 0 ? "simple1" : "simple2"));
  if (hardBtn) hardBtn->changeImg(tex(mode == 1 ? "hard1" : "hard2"));
}

void NodeModeSelect::onSimple() { select(0); }
void NodeModeSelect::onHard() { select(1); }

// Writes the choice under npcUserMode[map][node], creating the map's object on first use. open()
// and the node slot read it back from there.
void NodeModeSelect::remember(int mode) {
  auto& m = model();
  const std::string map = std::to_string(m.mapId);
  Value modes = m.npcUserMode[map];
  if (!modes.isObject()) {
    modes = Value::object();
    m.npcUserMode.set(map, modes);
  }
  modes.set(record_["node_id"].toText(), mode);
}

// Handles the normal mode completely first, then the hard mode in the order daily limit, premium
// cost, sweep, plain entry. The first case that applies ends the call.
void NodeModeSelect::onEnter() {
  if (!open_) return;
  // The confirmation may be answered after this popup is gone, so the callback holds a weak
  // reference and does nothing once the object has died.
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  auto closeSelf = [weak] {
    if (auto s = std::static_pointer_cast<NodeModeSelect>(weak.lock())) s->close();
  };
  if (mode_ == 0) {
    remember(0);
    if (record_["pass_star"].toInt() > 0 && model().isStartSaodang) {
      StaminaOffer::confirmSweep("需要花费24点体力进行扫荡吗？", StaminaOffer::SWEEP_TILI, record_["node_id"].toInt(),
                                 closeSelf);
      return;
    }
    showBar();
    send(Value::object({{"mod", 4}, {"act", 32}, {"node_id", record_["node_id"].toInt()}}));
    close();
    return;
  }
  // Stored before the limit and cost checks, so a refused hard attempt still preselects hard next
  // time.
  remember(1);
  const Value h = twin();
  // Reaching the limit already refuses: 3 of 3 stops here, 2 of 3 goes on. Without a twin record
  // there is no limit to test.
  if (h.isObject() && h["curr_times"].toNumber() >= h["max_times"].toNumber()) {
    common::PublicMsgBox::send("今日进入次数达到上限");
    return;
  }
  const int yb = h.isObject() ? h["need_yb"].toInt() : 0;
  // The cost is asked about only while the flag is "0", which includes a missing field; other
  // values go straight to the sweep or entry below.
  if (yb != 0 && costTip1() == "0") {
    auto ask = std::make_shared<common::FristPayAlert>(
        yb, platform::EventListener::bound(this, "fristPay", [this, h](platform::Event&) {
          if (h["pass_star"].toInt() > 0 && model().isStartSaodang) {
            // After the cost prompt the VIP test is skipped; the direct path further down passes
            // true.
            sweepHard(false);
          } else {
            enterHard();
          }
        }));
    // Subtracting b.x and b.y allows for content that does not start at the alert's origin. With
    // width 400 and b.x -10 the position is 130, which puts the visible left edge at 120, centred
    // in 640.
    const auto b = ask->getBounds(ask.get());
    ask->setPosition((640 - b.width) / 2 - b.x, (960 - b.height) / 2 - b.y);
    core::Layer3DManager::getInstance().addToAlertLayer(ask, true);
    return;
  }
  if (h.isObject() && h["pass_star"].toInt() > 0 && model().isStartSaodang) {
    sweepHard(true);
    return;
  }
  enterHard();
}

// Offers a sweep of the twin. The stamina price grows with the twin's floor count, so three floors
// cost three times SWEEP_TILI; without a configuration row it is 0.
void NodeModeSelect::sweepHard(bool vipTest) {
  if (vipTest) {
    const auto vip = data::VipUtils::getInstance().getVipByCode(data::VipUtils::CODE_FBKLSD);
    // A non-empty tip is the refusal itself: it is shown and no offer follows.
    if (!vip.tips.empty()) {
      common::PublicMsgBox::send(vip.tips);
      return;
    }
  }
  auto vo = model().npc(twinId());
  const int need = StaminaOffer::SWEEP_TILI * (vo ? vo->floor : 0);
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  StaminaOffer::confirmSweep("需要花费" + std::to_string(need) + "点体力进行扫荡吗？", need, twinId(), [weak] {
    if (auto s = std::static_pointer_cast<NodeModeSelect>(weak.lock())) s->close();
  });
}

void NodeModeSelect::enterHard() {
  // One entry at a time: a hard entry may cost premium currency.
  if (entering_) return;
  // Set before the request goes out, so a second tap finds the lock closed. endEntry() is the way
  // it opens again, apart from a fresh open().
  entering_ = true;
  showBar();
  // The bar has to be shown before its time-out is hooked up. The callback releases the lock if no
  // grid data arrives.
  if (auto* bar = common::waitBar(false)) bar->timedOut().add(platform::Callback<>(this, &NodeModeSelect::endEntry));
  send(Value::object({{"mod", 4}, {"act", 32}, {"node_id", twinId()}}));
}

void NodeModeSelect::onGridData(const platform::Args&) { endEntry(); }

// The floor came, or the wait gave up: the next entry may go out.
void NodeModeSelect::endEntry() {
  // Also runs when no hard entry is waiting, since close() and every grid data message lead here.
  entering_ = false;
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &NodeModeSelect::endEntry));
}

void NodeModeSelect::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return;
  // The touch usually hits a picture or label inside a button, so the walk goes up the parents to
  // the nearest button.
  for (const auto* o = t->target; o; o = o->parent()) {
    if (const auto* b = dynamic_cast<const common::ButtomItem*>(o)) {
      // close() can drop the last outside reference to this popup, so one is held until the
      // handler ends.
      auto self = shared_from_this();
      if (b->sname == "simple") onSimple();
      else if (b->sname == "hard") onHard();
      else if (b->sname == "enter") onEnter();
      else if (b->sname == "close") close();
      // Leaving at once matters: close() releases the buttons, so o must not be followed to its
      // parent afterwards.
      return;
    }
  }
}

void NodeModeSelect::close() {
  if (!open_) return;
  // Cleared before anything is torn down, so a nested call, for instance through dispose() during
  // removal, returns at once.
  open_ = false;
  endEntry();
  core::MessageManager::removeListener(core::net::NetRecvEvent::FUBEN_GRID_DATA, core::MsgFunc(this, &NodeModeSelect::onGridData));
  // Keeps the object alive through the removals, because release() still runs on it afterwards.
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
  release();
}

// Reusable: the contents go, the popup stays ready for the next open.
void NodeModeSelect::dispose() { close(); }

}  // namespace modules::fuben
