/*
 * Runs one floor cell through its states, held in the record as status 0 (dark), 1 (revealed) and
 * 2 (taken), with isLight 1 for locked and 2 for lit. setData draws a cell from a stored record;
 * in play, open moves it on tap by tap: first reveal, then take, fight or leave. Changes are noted
 * by index in the model's gridStatusRecord, which sendWithStatus attaches to its message. Floor
 * effects are reached through the parent GridArea, so the cell has to stand in one for them.
 */
#include "modules/fuben/view/grid/GridItem.h"

#include <cmath>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ILoadingBar.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/net/GameNet.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/FubenEffect.h"
#include "modules/fuben/FubenFilter.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/drop/GridDropDice.h"
#include "modules/fuben/view/grid/drop/GridDropHero.h"
#include "modules/fuben/view/grid/drop/GridDropMonster.h"
#include "modules/fuben/view/grid/drop/GridDropUnknown.h"
#include "modules/fuben/view/grid/drop/GridDropWine.h"
#include "modules/guide/Guide03.h"
#include "modules/guide/GuideSlots.h"
#include "modules/talk/Talk.h"
#include "platform/anim/Juggler.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

using events::ModuleMsgEvent;
using platform::Value;

namespace {
FubenModel& model() { return FubenModel::getInstance(); }

// Where the content and the lock mark stand inside the cell: styles "1" and "2" share one place.
struct Place {
  double dropX, dropY, lockX, lockY;
};
Place placeFor(const std::string& style) {
  if (FubenModel::knownStyle(style) == "3") return {16, 14, 40, 40};
  return {14, 20, 38, 44};
}

void playSound(std::string_view name) { core::SoundManager::getInstance().playByName(std::string(name)); }
}  // namespace

GridItem::GridItem() {
  setName("gridItem");
  tile_ = std::make_shared<platform::Image>(nullptr);
  tile_->setVisible(false);
  addChild(tile_);
}

GridItem::~GridItem() = default;

// Null until the cell is added to a GridArea; the callers test for that, and effectLayer passes
// the null on.
GridArea* GridItem::grid() const { return dynamic_cast<GridArea*>(parent()); }

std::shared_ptr<platform::DisplayObjectContainer> GridItem::effectLayer() const {
  auto* g = grid();
  if (!g) return nullptr;
  return g->effectLayer();
}

bool GridItem::isExit() const {
  const int t = data["gridType"].toInt();
  return t == 2 || t == 3;
}

bool GridItem::isRevealedGuard() const {
  const int t = data["gridType"].toInt();
  // checkLightGrid tests the same condition to choose the locking message, so a change here
  // belongs there too.
  return data["status"].toInt() == 1 && data["dataType"].toInt() == 3 && (t == 4 || t == 2);
}

int GridItem::itemIdOf(const Value& d) {
  if (!d.isString()) return 0;
  const std::string& s = d.asString();
  const std::string head = s.substr(0, s.find(':'));
  // At most nine digits, so stoi cannot run past int: "1203:5" gives 1203 and "12" gives 12, while
  // "a1:5" and an empty head give 0.
  if (head.empty() || head.find_first_not_of("0123456789") != std::string::npos || head.size() > 9) return 0;
  return std::stoi(head);
}

void GridItem::sendWithStatus(Value msg) {
  auto& m = model();
  msg.set("grid_status", m.gridStatusRecord);
  // A new object instead of emptying the old one, which the message has just taken and still
  // needs.
  m.gridStatusRecord = Value::object();
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(msg);
}

// One entry per index, so a later state replaces an unsent earlier one: a cell revealed and then
// taken before a send is reported as 2 alone.
void GridItem::setStatusEntry(int v) const { model().gridStatusRecord.set(data["index"].toText(), v); }

void GridItem::showTile(const std::string& name) {
  tileName_ = name;
  tile_->setTexture(Fuben::assetManager().getTexture(name), true);
  tile_->setVisible(true);
}

