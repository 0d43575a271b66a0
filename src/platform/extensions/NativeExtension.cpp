/*
 * Keeps a process-wide record of which extensions count as present and which contexts were made
 * for them. createExtensionContext asks available first and registers what it creates, so contexts
 * can later hand back the same objects. A call on a context is only recorded, and statuses reach
 * listeners when raiseStatus is called.
 */
#include "platform/extensions/NativeExtension.h"

#include <map>
#include <set>
#include <sstream>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace platform::extensions {

namespace {
struct Registry {
  std::set<std::string> installed;
  std::set<std::string> removed;
  std::map<std::string, std::vector<std::shared_ptr<NativeExtension>>> made;
};
Registry& registry() {
  static Registry r;
  return r;
}

bool available(const std::string& id) {
  auto& r = registry();
  // An explicit removal wins over the settings list, so install(id, false) can hide an id listed
  // there.
  if (r.removed.count(id)) return false;
  if (r.installed.count(id)) return true;
  std::istringstream in(Settings::instance().getString("extensions.available", ""));
  // Parts are compared untrimmed: "a, b" offers "a" and " b", not "b".
  for (std::string part; std::getline(in, part, ',');)
    if (part == id) return true;
  return false;
}
}  // namespace

std::shared_ptr<NativeExtension> NativeExtension::createExtensionContext(const std::string& id,
                                                                         const std::string& type) {
  if (!available(id)) {
    JH_TRACE("ext", "no extension ", id);
    return nullptr;
  }
  auto ctx = std::make_shared<NativeExtension>(id, type);
  // The registry shares ownership, so a context outlives its caller's pointer until reset.
  registry().made[id].push_back(ctx);
  return ctx;
}

void NativeExtension::install(const std::string& id, bool on) {
  auto& r = registry();
  // Each branch also clears the other set, so an id is never in both.
  if (on) {
    r.installed.insert(id);
    r.removed.erase(id);
  } else {
    r.installed.erase(id);
    r.removed.insert(id);
  }
}

std::vector<std::shared_ptr<NativeExtension>> NativeExtension::contexts(const std::string& id) {
  auto& r = registry();
  // find is used because operator[] would add an empty entry for an unknown id.
  auto it = r.made.find(id);
  return it == r.made.end() ? std::vector<std::shared_ptr<NativeExtension>>{} : it->second;
}

// Installs and removals are forgotten too, so availability falls back to the settings.
void NativeExtension::reset() { registry() = Registry{}; }

Value NativeExtension::call(const std::string& function, std::vector<Value> args) {
  JH_TRACE("ext", id_, " call ", function);
  calls_.push_back({function, std::move(args)});
  // Every function answers with a default Value, whatever its name or arguments.
  return Value();
}

void NativeExtension::raiseStatus(const std::string& code, const std::string& level) { onStatus.emit(code, level); }

}  // namespace platform::extensions
