/*
 * Sends the login requests through one shared HttpRequest, with current_ marking the handle that
 * waits for its answer. load() replaces current_ and starts the loader; completed() stores the
 * text in that handle and signals it, while failed() drops the handle and reports to the whole app
 * instead.
 */
#include "core/net/StartNet.h"

#include "core/MessageManager.h"
#include "platform/net/UrlEncode.h"
#include "platform/util/Trace.h"

namespace core::net {

namespace {
// A function-local static is built on first use, so the hider can be set before the StartNet
// instance exists.
platform::Callback<>& hider() {
  static platform::Callback<> hide;
  return hide;
}
}  // namespace

StartNet& StartNet::getinstance(int) {
  static StartNet* instance = new StartNet();  // lives for the whole run
  return *instance;
}

void StartNet::setLoadingBarHider(platform::Callback<> hide) { hider() = std::move(hide); }

StartNet::StartNet() {
  _loader.setFormat(platform::net::HttpRequest::Format::Text);
  _loader.onComplete.add(platform::Callback<>(this, &StartNet::completed));
  _loader.onIoError.add(platform::Callback<const std::string&>(this, &StartNet::failed));
}

std::shared_ptr<StartNet::Request> StartNet::load(const std::string& url, const std::string& method,
                                                   const std::vector<std::pair<std::string, std::string>>& variables) {
  auto request = std::make_shared<Request>();
  // From here on a completion goes to the new handle; the earlier one is kept alive only by
  // callers still holding it.
  current_ = request;
  _loader.setUrl(url);
  _loader.setMethod(method);
  _loader.clearVariables();
  for (const auto& [name, value] : variables) _loader.setVariable(name, value);
  if (!_loader.load()) {
    JH_TRACE("http", "account request refused at start: ", platform::net::withoutQuery(url));
    current_.reset();
  }
  return request;
}

void StartNet::completed() {
  // Taken out of current_ before the signal, so a handler may call load() again without its new
  // handle being lost, and the local pointer keeps this request alive while it emits.
  std::shared_ptr<Request> request = std::move(current_);
  if (!request) return;
  request->data_ = _loader.data();
  request->onComplete.emit();
}

void StartNet::failed(const std::string& why) {
  current_.reset();
  JH_TRACE("http", "account request to ", platform::net::withoutQuery(_loader.url()), " failed: ", why);
  hider()();
  MessageManager::dispatch(NET_ERROR);
}

}  // namespace core::net