void GridItem::setData(const Value& record) {
  tile_->setVisible(false);
  tileName_.clear();
  // data and record are one shared value, so what is set through record below is seen in data and
  // in the model as well.
  data = record;
  // Such a cell counts as revealed at once and shows no tile; its isLight 1 also makes setColor
  // pass it by.
  if (record["gridType"].toInt() == 1) {
    record.set("status", 1);
    record.set("isLight", 1);
    return;
  }
  const int status = record["status"].toInt();
  const bool latticed = record["lattice"].toInt() == 1;
  if (status == 0) {
    if (record["isLight"].toInt() > 0)
      showTile(latticed ? "grid4" : "grid3");
    else
      showTile(latticed ? "grid2" : "grid1");
    return;
  }
  if (status == 1) {
    // Revealed is lit, as a reveal in play leaves it; the server sends no lit state of its own, and a
    // revealed exit without content must still take its tap.
    record.set("isLight", 2);
    if (record["dataType"].toInt() <= 0) return;
    if (isExit()) showTile("grid6");
    showDropProps();
    return;
  }
  if (isExit()) {
    showTile("grid6");
    record.set("isLight", 2);
    // Works through the parent, so the cell must be on the floor before its data is set, or the
    // exit effect is left out.
    if (auto* g = grid()) g->showChukuoEct(std::static_pointer_cast<GridItem>(shared_from_this()));
  }
}

void GridItem::showDropProps() {
  removeDrop();
  const int type = data["dataType"].toInt();
  switch (type) {
    case 3: drop_ = std::make_shared<GridDropMonster>(); break;
    case 4: drop_ = std::make_shared<GridDropHero>(); break;
    case 7: drop_ = std::make_shared<GridDropWine>(); break;
    case 8: drop_ = std::make_shared<GridDropDice>(); break;
    case 9: drop_ = std::make_shared<GridDropUnknown>(); break;
    // The base content class serves types without a class of their own, such as 1, 2 and 5, and
    // also the 0 of an empty cell when reveal comes here.
    default: drop_ = std::make_shared<GridDropItem>(); break;
  }
  drop_->setData(data);
  const auto p = placeFor(model().npcNodeBg);
  drop_->setPosition(p.dropX, p.dropY);
  addChild(drop_);
  if (auto* g = grid()) g->addChild(shared_from_this());
  data.set("isLight", 2);
}

void GridItem::removeDrop() {
  if (!drop_) return;
  drop_->removeFromParent();
  drop_->dispose();
  drop_.reset();
}

void GridItem::checkLightGrid() {
  const int status = data["status"].toInt();
  if (status == 0) return;
  const int t = data["gridType"].toInt();
  const bool locks = status == 1 && data["dataType"].toInt() == 3 && (t == 4 || t == 2);
  // Sends position(), which counts from 0, while the record's index counts from 1.
  core::MessageManager::dispatch(locks ? ModuleMsgEvent::FUBEN_INIT_GRID_LIGHT_CHA : ModuleMsgEvent::FUBEN_INIT_GRID_LIGHT,
                                 position());
}

void GridItem::light(bool lock) {
  if (data["status"].toInt() != 0) return;
  showTile(data["lattice"].toInt() == 1 ? "grid4" : "grid3");
  if (lock) {
    if (!lock_) {
      lock_ = std::make_shared<platform::Image>(Fuben::assetManager().getTexture("grid5"));
      lock_->setTouchable(false);
      const auto p = placeFor(model().npcNodeBg);
      lock_->setPosition(p.lockX, p.lockY);
    }
    addChild(lock_);
    lock_->setVisible(true);
    data.set("isLight", 1);
    return;
  }
  // A lock outlasts ordinary lighting: light(true) sets 1, a later light(false) stops here with
  // the mark still shown, and it takes unlock to set 2 and hide it.
  if (data["isLight"].toInt() == 1) return;
  data.set("isLight", 2);
  if (lock_) lock_->setVisible(false);
}

void GridItem::unlock() {
  data.set("isLight", 2);
  if (lock_) lock_->setVisible(false);
}

void GridItem::setColor(std::uint32_t rgb) {
  if (data["isLight"].toInt() == 1) return;
  tile_->setColor(rgb);
}

