#include "core/MessageManager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/util/Trace.h"

namespace core {

namespace {

struct Entry {
  MsgFunc fn;
  // Set when the entry leaves its list, so a dispatch already under way skips it.
  bool removed = false;
};
using EntryList = std::vector<std::shared_ptr<Entry>>;
using Table = std::map<std::string, EntryList, std::less<>>;

// Never destroyed: owners held in statics (the battle loop) take their listeners off at exit,
// after a static table would already be gone.
Table& msgDict() {
  static Table& table = *new Table;
  return table;
}

// Drops listeners whose owner has died; erases the key when none is left.
// Returns the key's list, or nullptr when the key has no entry.
EntryList* liveList(std::string_view msgType) {
  Table& table = msgDict();
  auto it = table.find(msgType);
  if (it == table.end()) return nullptr;
  EntryList& list = it->second;
  std::erase_if(list, [](const std::shared_ptr<Entry>& e) {
    if (e->fn.alive()) return false;
    e->removed = true;
    return true;
  });
  if (list.empty()) {
    table.erase(it);
    return nullptr;
  }
  return &list;
}

}  // namespace

void MessageManager::addListener(std::string_view msgType, const MsgFunc& msgFunc, int priority) {
  if (!msgFunc.alive()) {
    JH_TRACE("bus", "refused a dead or empty listener for ", msgType);
    return;
  }
  auto entry = std::make_shared<Entry>(Entry{msgFunc});
  EntryList* list = liveList(msgType);
  if (!list) {
    msgDict().emplace(std::string(msgType), EntryList{std::move(entry)});
    return;
  }
  for (const auto& e : *list) {
    if (e->fn.sameAs(msgFunc)) return;
  }
  if (priority == 1) {
    list->push_back(std::move(entry));
  } else {
    list->insert(list->begin(), std::move(entry));
  }
}

void MessageManager::removeListener(std::string_view msgType, const MsgFunc& msgFunc) {
  Table& table = msgDict();
  auto it = table.find(msgType);
  if (it == table.end()) return;
  EntryList& list = it->second;
  for (auto e = list.begin(); e != list.end(); ++e) {
    if ((*e)->fn.sameAs(msgFunc)) {
      (*e)->removed = true;
      list.erase(e);
      break;
    }
  }
  if (list.empty()) table.erase(it);
}

bool MessageManager::hasListener(std::string_view msgType) { return liveList(msgType) != nullptr; }

void MessageManager::dispatchArgs(std::string_view msgType, const platform::Args& args) {
  EntryList* list = liveList(msgType);
  if (!list) {
    JH_TRACE("bus", "no listener for ", msgType);
    return;
  }
  // The snapshot fixes who this dispatch calls; the removed flag tells who left meanwhile.
  const EntryList snapshot = *list;
  bool sawDead = false;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const Entry& e = **it;
    if (e.removed) continue;
    if (!e.fn.alive()) {
      sawDead = true;
      continue;
    }
    e.fn(args);
  }
  if (sawDead) liveList(msgType);
}

void MessageManager::removeAll() {
  for (auto& [key, list] : msgDict()) {
    for (auto& e : list) e->removed = true;
  }
  msgDict().clear();
}

std::size_t MessageManager::cmdTotal() {
  Table& table = msgDict();
  std::vector<std::string> keys;
  for (const auto& [key, list] : table) keys.push_back(key);
  for (const auto& key : keys) liveList(key);
  return table.size();
}

}  // namespace core
