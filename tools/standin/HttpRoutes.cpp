// The account host's routes: server list, passport gateway, configuration archive,
// and the control endpoints for tests and manual runs.
#include "platform/value/Json.h"
#include "standin/StandinHttp.h"
#include "standin/StandinServer.h"

namespace standin {

using platform::Value;
using Response = HttpService::Response;
using Request = HttpService::Request;

namespace {

// Every JSON answer goes through here; the account routes also report failures with status 200, so
// a client must look for `err` in the body.
Response json(const Value& v, int status = 200) { return Response{status, platform::json::stringify(v)}; }

Response refusal(const std::string& err, const std::string& msg) {
  return json(Value::object({{"err", err}, {"msg", msg}}));
}

Value queryObject(const Request& r) {
  Value q = Value::object();
  for (const auto& [k, v] : r.query) q.set(k, v);
  return q;
}

}  // namespace

// The query goes into `request` and the raw body into `body`; session stays 0 because no game
// socket is involved. Each caller logs before it picks an answer, so requests that end in a
// refusal are recorded too.
void StandinServer::logHttp(const std::string& route, const Request& r) {
  LogEntry e;
  e.kind = LogEntry::Kind::Http;
  e.id = route;
  e.request = queryObject(r);
  e.body = r.body;
  log_.append(std::move(e));
  trace("http " + route);
}

void StandinServer::installHttpRoutes() {
  http_->get("/serverList.php", [=, this](const Request& r) {
    logHttp("serverList", r);
    return queuedOr("serverList", [&] {
      // Without a server list file the client gets a 404 with an empty body.
      auto list = serverList();
      return list ? Response{200, *list} : Response{404, ""};
    });
  });

  http_->get("/gateway.php", [=, this](const Request& r) {
    const std::string act = r.param("act");
    // The action is part of the route name, so `act=3` is logged and answered as `gateway.3` and a
    // reply queued for login can't be used up by a registration.
    const std::string route = "gateway." + act;
    logHttp(route, r);
    return queuedOr(route, [&]() -> Response {
      if (r.param("mod") != "1") return refusal("bad_mod", "参数错误");
      // Quick registration makes up its own credentials, so it must come before the check that
      // demands `request_data`.
      if (act == "1") {
        auto [passport, password] = accounts_.quickRegister();
        return json(Value::object({{"passport", passport}, {"password", password}}));
      }
      if (act != "2" && act != "3") return refusal("bad_act", "参数错误");
      auto data = platform::json::parse(r.param("request_data"));
      // `request_data` is itself JSON inside a query parameter. The `ok` test comes first so that
      // the fields are read only after a successful parse.
      if (!data.ok || !data.value["passport"].isString() || !data.value["password"].isString())
        return refusal("bad_request", "参数错误");
      const std::string passport = data.value["passport"].asString();
      const std::string md5 = data.value["password"].asString();
      if (act == "2") {
        if (!accounts_.registerAccount(passport, md5)) return refusal("passport_exists", "账号已存在");
        // Success is an empty `msg` with no `err` key.
        return json(Value::object({{"msg", ""}}));
      }
      // `login` fills this on Ok. The client presents the key again as `auth_key` in its 02001
      // request, where the game side checks it.
      std::string key;
      switch (accounts_.login(passport, md5, key)) {
        case Accounts::Login::Ok: return json(Value::object({{"msg", ""}, {"auth_key", key}}));
        case Accounts::Login::NoAccount: return refusal("1", "账号不存在");
        // Leaves the switch for the refusal below. Both login failures carry err "1", so only the
        // message tells them apart.
        case Accounts::Login::BadPassword: break;
      }
      return refusal("1", "密码错误");
    });
  });

  http_->get("/config.zip", [=, this](const Request& r) {
    logHttp("archive", r);
    return queuedOr("archive", [&] {
      auto zip = configArchive();
      return zip ? Response{200, *zip, "application/zip"} : Response{500, ""};
    });
  });

  // With control turned off the routes below are not registered, and HttpService answers 404 for
  // them.
  if (!options_.httpControl) return;

  // Control: POST /_standin/<what> with query parameters; bodies are frame bodies.
  http_->post("/_standin/reply", [this](const Request& r) {
    const std::string id = r.param("id");
    if (!FixtureStore::isSafeId(id)) return Response{400, "bad id"};
    // `silence=1` wins over `err`, which wins over the body. `has` is used rather than a non-empty
    // test so that `err=` still queues a refusal, with an empty code.
    if (r.param("silence") == "1")
      queueSilence(id);
    else if (r.has("err"))
      queueRefusal(id, r.param("err"));
    else
      queueReply(id, r.body);
    return Response{200, "{}"};
  });
  http_->post("/_standin/push", [this](const Request& r) {
    const std::string id = r.param("id");
    if (!FixtureStore::isSafeId(id)) return Response{400, "bad id"};
    const Compression c = r.param("zlib") == "1" ? Compression::On
                          : r.param("zlib") == "0" ? Compression::Off
                                                   : Compression::Auto;
    // An empty body means the stored fixture. `pushFixture` only tells whether one exists, so the
    // count is then taken from the open connections: a known id with two clients gives 2, an
    // unknown id gives 0.
    int n = r.body.empty() ? (pushFixture(id, c) ? openConnections() : 0) : push(id, r.body, c);
    return json(Value::object({{"sent", n}}));
  });
  http_->post("/_standin/raw", [this](const Request& r) {
    return json(Value::object({{"sent", pushRaw(r.body)}}));
  });
  http_->post("/_standin/drop", [this](const Request&) {
    dropConnections();
    return Response{200, "{}"};
  });
  http_->post("/_standin/refuse", [this](const Request& r) {
    const double seconds = platform::textToNumber(r.param("seconds"));
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // 0.25 passes and becomes 250 ms below.
    if (!(seconds >= 0 && seconds <= 3600)) return Response{400, "bad seconds"};
    refuseConnectionsFor(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    return Response{200, "{}"};
  });
  http_->post("/_standin/scenario", [this](const Request& r) {
    return setScenario(r.param("name")) ? Response{200, "{}"} : Response{404, "no such scenario"};
  });
  http_->get("/_standin/log", [this](const Request&) {
    Value out = Value::array();
    // Works on a copy, so the log isn't locked while the JSON is built. Empty fields are left out,
    // and a missing `code` stands for 0.
    for (const auto& e : log_.snapshot()) {
      Value v = Value::object({{"seq", static_cast<double>(e.seq)}, {"kind", kindName(e.kind)}, {"session", e.session}});
      if (!e.id.empty()) v.set("id", e.id);
      if (e.code) v.set("code", static_cast<int>(e.code));
      if (!e.request.isUndefined()) v.set("request", e.request);
      if (!e.detail.empty()) v.set("detail", e.detail);
      out.push(v);
    }
    return json(out);
  });
}

}  // namespace standin
