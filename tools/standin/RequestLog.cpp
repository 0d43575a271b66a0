/*
 * Keeps a numbered, append-only history that several threads may write and read under one mutex.
 * Each append wakes the waiters, which scan the entries again for a match. Readers get copies, so
 * nothing they hold changes later. Predicates run with the mutex held and must not call back into
 * the log.
 */
#include "standin/RequestLog.h"

namespace standin {

const char* kindName(LogEntry::Kind k) {
  switch (k) {
    case LogEntry::Kind::Connect: return "connect";
    case LogEntry::Kind::Request: return "request";
    case LogEntry::Kind::Heartbeat: return "heartbeat";
    case LogEntry::Kind::Empty: return "empty";
    case LogEntry::Kind::Malformed: return "malformed";
    case LogEntry::Kind::Reply: return "reply";
    case LogEntry::Kind::Silence: return "silence";
    case LogEntry::Kind::Closed: return "closed";
    case LogEntry::Kind::Http: return "http";
  }
  return "?";
}

std::int64_t RequestLog::append(LogEntry e) {
  std::int64_t seq;
  {
    std::lock_guard lock(mu_);
    // Numbered under the same lock as the insertion, so vector order and sequence order agree.
    seq = e.seq = next_++;
    entries_.push_back(std::move(e));
  }
  cv_.notify_all();
  return seq;
}

std::vector<LogEntry> RequestLog::snapshot() const {
  std::lock_guard lock(mu_);
  return entries_;
}

std::vector<LogEntry> RequestLog::matching(const Pred& pred) const {
  std::lock_guard lock(mu_);
  std::vector<LogEntry> out;
  for (const auto& e : entries_)
    if (pred(e)) out.push_back(e);
  return out;
}

void RequestLog::clear() {
  std::lock_guard lock(mu_);
  // `next_` is kept, so a sequence number taken before clearing still works as `afterSeq`.
  entries_.clear();
}

std::int64_t RequestLog::lastSeq() const {
  std::lock_guard lock(mu_);
  // 0 before the first append. Read it before triggering something, then pass it as `afterSeq` to
  // ignore older matches.
  return next_ - 1;
}

std::optional<LogEntry> RequestLog::waitFor(const Pred& pred, std::chrono::milliseconds timeout,
                                            std::int64_t afterSeq) const {
  std::unique_lock lock(mu_);
  std::optional<LogEntry> found;
  auto scan = [&] {
    for (const auto& e : entries_)
      if (e.seq > afterSeq && pred(e)) {
        found = e;
        return true;
      }
    return false;
  };
  // The scan also runs before the first wait, so a match already logged returns at once; on
  // time-out `found` stays empty.
  cv_.wait_for(lock, timeout, scan);
  return found;
}

std::vector<LogEntry> RequestLog::requests(const std::string& id) const {
  return matching([&](const LogEntry& e) { return e.kind == LogEntry::Kind::Request && e.id == id; });
}

std::optional<LogEntry> RequestLog::waitForRequest(const std::string& id, std::chrono::milliseconds timeout,
                                                   std::int64_t afterSeq) const {
  return waitFor([&](const LogEntry& e) { return e.kind == LogEntry::Kind::Request && e.id == id; }, timeout,
                 afterSeq);
}

}  // namespace standin
