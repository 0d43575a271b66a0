#pragma once
// Stand-in for a native extension context: the app calls its functions by name and hears its
// status events (a code and a level text). No extension exists on this platform, so a context
// only exists for ids a test or the setting "extensions.available" (ids joined by ",") installs;
// it records every call and lets its owner raise status events.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Signal.h"
#include "platform/value/Value.h"

namespace platform::extensions {

class NativeExtension {
 public:
  struct Call {
    std::string function;
    std::vector<Value> args;
  };

  // The context of an installed extension, or nullptr when there is none.
  static std::shared_ptr<NativeExtension> createExtensionContext(const std::string& id, const std::string& type);
  // Installs (or takes away) the extension for later contexts; tests.
  static void install(const std::string& id, bool available = true);
  static void uninstall(const std::string& id) { install(id, false); }
  // Every context created so far (newest last), kept so tests can read what each was asked.
  static std::vector<std::shared_ptr<NativeExtension>> contexts(const std::string& id);
  static void reset();

  const std::string& id() const { return id_; }
  const std::string& type() const { return type_; }
  Value call(const std::string& function, std::vector<Value> args = {});
  const std::vector<Call>& calls() const { return calls_; }
  void raiseStatus(const std::string& code, const std::string& level);

  platform::net::Signal<const std::string&, const std::string&> onStatus;

  NativeExtension(std::string id, std::string type) : id_(std::move(id)), type_(std::move(type)) {}

 private:
  std::string id_, type_;
  std::vector<Call> calls_;
};

}  // namespace platform::extensions
