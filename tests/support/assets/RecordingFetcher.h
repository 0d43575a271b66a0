#pragma once
// A fetcher that records every address asked for and answers only when the test says so
// (or at once, from files it serves). Installed for the test's lifetime.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Fetcher.h"
#include "platform/assets/PreloaderChannel.h"

namespace testsupport {

class RecordingFetcher : public platform::assets::Fetcher {
 public:
  struct Request {
    std::string address;
    platform::assets::FetchListener listener;
    bool cancelled = false;
    bool answered = false;
  };

  // Installs a fresh recorder and returns it.
  static std::shared_ptr<RecordingFetcher> install();

  std::shared_ptr<platform::assets::FetchHandle> fetch(const std::string& address,
                                                       platform::assets::FetchListener listener) override;

  // Every address asked for, in order.
  std::vector<std::string> addresses() const;
  // Requests neither answered nor cancelled.
  std::vector<std::string> open() const;
  bool isOpen(const std::string& address) const;

  // Answers the oldest open request of that address (exact address, query included).
  bool succeed(const std::string& address, const platform::Bytes& bytes);
  bool succeed(const std::string& address, const std::string& text) { return succeed(address, platform::toBytes(text)); }
  bool fail(const std::string& address, const std::string& error = "io error");
  bool progress(const std::string& address, double loaded, double total);

  // Files answered at once (synchronously, inside fetch) by their address without query.
  std::map<std::string, platform::Bytes> served;

 private:
  Request* find(const std::string& address);
  std::vector<std::shared_ptr<Request>> requests_;
};

class RecordingPreloader : public platform::assets::PreloaderChannel {
 public:
  static std::shared_ptr<RecordingPreloader> install();
  void send(std::string_view message, const platform::Args& args) override;
  std::vector<std::string> messages;
  std::vector<platform::Args> args;
};

}  // namespace testsupport