void GridItem::open() {
  // Holds the cell for the whole call, so a listener that drops it from the floor cannot end it
  // midway.
  auto keep = shared_from_this();
  if (isExit())
    showTile("grid6");
  else
    tile_->setVisible(false);
  const int status = data["status"].toInt();
  const int gridType = data["gridType"].toInt();
  // An exit calls for the pick-all once its content is taken. With gridType 2 and dataType 0,
  // opening moves status from 0 to 1, then to 2, and the next open sends the message; tipOrAgain
  // may do the second of these steps by itself.
  if (status == 2) {
    if (gridType == 2) core::MessageManager::dispatch(ModuleMsgEvent::FUBEN_PICK_ALL, "nextLayer");
    if (gridType == 3) core::MessageManager::dispatch(ModuleMsgEvent::FUBEN_PICK_ALL);
    return;
  }
  if (status == 0) {
    reveal();
    return;
  }
  // Presumes that the content is taken; cases 3 and 4 correct the entry below, as their cells stay
  // revealed.
  setStatusEntry(2);
  auto fx = effectLayer();
  auto& effects = FubenEffect::getInstance();
  const Value val = data["val"];
  switch (data["dataType"].toInt()) {
    case 1:
      effects.silverFly(fx, keep, val);
      model().silverNums += val.toInt();
      break;
    case 2: effects.tiliFly(fx, keep, val); break;
    case 5: {
      const int id = itemIdOf(data["data"]);
      if (id > 0) {
        effects.boxFly(fx, keep, Value::object({{"id", id}}));
        model().addPropsToBox(Value::object({{"item_id", id}, {"number", 1}}));
      } else {
        JH_TRACE("fuben", "item cell ", data["index"].toText(), " without an item id: ", data["data"].toText());
      }
      break;
    }
    case 3:
      // Back to 1, since the monster stands until fightWin removes it, and the return skips the
      // removal below. The entry must be right before the fight request takes the record along.
      setStatusEntry(1);
      if (gridType == 3)
        bossRule();
      else
        startFightMonster();
      return;
    // Takes the entry out again, so the record holds nothing for this cell, and returns with the
    // content still standing and status still 1.
    case 4: model().gridStatusRecord.remove(data["index"].toText()); return;
    default:
      // Goes out after the entry became 2, so the message already reports this cell as taken.
      if (gridType == 3) sendWithStatus(Value::object({{"mod", 4}, {"act", 35}, {"index", data["index"]}}));
      break;
  }
  removeDrop();
  data.set("status", 2);
}

// The order matters: the status entry is set before the level message, so act 36 carries it.
// tipOrAgain comes last because it may call open again, which then finds status 1 and goes on to
// the take or the fight instead of revealing twice.
void GridItem::reveal() {
  data.set("status", 1);
  setStatusEntry(1);
  showDropProps();
  const int exp = data["exp"].toInt();
  if (exp > 0) {
    if (auto* g = grid()) {
      const auto at = g->toEffectLayer(x(), y());
      FubenEffect::getInstance().playExp(effectLayer(), at.x, at.y, exp);
    }
    auto& m = model();
    if (m.upLevel.isObject()) {
      const int curr = m.upLevel["curr_exp"].toInt() + exp;
      m.upLevel.set("curr_exp", curr);
      // Strictly above: with curr_exp 90 and next_exp 100, a gain of 10 stays at 100, while 15
      // makes 105, so the level rises by one and the count restarts at 0.
      if (curr > m.upLevel["next_exp"].toInt()) {
        m.upLevel.set("curr_exp", 0);
        m.upLevel.set("level", m.upLevel["level"].toInt() + 1);
        sendWithStatus(Value::object({{"mod", 4}, {"act", 36}}));
      }
    }
    core::MessageManager::dispatch(ModuleMsgEvent::FUBEN_UPDATE_PICK_PROPS, "exp");
  }
  tipOrAgain();
}

// An exit is tested first, so a monster on an exit gets slot 3 and the boss sound, not slot 1. A
// pending tip holds back the automatic open, which otherwise depends on Config::fubenFight; type 4
// waits for the player's tap either way. Types 7, 8 and 9 play no sound here unless they lie on an
// exit.
void GridItem::tipOrAgain() {
  using core::SoundName;
  const int type = data["dataType"].toInt();
  auto pending = [](int slot) { return guide::GuideSlots::pending(static_cast<std::size_t>(slot)); };
  auto tip = [&](int slot) {
    auto g = std::make_shared<guide::Guide03>();
    guide::Guide03::mySp = g;
    tip_ = g;
    if (slot == 1) g->stepOne(y());
    if (slot == 2) g->stepTwo(y());
    if (slot == 3) g->stepThree(y());
    // Refused (same name) while another tip is shown; its slot and report are done all the same.
    core::Layer3DManager::getInstance().addToAlertLayer(g, true);
    if (drop_) drop_->setFilter(FubenFilter::getGlowFliter());
  };
  if (isExit()) {
    if (pending(3))
      tip(3);
    else if (core::Config::fubenFight)
      open();
    playSound(SoundName::BoxBoss);
  } else if (type == 3) {
    if (pending(1))
      tip(1);
    else if (core::Config::fubenFight)
      open();
    playSound(SoundName::BoxMonster);
  } else if (type == 4) {
    if (pending(2)) tip(2);
    playSound(SoundName::BoxPlayer);
  } else if (type == 0) {
    playSound(SoundName::BoxEmpty);
  } else if (type == 1) {
    playSound(SoundName::BoxFindMoney);
  } else if (type == 2) {
    playSound(SoundName::BoxFindTili);
  } else if (type == 5) {
    playSound(SoundName::BoxFindProps);
  }
}

