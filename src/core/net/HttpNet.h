#pragma once
// One HTTP request whose fields come as "name=value&name=value" text. Network failures are
// retried up to three times, 1 s apart (an address the client refuses by its scheme is not); then exactly one result follows (status false, empty
// data) and the object reports nothing more. Each request gets its own object; destroying it
// abandons the request silently.
#include <string>

#include "core/net/HttpNetResult.h"
#include "core/net/INetMessage.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Signal.h"
#include "platform/runtime/Timer.h"
#include "platform/signal/Callback.h"

namespace core::net {

class HttpNet : public INetMessage, public platform::HasLife {
 public:
  static constexpr int MAX_RETRIES = 3;
  static constexpr double RETRY_DELAY_MS = 1000;

  // The method is used as given ("POST" or "GET"); format "text" gives text, anything else bytes.
  explicit HttpNet(std::string url, std::string method = "POST", std::string format = "text");
  ~HttpNet() override;

  void addHeader(const std::string& name, const std::string& value);
  // The text of pairs; a name given twice keeps its last value. The empty text sends nothing.
  void sendMsg(const platform::Value& data = platform::Value()) override;

  int tryTimes() const { return _tryTimes; }
  bool finished() const { return finished_; }

  platform::net::Signal<const HttpNetResult&> onResult;

 private:
  void start();
  void completed();
  void failed(const std::string& why);
  void finish(bool status, std::string data, bool final = false);

  std::string _url;
  platform::net::HttpRequest _request;
  int _tryTimes = 0;
  platform::Timer retryTimer_{RETRY_DELAY_MS, 1};
  bool finished_ = false;
};

}  // namespace core::net
