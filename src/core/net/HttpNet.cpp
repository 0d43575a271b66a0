/*
 * Runs one form-style request with delayed retries and a single result. sendMsg() turns its text
 * into request variables and calls start(); the request's signals then lead to completed() or
 * failed(). A failure either arms retryTimer_, whose tick calls start() again with the same
 * variables, or ends in finish(), after which finished_ blocks any further start.
 */
#include "core/net/HttpNet.h"

#include "platform/net/UrlEncode.h"
#include "platform/util/Trace.h"

namespace core::net {

using platform::net::HttpRequest;

HttpNet::HttpNet(std::string url, std::string method, std::string format) : _url(std::move(url)) {
  _request.setUrl(_url);
  _request.setMethod(std::move(method));
  _request.setFormat(format == "text" ? HttpRequest::Format::Text : HttpRequest::Format::Binary);
  _request.onComplete.add(platform::Callback<>(this, &HttpNet::completed));
  _request.onIoError.add(platform::Callback<const std::string&>(this, &HttpNet::failed));
  retryTimer_.addTickListener(platform::Callback<>(this, &HttpNet::start));
}

HttpNet::~HttpNet() {
  // The timer and the request both hold callbacks into this object, so both are stopped before it
  // goes away.
  retryTimer_.stop();
  _request.cancel();
}

void HttpNet::addHeader(const std::string& name, const std::string& value) { _request.addHeader(name, value); }

void HttpNet::sendMsg(const platform::Value& data) {
  const std::string text = data.isNullish() ? std::string() : data.toText();
  if (text.empty()) return;
  _request.clearVariables();
  std::size_t at = 0;
  // Splits at "&", then each pair at its first "=" only: "a=1&&b&k=x=y" sets a to "1", skips the
  // empty pair, sets b to empty text and k to "x=y". The last pair puts at one past the size,
  // which ends the loop.
  while (at <= text.size()) {
    std::size_t end = text.find('&', at);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(at, end - at);
    if (!pair.empty()) {
      const auto eq = pair.find('=');
      _request.setVariable(pair.substr(0, eq), eq == std::string::npos ? std::string() : pair.substr(eq + 1));
    }
    at = end + 1;
  }
  start();
}

void HttpNet::start() {
  if (finished_) return;
  // The address without its query: it may carry credentials.
  if (!_request.load()) JH_TRACE("http", "request refused at start: ", platform::net::withoutQuery(_url));
}

void HttpNet::completed() { finish(true, _request.data()); }

void HttpNet::failed(const std::string& why) {
  ++_tryTimes;
  JH_TRACE("http", "attempt ", _tryTimes, " failed: ", why);
  if (_request.refused()) {
    finish(false, std::string(), true);
    return;
  }
  // Failures one to three each arm the timer and the fourth gives up, so a request is tried four
  // times at most.
  if (_tryTimes <= MAX_RETRIES) {
    retryTimer_.reset();
    retryTimer_.start();
    return;
  }
  JH_TRACE("http", "HTTP请求，连续三次请求错误:", platform::net::withoutQuery(_url));
  finish(false, std::string());
}

void HttpNet::finish(bool status, std::string data, bool final) {
  finished_ = true;
  _request.onComplete.clear();
  _request.onIoError.clear();
  HttpNetResult result;
  result.data = std::move(data);
  result.status = status;
  result.final = final;
  // The object may be released by a result handler: nothing here touches it afterwards.
  onResult.emit(result);
}

}  // namespace core::net