void GridItem::bossRule() {
  auto& m = model();
  auto vo = m.npc(m.npcId);
  const Value rec = m.findNpcData(m.npcId);
  if (vo && rec.isObject() && vo->starPlot > 0 && rec["is_pass"].toInt() == 0) {
    auto talk = std::dynamic_pointer_cast<talk::ITalk>(core::ModuleManager::getModule(core::ModuleName::TALK));
    if (talk) {
      // Flag and listener are in place before the story starts, so even a plot that ends at once
      // is noticed. The fight then starts from onPlotEnd; without a talk module it starts right
      // away below.
      waitingPlot_ = true;
      core::MessageManager::addListener(ModuleMsgEvent::PLOT_TALK_FINISH, core::MsgFunc(this, &GridItem::onPlotEnd));
      talk->story(vo->starPlot);
      return;
    }
  }
  startFightMonster();
}

void GridItem::onPlotEnd(const platform::Args&) {
  if (!waitingPlot_) return;
  // Flag and listener go before the fight starts, so one plot leads to one fight from this cell.
  waitingPlot_ = false;
  core::MessageManager::removeListener(ModuleMsgEvent::PLOT_TALK_FINISH, core::MsgFunc(this, &GridItem::onPlotEnd));
  startFightMonster();
}

void GridItem::startFightMonster() {
  if (auto bar = std::dynamic_pointer_cast<core::ILoadingBar>(core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)))
    bar->show();
  // The battle module is fetched before the request goes out, so that it is there when the answer
  // comes.
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  sendWithStatus(Value::object({{"mod", 4}, {"act", 37}, {"index", data["index"]}}));
}

void GridItem::fightWin(const Value& awards) {
  removeDropProps();
  // Runs on across the entries so boxes leave one after another: {id 5, number 2} and {id 9,
  // number 1} fly at 0, 0.4 and 0.8 seconds.
  int delayMs = 0;
  const Value list = awards.isArray() ? awards : Value::array();
  for (const auto& entry : list.items()) {
    const double n = entry["number"].toNumber();
    // Written as a negation so that NaN is refused too; zero, negative and fractional counts such
    // as 1.5 are skipped.
    if (!(n > 0) || n != std::floor(n)) {
      JH_TRACE("fuben", "award entry without a unit count: ", entry["number"].toText());
      continue;
    }
    for (int u = 0; u < static_cast<int>(n) && u < 1000; ++u) {
      const Value box = Value::object({{"id", entry["id"]}});
      if (delayMs == 0)
        flyBox({box});
      else
        platform::Juggler::main().delayedCall(platform::Callback<const platform::Args&>(this, &GridItem::flyBox),
                                              delayMs / 1000.0, platform::Args{box});
      delayMs += 400;
      // Counted now and not when the box flies, so the model has the full award before the delayed
      // flights begin.
      model().addPropsToBox(Value::object({{"item_id", entry["id"]}, {"number", 1}}));
    }
  }
}

void GridItem::flyBox(const platform::Args& a) {
  if (a.empty()) return;
  FubenEffect::getInstance().boxFly(effectLayer(), shared_from_this(), a[0]);
}

void GridItem::removeDropProps() {
  removeDrop();
  setStatusEntry(2);
  data.set("status", 2);
}

platform::DisplayObject* GridItem::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The cell's own pitch box, whatever shows: a revealed cell may show only an untouchable content.
  const auto sp = GridArea::stylePos(model().npcNodeBg);
  // The far edges are left out, so a touch exactly on the border between two cells one pitch apart
  // belongs to one of them.
  if (local.x >= 0 && local.y >= 0 && local.x < sp.pitchW && local.y < sp.pitchH) return this;
  return platform::DisplayObject::hitTest(local);
}

// Readies the cell for reuse: white takes the tint off the tile, and the lock image is hidden but
// kept, since light makes it just once.
void GridItem::clear() {
  removeDrop();
  tip_.reset();
  if (lock_) lock_->setVisible(false);
  setFilter(nullptr);
  tile_->setColor(0xFFFFFF);
  // Otherwise the end of the plot would start a fight from a cell that has already been cleared.
  if (waitingPlot_) {
    waitingPlot_ = false;
    core::MessageManager::removeListener(ModuleMsgEvent::PLOT_TALK_FINISH, core::MsgFunc(this, &GridItem::onPlotEnd));
  }
}

void GridItem::dispose() {
  // Comes first, while the children still exist; dropping data afterwards lets go of the record
  // shared with the model.
  clear();
  data = Value();
  platform::ui::FilteredSprite::dispose();
}

}  // namespace modules::fuben
