/*
 * Lays the current map's normal nodes along the fixed points and decides which paging buttons are
 * visible. Each open() returns the old markers and line pieces to their pools, then takes as many
 * as the new map needs, so the same views serve map after map. Lines sit on a layer below the
 * markers. The tutorial can ask for the first marker by message from construction until dispose().
 */
#include "modules/fuben/view/smallmap/SmallMapMonster.h"

#include <cmath>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/guide/Guide02.h"
#include "platform/util/Trace.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fuben {

namespace {
// The map buttons stand just above the HUD's strip (page y 753 = stage 870); the previous one
// at x 30, clear of the drop box at x 90.
constexpr double kButtonY = 725, kPrevX = 30;
}  // namespace

using events::ModuleMsgEvent;

SmallMapMonster::SmallMapMonster() {
  setName("smallMapMonster");
  lineLayer_ = std::make_shared<platform::Sprite>();
  // Lines let touches through.
  lineLayer_->setTouchable(false);
  addChild(lineLayer_);
  markerLayer_ = std::make_shared<platform::Sprite>();
  addChild(markerLayer_);
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP,
                                    core::MsgFunc(this, &SmallMapMonster::onGuideRequestSmallMap));
}

SmallMapMonster::~SmallMapMonster() = default;

void SmallMapMonster::open() {
  for (auto& m : markers_) {
    // The arrow's tween is stopped first, or it would go on moving a marker that lies in the pool.
    m->clear();
    m->removeFromParent();
    utils::ObjectPoolMgr::addObject<MonsterItem>(m, MonsterItem::POOL_MONSTERITEM);
  }
  // A pooled marker may be handed out again below, so the list must not keep the old entries.
  markers_.clear();
  for (auto& l : lines_) {
    l->removeFromParent();
    utils::ObjectPoolMgr::addObject<SmallMapLine>(l, SmallMapLine::POOL_LINEITEM);
  }
  lines_.clear();
  auto& m = FubenModel::getInstance();
  std::vector<platform::Value> nodes = m.getSimpleNpc();
  if (static_cast<int>(nodes.size()) > POINTS) {
    JH_TRACE("fuben", "map ", m.mapId, " has ", nodes.size(), " normal nodes; the path shows ten");
    // The point tables hold ten entries; a longer list would read past their end.
    nodes.resize(POINTS);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // A line runs from each node to the next, so the last node has none: four nodes give three
    // lines, one node gives none.
    if (i + 1 < nodes.size()) {
      auto line = utils::ObjectPoolMgr::getObject<SmallMapLine>();
      // Angle in radians towards the next point. From (156, 650) to (127, 484) it is atan2(-166,
      // -29), about -1.74: up and slightly left, as y grows downward.
      line->place(POINT_X[i], POINT_Y[i], std::atan2(POINT_Y[i + 1] - POINT_Y[i], POINT_X[i + 1] - POINT_X[i]));
      lineLayer_->addChild(line);
      lines_.push_back(line);
    }
    auto marker = utils::ObjectPoolMgr::getObject<MonsterItem>();
    marker->setPosition(POINT_X[i], POINT_Y[i]);
    marker->setData(nodes[i]);
    markerLayer_->addChild(marker);
    markers_.push_back(marker);
  }
  auto it = m.MapDB.find(m.mapId);
  const bool hasPrev = it != m.MapDB.end() && it->second->prevMap > 0;
  // The next map is offered only with all ten points filled. This is tested after the cut, so a
  // map with more than ten nodes passes too.
  const bool hasNext = it != m.MapDB.end() && it->second->nextMap > 0 && nodes.size() == POINTS;
  auto& am = Fuben::assetManager();
  // Each button is made when first needed and then kept; later openings only switch its
  // visibility.
  if (hasPrev && !prevBtn) {
    prevBtn = std::make_shared<common::ButtomItem>(am.getTexture("prevPage"), true, kPrevX, kButtonY);
    prevBtn->sname = "prev";
    addChild(prevBtn);
  }
  if (hasNext && !nextBtn) {
    nextBtn = std::make_shared<common::ButtomItem>(am.getTexture("nextPage"), true, 590, kButtonY);
    nextBtn->sname = "next";
    addChild(nextBtn);
  }
  if (prevBtn) prevBtn->setVisible(hasPrev);
  if (nextBtn) nextBtn->setVisible(hasNext);
}

void SmallMapMonster::onGuideRequestSmallMap(const platform::Args&) {
  // With no markers on the path the offer is made with a null pointer.
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP,
                                 guide::Guide02::offer(markers_.empty() ? nullptr : markers_.front()));
}

void SmallMapMonster::dispose() {
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP,
                                       core::MsgFunc(this, &SmallMapMonster::onGuideRequestSmallMap));
  // Views on the path are not in the pools at this moment, so they are disposed here and the pools
  // emptied separately below.
  for (auto& mk : markers_) mk->dispose();
  for (auto& l : lines_) l->dispose();
  markers_.clear();
  lines_.clear();
  utils::ObjectPoolMgr::clearPoolsByGroup(MonsterItem::POOL_MONSTERITEM);
  utils::ObjectPoolMgr::clearPoolsByGroup(SmallMapLine::POOL_LINEITEM);
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
