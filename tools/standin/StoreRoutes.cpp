// The store edition's account service ("/Orca/...") and the attribution service's activation
// endpoint. A sign-in code C gives the token "at_C" and the store user "orca_C"; an empty code or
// an unknown token gets {"status": "error"}. The game login of a store user (act=auth) takes any
// id and answers with that account's key, creating the account with a role on first use.
#include "platform/value/Json.h"
#include "standin/StandinHttp.h"
#include "standin/StandinServer.h"

namespace standin {

using platform::Value;
using Response = HttpService::Response;
using Request = HttpService::Request;

namespace {
Response json(const Value& v) { return Response{200, platform::json::stringify(v)}; }
Response storeError() { return json(Value::object({{"status", "error"}})); }
}  // namespace

void StandinServer::installStoreRoutes() {
  http_->get("/Orca/serverList.php", [=, this](const Request& r) {
    logHttp("orca.serverList", r);
    return queuedOr("orca.serverList", [&] {
      auto list = serverList();
      return list ? Response{200, *list} : Response{404, ""};
    });
  });

  http_->get("/Orca/token.php", [=, this](const Request& r) {
    logHttp("orca.token", r);
    return queuedOr("orca.token", [&] {
      const std::string code = r.param("code");
      if (r.param("act") != "get_token_by_code" || code.empty() || r.param("appkey").empty()) return storeError();
      return json(Value::object({{"status", "ok"},
                                 {"access_token", "at_" + code},
                                 {"refresh_token", "rt_" + code},
                                 {"expires_in", "7200"}}));
    });
  });

  http_->get("/Orca/login.php", [=, this](const Request& r) {
    const std::string act = r.param("act");
    logHttp("orca.login." + act, r);
    return queuedOr("orca.login." + act, [&]() -> Response {
      if (act == "get_user") {
        const std::string token = r.param("token");
        if (token.rfind("at_", 0) != 0 || token.size() == 3 || r.param("appkey").empty()) return storeError();
        const std::string code = token.substr(3);
        return json(Value::object({{"status", "ok"},
                                   {"id", "orca_" + code},
                                   {"name", "玩家" + code},
                                   {"avatar", "http://127.0.0.1/avatar/" + code + ".png"}}));
      }
      if (act == "auth") {
        const std::string id = r.param("id");
        if (id.empty()) return json(Value::object({{"err", "1"}, {"msg", "账号不存在"}}));
        if (!accounts_.find(id)) {
          accounts_.registerAccount(id, md5Hex(""));
          accounts_.setHasRole(id, true);
        }
        auto account = accounts_.find(id);
        return json(Value::object({{"msg", ""}, {"auth_key", account ? account->authKey : ""}}));
      }
      return json(Value::object({{"err", "bad_act"}, {"msg", "参数错误"}}));
    });
  });

  http_->post("/Orca/pay_notice.php", [=, this](const Request& r) {
    logHttp("orca.payNotice", r);
    return queuedOr("orca.payNotice", [&] { return json(Value::object({{"status", "ok"}})); });
  });

  http_->post("/api/ad/activate", [=, this](const Request& r) {
    logHttp("ad.activate", r);
    return queuedOr("ad.activate", [&] { return json(Value::object({{"code", 0}, {"msg", "ok"}})); });
  });
}

}  // namespace standin
