/*
 * Plays the game server and account host for a client, answering from queued replies first and
 * fixtures second. A frame arrives on the socket's io thread, is checked and logged in `onFrame`,
 * gets its body chosen in `answer` and leaves through `sendFrame`, which logs it again.
 * `sessions_` has no lock: the handlers already run on the io thread, and control calls from other
 * threads get there through `runSync`. Reply queues, the compression share and the refusal
 * deadline are shared between threads and guarded by `mu_`.
 */
#include "standin/StandinServer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "standin/ConfigArchive.h"
#include "standin/Frames.h"
#include "standin/GameSocketServer.h"
#include "standin/StandinHttp.h"

#ifndef JH_STANDIN_FIXTURES
// The fallback is relative, so it resolves against the working directory unless the build defines
// an absolute path.
#define JH_STANDIN_FIXTURES "tools/standin/fixtures"
#endif

namespace standin {

using platform::Value;

StandinOptions StandinOptions::fromSettings() {
  auto& s = platform::Settings::instance();
  // A port setting out of range keeps the default rather than wrapping to another port.
  auto port = [&](const char* key, std::uint16_t def) {
    // Read as 64 bits so that 70000 is seen whole and falls back to `def`; a bare cast would make
    // it 4464. 0 is accepted and asks for a free port.
    const std::int64_t v = s.getInt(key, def);
    return v >= 0 && v <= 65535 ? static_cast<std::uint16_t>(v) : def;
  };
  StandinOptions o;
  o.fixtures = s.getString("standin.fixtures", "");
  o.scenario = s.getString("standin.scenario", "default");
  o.httpPort = port("standin.http_port", 8888);
  o.gamePort = port("standin.game_port", 9999);
  o.compressShare = s.getNumber("standin.compress_share", 0.5);
  o.checkAuthKey = s.getBool("standin.check_auth_key", true);
  o.httpControl = s.getBool("standin.http_control", true);
  o.localPlay = s.getBool("standin.local_play", false);
  return o;
}

namespace {

std::filesystem::path fixturesRoot(const StandinOptions& o) {
  return o.fixtures.empty() ? std::filesystem::path(JH_STANDIN_FIXTURES) : o.fixtures;
}

std::string replyId(int mod, int act) {
  char buf[8];
  // Mod 2, act 6 gives "02006". `onFrame` limits mod to 0..99 and act to 0..999 beforehand, so the
  // result is five digits and fits the buffer.
  std::snprintf(buf, sizeof buf, "%02d%03d", mod, act);
  return buf;
}

// "sucess" (so spelled) true at the top level or under data.
bool reportsSuccess(const std::string& body) {
  auto r = platform::json::parse(body);
  if (!r.ok) return false;
  return r.value["sucess"].truthy() || r.value["data"]["sucess"].truthy();
}

}  // namespace

// The fixtures and the share are read from the member `options_`, as the parameter has been moved
// from; `options_` must therefore be declared before them in the class.
StandinServer::StandinServer(StandinOptions options)
    : options_(std::move(options)),
      fixtures_(fixturesRoot(options_), options_.scenario),
      compressShare_(std::clamp(options_.compressShare, 0.0, 1.0)) {
  if (auto a = fixtures_.file("accounts.json")) accounts_.load(*a);
  // These callbacks capture `this` and run on the io thread once `start` has been called.
  GameSocketServer::Handler h;
  h.onOpen = [this](int s) { onOpen(s); };
  h.onFrame = [this](int s, const ClientFrame& f) { onFrame(s, f.code, f.body); };
  h.onMalformed = [this](int s, const std::string& why) { onMalformed(s, why); };
  h.onClosed = [this](int s, const std::string& why) { onClosed(s, why); };
  h.onTick = [this] { onTick(); };
  game_ = std::make_unique<GameSocketServer>(std::move(h));
  http_ = std::make_unique<HttpService>();
}

// Both servers hold callbacks into this object, so they are stopped before its members are
// destroyed.
StandinServer::~StandinServer() { stop(); }

void StandinServer::trace(const std::string& line) const {
  if (!options_.trace) return;
  // The io thread and the HTTP workers both trace; the lock keeps their lines whole.
  std::lock_guard lock(traceMu_);
  *options_.trace << "[standin] " << line << std::endl;
}

std::chrono::steady_clock::time_point StandinServer::now() const {
  // A clock supplied in the options lets a test move time forward and then call `checkTimers`
  // instead of sleeping.
  return options_.clock ? options_.clock() : std::chrono::steady_clock::now();
}

bool StandinServer::start(std::string& error) {
  // The game socket comes up first so that its real port is known by the time HTTP can hand out
  // the server list. If HTTP then fails to bind, the game socket is stopped again and neither is
  // left running.
  if (!game_->start(options_.gamePort, error)) {
    error = "game port " + std::to_string(options_.gamePort) + ": " + error;
    return false;
  }
  installHttpRoutes();
  installStoreRoutes();
  if (!http_->start(options_.httpPort, error)) {
    game_->stop();
    error = "http port " + std::to_string(options_.httpPort) + ": " + error;
    return false;
  }
  trace("listening: http " + std::to_string(httpPort()) + ", game " + std::to_string(gamePort()) +
        ", scenario " + scenario());
  return true;
}

void StandinServer::stop() {
  // HTTP goes first because its routes call into the game socket; once it has stopped, no route is
  // still using `game_`.
  if (http_) http_->stop();
  if (game_) game_->stop();
}

bool StandinServer::running() const { return http_->running(); }
std::uint16_t StandinServer::httpPort() const { return http_->port(); }
std::uint16_t StandinServer::gamePort() const { return game_->port(); }
std::string StandinServer::httpBase() const { return "http://127.0.0.1:" + std::to_string(httpPort()); }

bool StandinServer::setScenario(const std::string& name) {
  // An unknown name changes nothing. On success the accounts are reloaded if the scenario has an
  // accounts file, while queued replies stay in place.
  if (!fixtures_.setScenario(name)) return false;
  if (auto a = fixtures_.file("accounts.json")) accounts_.load(*a);
  trace("scenario " + name);
  return true;
}

std::string StandinServer::scenario() const { return fixtures_.scenario(); }

// ---- control ----

void StandinServer::queueReply(const std::string& id, std::string body, Compression c) {
  std::lock_guard lock(mu_);
  queues_[id].push_back(QueuedReply{false, std::move(body), c, {}, false});
}

void StandinServer::queueRefusal(const std::string& id, const std::string& err) {
  Value v = Value::object({{"err", err}});
  // `queueReply` takes `mu_` itself, so it must not be held here.
  queueReply(id, platform::json::stringify(v));
}

void StandinServer::queueSilence(const std::string& id) {
  std::lock_guard lock(mu_);
  queues_[id].push_back(QueuedReply{true, {}, Compression::Auto, {}, false});
}

void StandinServer::queueStandingReply(const std::string& id, const std::string& passport, std::string body) {
  std::lock_guard lock(mu_);
  auto& q = queues_[id];
  // Keeps at most one standing reply per id and account: a newer one replaces the older, and
  // one-off replies are untouched.
  std::erase_if(q, [&](const QueuedReply& r) { return r.standing && r.passport == passport; });
  q.push_back(QueuedReply{false, std::move(body), Compression::Auto, passport, true});
}

void StandinServer::clearQueues() {
  std::lock_guard lock(mu_);
  // This drops standing replies too, and with them the roles kept for local play.
  queues_.clear();
  httpQueues_.clear();
}

std::size_t StandinServer::queued(const std::string& id) const {
  std::lock_guard lock(mu_);
  auto it = queues_.find(id);
  // Standing replies are counted as well, so the number need not fall to 0 once the one-off
  // replies are used up.
  return it == queues_.end() ? 0 : it->second.size();
}

std::optional<StandinServer::QueuedReply> StandinServer::popQueued(const std::string& id, const std::string& passport) {
  std::lock_guard lock(mu_);
  auto it = queues_.find(id);
  if (it == queues_.end()) return std::nullopt;
  auto& q = it->second;
  // One-off replies go first, in order; a standing reply answers only its own account.
  for (auto r = q.begin(); r != q.end(); ++r) {
    if (r->standing) continue;
    // Moved out before the erase, which invalidates `r`; returning right away keeps the loop from
    // using it again.
    QueuedReply out = std::move(*r);
    q.erase(r);
    return out;
  }
  // Only standing entries are left at this point, so comparing the account is enough. The match is
  // returned as a copy and stays queued for the next request.
  for (const auto& r : q)
    if (r.passport == passport) return r;
  return std::nullopt;
}

void StandinServer::queueHttp(const std::string& route, int status, std::string body) {
  std::lock_guard lock(mu_);
  httpQueues_[route].push_back(HttpReply{status, std::move(body)});
}

std::optional<StandinServer::HttpReply> StandinServer::popHttp(const std::string& route) {
  std::lock_guard lock(mu_);
  auto it = httpQueues_.find(route);
  // A drained queue keeps its map entry, so a known route may still have nothing to give.
  if (it == httpQueues_.end() || it->second.empty()) return std::nullopt;
  HttpReply r = std::move(it->second.front());
  it->second.pop_front();
  return r;
}

int StandinServer::push(const std::string& id, const std::string& body, Compression c) {
  int sent = 0;
  // Run on the io thread because it walks `sessions_`. Each frame passes through `sendFrame`, so
  // it is logged and counts towards the compression share.
  game_->runSync([&] {
    for (auto& [session, st] : sessions_) {
      sendFrame(session, id, body, c);
      ++sent;
    }
  });
  return sent;
}

int StandinServer::pushRaw(const std::string& bytes) {
  int sent = 0;
  // The bytes go out as given, without framing, a log entry or a step in `framesSent`, which
  // allows deliberately broken frames.
  game_->runSync([&] {
    for (auto& [session, st] : sessions_) {
      game_->send(session, bytes);
      ++sent;
    }
  });
  return sent;
}

bool StandinServer::pushFixture(const std::string& id, Compression c) {
  auto body = fixtures_.socketBody(id, false);
  // False means there is no such fixture; with a fixture and no clients the result is still true.
  if (!body) return false;
  push(id, *body, c);
  return true;
}

void StandinServer::dropConnections() {
  game_->runSync([this] {
    // The ids are copied first because closing a session can lead to `onClosed`, which erases from
    // `sessions_` and would break a loop over it.
    std::vector<int> ids;
    for (auto& [id, st] : sessions_) ids.push_back(id);
    for (int id : ids) game_->close(id, "dropped by the control channel");
  });
}

void StandinServer::refuseConnectionsFor(std::chrono::milliseconds d) {
  {
    std::lock_guard lock(mu_);
    refusing_ = true;
    // A second call replaces the deadline, even with an earlier one.
    refuseUntil_ = now() + d;
  }
  // Called after `mu_` is released: it waits for the io thread, where `onTick` takes the same
  // mutex, so holding it here could deadlock.
  game_->setListening(false);
  trace("refusing connections for " + std::to_string(d.count()) + " ms");
}

bool StandinServer::refusingConnections() const {
  std::lock_guard lock(mu_);
  return refusing_;
}

int StandinServer::openConnections() const {
  int n = 0;
  game_->runSync([&] { n = static_cast<int>(sessions_.size()); });
  return n;
}

void StandinServer::setCompressShare(double share) {
  std::lock_guard lock(mu_);
  compressShare_ = std::clamp(share, 0.0, 1.0);
}

void StandinServer::checkTimers() {
  // Does the tick's work at once instead of waiting for the next interval.
  game_->runSync([this] { onTick(); });
}

void StandinServer::onTick() {
  bool reopen = false;
  {
    std::lock_guard lock(mu_);
    if (refusing_ && now() >= refuseUntil_) {
      // Cleared under the lock, so one refusal period reopens the listener once. The reopening
      // itself waits until the lock is gone.
      refusing_ = false;
      reopen = true;
    }
  }
  if (reopen) {
    game_->setListening(true);
    trace("accepting connections again");
  }
}

// ---- game socket (io thread) ----

void StandinServer::onOpen(int session) {
  sessions_[session] = SessionState{};
  LogEntry e;
  e.kind = LogEntry::Kind::Connect;
  e.session = session;
  log_.append(std::move(e));
  trace("connection " + std::to_string(session) + " open");
}

void StandinServer::onClosed(int session, const std::string& why) {
  // From here on `sendFrame` finds no state for this session and drops whatever is still sent to
  // it.
  sessions_.erase(session);
  LogEntry e;
  e.kind = LogEntry::Kind::Closed;
  e.session = session;
  e.detail = why;
  log_.append(std::move(e));
  trace("connection " + std::to_string(session) + " closed: " + why);
}

void StandinServer::onMalformed(int session, const std::string& why) {
  LogEntry e;
  e.kind = LogEntry::Kind::Malformed;
  e.session = session;
  e.detail = why;
  log_.append(std::move(e));
  trace("connection " + std::to_string(session) + " malformed: " + why);
}

void StandinServer::onFrame(int session, std::uint16_t code, const std::string& body) {
  auto logSimple = [&](LogEntry::Kind k) {
    LogEntry e;
    e.kind = k;
    e.session = session;
    e.code = code;
    log_.append(std::move(e));
  };
  // Heartbeats and empty plain frames are logged and get no reply; they must be caught before the
  // JSON parse, which would treat an empty body as malformed.
  if (code == kHeartCode) {
    logSimple(LogEntry::Kind::Heartbeat);
    return;
  }
  if (code == 0 && body.empty()) {
    logSimple(LogEntry::Kind::Empty);
    return;
  }
  // Logs the reason first and then closes, so the Malformed entry precedes the Closed one.
  auto bad = [&](const std::string& why) {
    onMalformed(session, why);
    game_->close(session, "malformed frame: " + why);
  };
  auto parsed = platform::json::parse(body);
  if (!parsed.ok) return bad("body is not JSON: " + parsed.error);
  const Value& req = parsed.value;
  if (!req.isObject() || !req["mod"].isNumber() || !req["act"].isNumber())
    return bad("request without numbers mod and act");
  const int mod = req["mod"].toInt();
  const int act = req["act"].toInt();
  if (mod < 0 || mod > 99 || act < 0 || act > 999) return bad("mod or act out of range");
  // The login code may carry only mod 2 act 1, and the chat code only mod 5. The reverse isn't
  // demanded: a plain frame with code 0 may carry either request.
  if ((code == kLoginCode && !(mod == 2 && act == 1)) || (code == kChatCode && mod != 5))
    return bad("coded frame " + std::to_string(code) + " carries mod " + std::to_string(mod));

  const std::string id = replyId(mod, act);
  LogEntry e;
  e.kind = LogEntry::Kind::Request;
  e.session = session;
  e.code = code;
  e.mod = mod;
  e.act = act;
  e.id = id;
  e.body = body;
  e.request = req;
  // Logged before answering, so a request has a lower sequence number than its reply.
  log_.append(std::move(e));
  trace("connection " + std::to_string(session) + " request " + id);
  answer(session, id, req);
  if (options_.localPlay && code == kChatCode) echoChat(session, req);
  // Follow-up pushes come after the reply and any chat echo. They depend on the id alone, so they
  // are sent even when `answer` stayed silent.
  for (const auto& push : fixtures_.followUps(id))
    if (auto body = fixtures_.socketBody(push, false)) sendFrame(session, push, *body, Compression::Auto);
}

void StandinServer::answer(int session, const std::string& id, const Value& req) {
  SessionState& st = sessions_[session];
  const bool login = id == "02001";
  // Stored before a reply is chosen, since the queue lookup, the key check and the role state
  // below all go by it. Later requests on this connection use the same account.
  if (login) st.passport = req["passport"].toText();

  auto silence = [&](const std::string& why) {
    LogEntry e;
    e.kind = LogEntry::Kind::Silence;
    e.session = session;
    e.id = id;
    e.detail = why;
    log_.append(std::move(e));
  };

  std::string body;
  Compression c = Compression::Auto;
  // A queued reply beats everything else, so one queued for 02001 also bypasses the key check.
  // After that come the key check, for logins only, and then the fixture for the account's role
  // state.
  if (auto q = popQueued(id, st.passport)) {
    if (q->silence) return silence("queued silence");
    body = std::move(q->body);
    c = q->compression;
  } else if (login && options_.checkAuthKey && !accounts_.checkKey(st.passport, req["auth_key"].toText())) {
    body = R"({"err":"auth_key_error"})";
  } else if (auto f = fixtures_.socketBody(id, roleState(st.passport))) {
    body = std::move(*f);
  } else {
    return silence("no fixture");
  }
  // Judged by the body about to be sent, so a queued refusal of 02002 creates no role. After a
  // success `roleState` sees the role, and local play also stores the player's own version for
  // 02006.
  if (id == "02002" && reportsSuccess(body)) {
    accounts_.setRoleMade(st.passport);
    if (options_.localPlay) keepCreatedRole(st.passport, req);
  }
  sendFrame(session, id, body, c);
}

RoleState StandinServer::roleState(const std::string& passport) const {
  if (!accounts_.hasRole(passport)) return RoleState::NoRole;
  // Created is for roles made through this server, Plain for accounts that have one otherwise; the
  // fixture lookup uses the difference.
  return accounts_.roleMadeHere(passport) ? RoleState::Created : RoleState::Plain;
}

void StandinServer::sendFrame(int session, const std::string& id, const std::string& body, Compression c) {
  // `find` rather than `[]`, so a frame for a session that has ended is dropped without creating
  // state for it.
  auto it = sessions_.find(session);
  if (it == sessions_.end()) return;
  bool compress = c == Compression::On;
  if (c == Compression::Auto) {
    double share;
    {
      std::lock_guard lock(mu_);
      share = compressShare_;
    }
    // Spreads the share evenly: frame n is compressed when the running quota steps up.
    const double n = static_cast<double>(it->second.framesSent);
    // With share 0.5 the rounded quota runs 0, 1, 1, 2, so frames 0 and 2 are compressed and frame
    // 1 is not. Share 0 compresses none and share 1 all. The small subtraction keeps a product
    // that lands just above a whole number from rounding up a step early.
    compress = std::ceil((n + 1) * share - 1e-9) > std::ceil(n * share - 1e-9);
  }
  // Frames with forced compression count too, so they move the position of later Auto frames.
  ++it->second.framesSent;
  game_->send(session, encodeServerFrame(id, body, compress));
  LogEntry e;
  e.kind = LogEntry::Kind::Reply;
  e.session = session;
  e.id = id;
  e.body = body;
  e.detail = compress ? "zlib" : "plain";
  log_.append(std::move(e));
}

// ---- account host ----

std::optional<std::string> StandinServer::configArchive() const { return buildConfigArchive(fixtures_.tableFiles()); }

std::optional<std::string> StandinServer::serverList() const {
  auto text = fixtures_.file("serverList.json");
  if (!text) return std::nullopt;
  // The ports come from the running servers rather than the options, so a configured 0 is replaced
  // by the port really bound.
  const std::pair<std::string, std::string> subs[] = {
      {"{{host}}", "127.0.0.1"},
      {"{{game_port}}", std::to_string(gamePort())},
      {"{{http_port}}", std::to_string(httpPort())},
      {"{{base_version}}", fixtures_.baseVersion()},
  };
  std::string out = *text;
  // Each search restarts at the beginning until the key is gone, so a value must not contain its
  // own placeholder or the loop would not end.
  for (const auto& [key, val] : subs)
    for (std::size_t at; (at = out.find(key)) != std::string::npos;) out.replace(at, key.size(), val);
  return out;
}

}  // namespace standin
