/*
 * Shows the opened maps as tabs and announces the selected one. init and the assign message both
 * store arguments in args_ and then call selectIndex; the list's CHANGE event leads to onChange,
 * which sends the map id with those arguments and forgets them. Arguments must therefore be in
 * place before a tab is selected.
 */
#include "modules/chuangdang/view/CTopList.h"

#include "data/MapDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"

namespace modules::chuangdang {

using platform::Value;

CTopList::CTopList() : onAssign_(this, &CTopList::onAssign) {
  bg = std::make_shared<platform::Image>(Chuangdang::assetManager().getTexture("topBg"));
  bg->readjustSize();
  addChild(bg);
  list = std::make_shared<TabList>(581, 69);
  list->setDirection(platform::ui::List::Direction::Horizontal);
  list->setGap(5);
  list->setElasticEdges(true);
  list->setSelectable(true);
  list->setPosition(29, 16);
  list->setItemRendererFactory([] { return std::make_shared<TopTab>(); });
  addChild(list);
  list->addEventListener(platform::Event::CHANGE, platform::EventListener(this, &CTopList::onChange));
  core::MessageManager::addListener(events::ModuleMsgEvent::MAP_GATEWAY_ASSIGN_ID, onAssign_);
}

// The first three tabs need no scroll. With ten tabs, index 4 gives 3 * 193 - 100 = 479, and the
// last, index 9, gives 7 * 193 - 6 = 1345.
double CTopList::scrollFor(int n, int i) {
  if (n < 3 || i < 3) return 0;
  if (i < n - 1) return (i - 1) * TAB_PITCH - 100;
  return (i - 2) * TAB_PITCH - 6;
}

int CTopList::selectedMapId() const {
  const Value item = list->selectedItem();
  return item.isObject() ? item["map_id"].toInt() : 0;
}

void CTopList::init(const Value& args) {
  args_ = args;
  std::vector<Value> tabs;
  const Value open = ChuangdangModel::getInstance().openMapList;
  int pick = -1;
  const bool wanted = args.isObject() && args.has("mapId") && !args["mapId"].isNullish();
  if (open.isArray())
    for (const Value& m : open.items()) {
      const int id = m["map_id"].toInt();
      auto vo = data::MapDB::getInstance().get(id);
      // The index is taken before the push, so it is the position this map's tab is about to get.
      if (wanted && args["mapId"].toInt() == id) pick = static_cast<int>(tabs.size());
      tabs.push_back(Value::object({{"map_id", id}, {"name", vo ? vo->name : std::string()}}));
    }
  const int n = static_cast<int>(tabs.size());
  list->setDataProvider(std::move(tabs));
  if (n == 0) return;  // nothing to select: the carousel stays empty
  // Without a wanted map, or when it is not among the opened ones, the last opened map is chosen.
  if (pick < 0) pick = n - 1;
  selectIndex(pick);
}

void CTopList::selectIndex(int i) {
  list->setSelectedIndex(i);
  list->setHorizontalScrollPosition(scrollFor(list->length(), i));
}

void CTopList::onChange(platform::Event&) {
  const int mapId = selectedMapId();
  // A change that leaves nothing selected sends nothing and keeps the arguments for the next real
  // selection.
  if (list->selectedIndex() < 0) return;
  const Value args = args_;
  // Cleared before the dispatch, so a selection made by a listener does not send the same
  // arguments again.
  args_ = Value();
  core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, mapId, args);
}

void CTopList::onAssign(const platform::Args& a) {
  if (a.empty() || list->length() == 0) return;
  const int mapId = a[0].toInt();
  auto& model = ChuangdangModel::getInstance();
  const Value rec = model.mapRecord(mapId);
  const bool perfect = rec.isObject() && rec["is_perfect"].toInt() != 0;
  const Value stages = model.gatewayList[std::to_string(mapId)];
  if (stages.isArray() && !stages.empty()) {
    // A perfect map starts at its first stage, any other at its last record. A map without records
    // leaves args_ untouched.
    const Value pickRec = perfect ? stages[std::size_t{0}] : stages[stages.size() - 1];
    args_ = Value::object({{"nodeId", pickRec["node_id"]}});
  }
  // The last tab is the fallback when the map has no tab.
  int index = list->length() - 1;
  for (int i = 0; i < list->length(); ++i)
    if (list->dataProvider()[i]["map_id"].toInt() == mapId) index = i;
  selectIndex(index);
}

// The message listener and the CHANGE listener go first, so neither can reach the strip once it is
// disposed.
void CTopList::destroy() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::MAP_GATEWAY_ASSIGN_ID, onAssign_);
  list->removeEventListener(platform::Event::CHANGE, platform::EventListener(this, &CTopList::onChange));
  removeFromParent();
  dispose();
}

}  // namespace modules::chuangdang
