#pragma once
// The shared loader of the login screen's account-service requests (server list, passport
// registration and login). One request runs at a time: starting one abandons the one
// running. Each load returns its own handle, so a handler waiting for an abandoned request
// never hears a later one's completion. It never retries: a failure hides the loading bar
// and dispatches "net_error" on the bus.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/Signal.h"
#include "platform/signal/Callback.h"

namespace core::net {

class StartNet {
 public:
  static constexpr const char* NET_ERROR = "net_error";

  class Request {
   public:
    // "complete": the text result is in data().
    platform::net::Signal<> onComplete;
    const std::string& data() const { return data_; }

   private:
    friend class StartNet;
    std::string data_;
  };

  // The argument is not used.
  static StartNet& getinstance(int = 0);

  std::shared_ptr<Request> load(const std::string& url, const std::string& method = "GET",
                                const std::vector<std::pair<std::string, std::string>>& variables = {});
  bool busy() const { return _loader.running(); }

  // Where the app shell points the loading bar's hide; tests use a stand-in.
  static void setLoadingBarHider(platform::Callback<> hide);

 private:
  StartNet();
  void completed();
  void failed(const std::string& why);

  platform::net::HttpRequest _loader;
  std::shared_ptr<Request> current_;
};

}  // namespace core::net
