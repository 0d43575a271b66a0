/*
 * Runs ready socket handlers from the loop's poll step, restarting a stopped context first because
 * Asio runs nothing while it is stopped.
 */
#include "platform/net/AsioService.h"

namespace platform::net {

AsioService& AsioService::instance() {
  static AsioService* service = new AsioService();
  return *service;
}

AsioService::AsioService() : guard_(asio::make_work_guard(io_)) {
  pollId_ = PollRegistry::instance().add([this] { poll(); });
}

void AsioService::poll() {
  if (io_.stopped()) io_.restart();
  io_.poll();
}

}  // namespace platform::net
