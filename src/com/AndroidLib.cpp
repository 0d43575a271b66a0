/*
 * Carries push-notification calls to a native extension and its status messages back as MyEvent
 * events. Outgoing calls pass through invoke and incoming ones through onStatus, until dispose
 * drops the context and silences both.
 */
#include "com/AndroidLib.h"

#include "com/MyEvent.h"

namespace com {

using Ext = platform::extensions::NativeExtension;

AndroidLib::AndroidLib() : context_(Ext::createExtensionContext(EXTENSION_ID, "")) {
  if (context_)
    context_->onStatus.add(platform::Callback<const std::string&, const std::string&>(this, &AndroidLib::onStatus));
}

AndroidLib::~AndroidLib() { dispose(); }

void AndroidLib::dispose() {
  if (!context_) return;
  // The context is shared and may outlive this wrapper, so the listener must come off first. A
  // second call returns early, which lets the destructor follow an explicit dispose.
  context_->onStatus.remove(platform::Callback<const std::string&, const std::string&>(this, &AndroidLib::onStatus));
  context_.reset();
}

void AndroidLib::invoke(const std::string& function, std::vector<platform::Value> args) {
  if (context_) context_->call(function, std::move(args));
}

void AndroidLib::init() { invoke("init"); }
void AndroidLib::regrecv() { invoke("reg"); }
void AndroidLib::setAlias(const std::string& alias) { invoke("set_alias", {platform::Value(alias)}); }

void AndroidLib::setTags(const std::vector<std::string>& tags) {
  std::string joined;
  // "a" and "b" become "a,b"; an empty list sends "".
  for (std::size_t i = 0; i < tags.size(); ++i) joined += (i ? "," : "") + tags[i];
  invoke("set_tags", {platform::Value(joined)});
}

void AndroidLib::showToast(const std::string& message) { invoke("toast", {platform::Value(message)}); }

void AndroidLib::onStatus(const std::string& code, const std::string& level) {
  const char* type = code == "onOpen" ? MyEvent::ON_OPENED
                     : code == "recv_notify" ? MyEvent::ON_NOTIFY
                     : code == "recv_msg" ? MyEvent::ON_MSG
                                          : nullptr;
  // Codes other than these three are dropped; for the rest, level travels as the event's content.
  if (!type) return;
  MyEvent e(type, level);
  dispatchEvent(e);
}

}  // namespace com
