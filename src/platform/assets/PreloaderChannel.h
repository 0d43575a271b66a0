#pragma once
// The one-way link to the background resource preloader: each message is one datagram to a
// local socket (the setting "preloader.channel", "tessaro", in the runtime directory).
// Fire and forget: no connection, no answer, every error ignored; nothing listens here.
#include <memory>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace platform::assets {

class PreloaderChannel {
 public:
  virtual ~PreloaderChannel() = default;
  virtual void send(std::string_view message, const Args& args) = 0;

  // The channel in use (a datagram channel unless a test installed another).
  static PreloaderChannel& current();
  // Null restores the datagram channel.
  static void install(std::shared_ptr<PreloaderChannel> channel);
};

class DatagramPreloaderChannel : public PreloaderChannel {
 public:
  DatagramPreloaderChannel();
  ~DatagramPreloaderChannel() override;
  void send(std::string_view message, const Args& args) override;
  const std::string& address() const { return address_; }

 private:
  int fd_ = -1;
  std::string address_;
};

}  // namespace platform::assets
