#pragma once
// The one Asio context of the runtime. It never blocks: the loop polls it once per pass
// through the PollRegistry, so every socket handler runs on the main thread.
#include <asio/io_context.hpp>
#include <asio/executor_work_guard.hpp>

#include "platform/runtime/PollRegistry.h"

namespace platform::net {

class AsioService {
 public:
  // Lives until the process ends, so sockets held by singletons may close during exit.
  static AsioService& instance();

  asio::io_context& context() { return io_; }
  // Runs the handlers that are ready; called by the poll step.
  void poll();

 private:
  AsioService();
  asio::io_context io_;
  // Without work, a polled context stops for good once it runs dry.
  asio::executor_work_guard<asio::io_context::executor_type> guard_;
  PollRegistry::Id pollId_ = 0;
};

}  // namespace platform::net
