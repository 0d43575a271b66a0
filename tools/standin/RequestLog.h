#pragma once
// What the stand-in received and did, in order, for tests to read.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace standin {

struct LogEntry {
  enum class Kind {
    Connect,    // a client connected
    Request,    // a request frame (plain or coded), with mod/act/id and the decoded body
    Heartbeat,  // a heartbeat frame
    Empty,      // a plain frame with no body
    Malformed,  // a bad frame; the connection was closed
    Reply,      // a reply or push written, with its id
    Silence,    // a request deliberately left without a reply
    Closed,     // a connection ended (detail says by whom)
    Http,       // an HTTP request: id is the route, body the query
  };
  std::int64_t seq = 0;
  Kind kind = Kind::Request;
  int session = 0;
  std::uint16_t code = 0;  // 0 plain, 1001 login, 2001 chat, 2004 heartbeat
  int mod = 0;
  int act = 0;
  std::string id;          // reply id of a request ("02006"), of a reply written, or the HTTP route
  std::string body;        // the frame body as received (requests) or written (replies)
  platform::Value request;  // the decoded request object (requests, HTTP queries)
  std::string detail;       // why, for malformed frames and closes; "zlib" for compressed replies
};

const char* kindName(LogEntry::Kind k);

class RequestLog {
 public:
  using Pred = std::function<bool(const LogEntry&)>;

  std::int64_t append(LogEntry e);
  std::vector<LogEntry> snapshot() const;
  std::vector<LogEntry> matching(const Pred& pred) const;
  void clear();
  // The first entry after `afterSeq` that matches, waiting at most `timeout` for it.
  std::optional<LogEntry> waitFor(const Pred& pred, std::chrono::milliseconds timeout,
                                  std::int64_t afterSeq = 0) const;
  std::int64_t lastSeq() const;

  // Shorthands over requests (socket frames with mod and act) of one reply id.
  std::vector<LogEntry> requests(const std::string& id) const;
  std::optional<LogEntry> waitForRequest(const std::string& id, std::chrono::milliseconds timeout,
                                         std::int64_t afterSeq = 0) const;

 private:
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  std::vector<LogEntry> entries_;
  std::int64_t next_ = 1;
};

}  // namespace standin
