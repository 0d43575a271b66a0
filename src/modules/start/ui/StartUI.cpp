/*
 * Runs the start screen from the server list to the socket login. The push message builds the
 * screen, the list supplies the current server, and enter or the account panel sends a passport
 * request. An accepted login opens the socket, and the "02001" reply goes to a StartChain.
 * _request holds the one request whose reply counts, so replacing or resetting it voids older
 * replies. _enterGone and the Reacts flags hold buttons back during a login, and a refusal,
 * network error or timeout releases them.
 */
#include "modules/start/ui/StartUI.h"

#include "modules/start/logic/StartChain.h"

#include <utility>

#include "com/MessagePush.h"
#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/start/ServerPick.h"
#include "modules/start/ui/StartWidgets.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/device/Opener.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace modules::start {

using conf::GameConfig;
using core::MessageManager;
using core::MsgFunc;
using platform::Value;

namespace {
constexpr double kEnterX = 320, kEnterY = 720;
// Panels are centred on a width of 640: the account panel, 560 wide, gets x = 40, and a 520 wide
// one gets x = 60.
constexpr double kPanelX = (640 - AccountPanel::W) / 2, kPanelY = 230;
constexpr double kMessageX = (640 - MessagePanel::W) / 2, kMessageY = 520;
constexpr double kChooserX = (640 - ServerChooser::W) / 2, kChooserY = 220;
}  // namespace

std::shared_ptr<StartUI> StartUI::create(const Value& args) {
  auto ui = std::make_shared<StartUI>(args);
  // The listener goes on before Init(), so an announcement made during Init() is heard.
  MessageManager::addListener(com::MessagePush::PUSH_INIT_OK, MsgFunc(ui.get(), &StartUI::onPushInitOk));
  com::MessagePush::Init();
  return ui;
}

StartUI::StartUI(Value args) : _args(std::move(args)) {
  setName("StartUI");
  _loginWait.addCompleteListener(platform::Callback<>(this, &StartUI::onLoginWaitOver));
}

StartUI::~StartUI() = default;

// The destructor unhooks nothing itself, so this must run before the object dies: the listeners
// hold a bare this. Resetting _request voids a reply still on its way, and resetting _chain runs
// that object's own teardown.
void StartUI::destroy() {
  MessageManager::removeListener(com::MessagePush::PUSH_INIT_OK, MsgFunc(this, &StartUI::onPushInitOk));
  MessageManager::removeListener(core::net::StartNet::NET_ERROR, MsgFunc(this, &StartUI::onNetError));
  MessageManager::removeListener("02001", MsgFunc(this, &StartUI::on02001));
  if (auto* link = core::net::GameNet::myLink()) link->onConnect.remove(platform::Callback<>(this, &StartUI::onSocketConnect));
  if (_interBtn) platform::Juggler::main().removeTweens(_interBtn.get());
  _loginWait.reset();
  _request.reset();
  _chain.reset();
  _retry = nullptr;
  View::destroy();
}

void StartUI::onPushInitOk(const platform::Args&) {
  // Only the first announcement builds the screen.
  MessageManager::removeListener(com::MessagePush::PUSH_INIT_OK, MsgFunc(this, &StartUI::onPushInitOk));
  if (!built_) init();
}

// The sname is read at the tap, not at wiring, because the account panel's mode switch changes it.
// The handler holds a bare pointer, since a shared one stored in the button's own listener would
// keep the button alive.
void StartUI::wire(const common::ButtomItemPtr& b) {
  // Every button acts when a touch on it ends.
  b->addEventListener(platform::TouchEvent::TOUCH,
                      platform::EventListener::bound(this, "tap", [this, bp = b.get()](platform::Event& e) {
                        const auto* te = platform::TouchEvent::cast(e);
                        if (te && te->getTouch(bp, platform::TouchPhase::Ended)) onButton(bp->sname);
                      }));
}

void StartUI::init() {
  built_ = true;
  _stored = data::ClientDataManager::readLastAccount();
  addChild(picture("bg_start", 640, 960));
  addChild(label(0, 925, 20, GameConfig::VER, "right", 630));
  _welcomeTxt = label(10, 10, 25, std::string(WELCOME) + (_stored ? _stored->passport : GUEST));
  addChild(_welcomeTxt);
  _passportBtn = imageButton("passport", "passport", 560, 80, 120, 60);
  _interBtn = imageButton("inter", "inter", kEnterX, kEnterY, 240, 90);
  _serverBtn = imageButton("server", "serverBtn", 180, 600, 160, 60);
  for (const auto& b : {_passportBtn, _interBtn, _serverBtn}) wire(b);
  // _interBtn is wired but not added here; showEnter adds it once a usable list is held.
  addChild(_passportBtn);
  addChild(_serverBtn);
  _serverBox = std::make_shared<ServerBox>(Value(), false);
  _serverBox->setPosition(280, 585);
  addChild(_serverBox);
  _loadingTxt = label(0, 860, 22, LOADING_CONFIG, "center", 640);
  _loadingTxt->setVisible(false);
  addChild(_loadingTxt);
  // Hooked before the first request goes out, so its failure is heard too.
  MessageManager::addListener(core::net::StartNet::NET_ERROR, MsgFunc(this, &StartUI::onNetError));
  requestServerList();
  // Back from a failed re-login: the watcher says why.
  const std::string dropMsg = _args["dropMsg"].isString() ? _args["dropMsg"].asString() : std::string();
  // While this message is up showEnter does nothing; its OK closes it and calls showEnter again.
  if (!dropMsg.empty()) showMessage(dropMsg);
}

void StartUI::requestServerList() {
  if (!_serverList.isUndefined()) return;
  auto req = core::net::StartNet::getinstance().load(GameConfig::SERVER_LIST + GameConfig::verQuery(), "GET");
  _request = req;
  // The request holds this callback, so the callback holds the request only weakly. The comparison
  // drops the reply of a request that has been replaced or reset.
  req->onComplete.add(platform::Callback<>::bound(this, "serverList", [this, w = std::weak_ptr(req)] {
    if (auto r = w.lock(); r && r == _request) onServerList(r->data());
  }));
}

// The update notice is tested before the list, because its reply is not a list and would otherwise
// be reported as a failure. _forcedUpdate then keeps enter away, and "gotoUpdate" does not close
// the message, so the notice stays up.
void StartUI::onServerList(const std::string& text) {
  _request.reset();
  auto parsed = platform::json::parse(text);
  const Value& v = parsed.value;
  if (parsed.ok && v.isObject() && !v["data"]["info"].isNullish()) {
    _forcedUpdate = true;
    _updateUrl = v["data"]["url"].isNullish() ? "" : v["data"]["url"].toText();
    showMessage(v["data"]["info"].toText(), "gotoUpdate");
    return;
  }
  if (!parsed.ok || !usableServerList(v)) {
    JH_TRACE("start", "server list unusable (", parsed.ok ? "no entries" : "not JSON", ")");
    // An empty text shows the panel's failure wording. _serverList is still undefined, so the OK
    // button requests the list again.
    showMessage("");
    return;
  }
  _serverList = v;
  data::DataManager::setData("serverList", v);
  const ServerPick pick = pickServer(v, savedServerId());
  // With a negative pick.selected, _selected stays undefined while pick.shown is still displayed;
  // connectSocket and onSocketLogin then fall back to the shown record.
  if (pick.selected >= 0) _selected = v[pick.selected];
  const Value shown = v[pick.shown];
  _serverBox->reset(shown);
  applyServer(shown);
  if (!_panel && !_chooser) showEnter();
}

// Writes the shared settings that connectSocket reads. A record without an address empties
// rechange_addr, so the previous server's value does not stay behind.
void StartUI::applyServer(const Value& record) {
  GameConfig::SERVER_NAME = record["server_name"].toText();
  GameConfig::HOST = record["ip"].toText();
  GameConfig::PORT = record["port"].toInt();
  GameConfig::rechange_addr = record["alipay_url"].isNullish() ? "" : record["alipay_url"].toText();
}

// Callers may try this after any change of state, since each reason to hold the button back is
// tested here. The enterShown() test also prevents a second pulse on the same button.
void StartUI::showEnter() {
  // Only with a server list held and no panel over it.
  if (_enterGone || _forcedUpdate || _serverList.isUndefined() || enterShown()) return;
  if (_panel || _chooser || _message) return;
  addChild(_interBtn);
  _interBtn->setScale(1);
  auto pulse = platform::Tween::create(0.5);
  pulse->animate(_interBtn, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 1.1)
      .animate(_interBtn, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, 1.1)
      .setRepeatCount(0)
      .setReverse(true);
  platform::Juggler::main().add(pulse);
}

// The tween goes before the scale is reset, or its next step could overwrite the 1. The button is
// null until init() has run.
void StartUI::hideEnter() {
  if (!_interBtn) return;
  platform::Juggler::main().removeTweens(_interBtn.get());
  _interBtn->setScale(1);
  if (enterShown()) _interBtn->removeFromParent();
}

// Buttons are not disabled as such: most branches test the state they need and ignore the tap when
// it does not fit.
void StartUI::onButton(const std::string& sname) {
  JH_TRACE("start", "tap ", sname);
  if (sname == "passport") {
    if (!_passportReacts || _serverList.isUndefined()) return;
    if (_panel) {
      closePanel();
      _welcomeTxt->setVisible(true);
      showEnter();
    } else {
      _welcomeTxt->setVisible(false);
      openPanel();
    }
  } else if (sname == "inter") {
    if (enterShown()) validateAccount();
  } else if (sname == "serverBtn") {
    if (_serverReacts) openChooser();
  } else if (sname == "fastBtn") {
    if (_panel && _panel->mode() == AccountPanel::Mode::Login) sendPassport(PassportAct::FastReg);
  } else if (sname == "loginBtn" || sname == "regBtn") {
    // isEmpty() is also true while a prompt shows, so the prompt text is never sent as an account
    // or password.
    if (!_panel || _panel->account()->isEmpty() || _panel->password()->isEmpty()) return;
    const Account typed{_panel->account()->value(), _panel->password()->value()};
    if (sname == "regBtn") {
      if (_panel->mode() != AccountPanel::Mode::Register) return;
      _typed = typed;
      sendPassport(PassportAct::Reg, typed.passport, typed.password);
      return;
    }
    if (_panel->mode() != AccountPanel::Mode::Login) return;
    // Login sets the passport before the request, because the later login frame sends _passport.
    // Registration sets it only when its reply is Ok.
    setCurrent(typed.passport);
    _typed = typed;
    sendPassport(PassportAct::Login, typed.passport, typed.password);
  } else if (sname == "panelReg" || sname == "panelLogin") {
    if (_panel && _switchReacts) _panel->switchMode(_stored);
  } else if (sname == "errorOk") {
    closeMessage();
    // After a failed list this asks again, and showEnter() then does nothing until a list has
    // come.
    if (_serverList.isUndefined() && !_forcedUpdate) requestServerList();
    showEnter();
  } else if (sname == "configRetry") {
    closeMessage();
    // _retry is emptied before the call, because again() may fail at once and store a new action,
    // which clearing afterwards would lose.
    if (auto again = std::exchange(_retry, nullptr)) again();
  } else if (sname == "gotoUpdate") {
    platform::device::openUrl(_updateUrl, "_self");
  } else if (sname == "secussRegOk") {
    closeMessage();
    // onPassportReply has already stored the new account, so it logs in without typing. With
    // _typed empty, loginBack does not save it a second time.
    if (_stored) {
      _typed.reset();
      sendPassport(PassportAct::Login, _stored->passport, _stored->password);
    }
  }
}

// A stored account logs in directly; without one the panel opens. _typed is cleared so that
// loginBack leaves the stored account as it is.
void StartUI::validateAccount() {
  if (_stored) {
    showLoadingBar(true);
    setCurrent(_stored->passport);
    _typed.reset();
    sendPassport(PassportAct::Login, _stored->passport, _stored->password);
  } else {
    openPanel();
  }
}

void StartUI::openPanel() {
  if (_panel) return;
  hideEnter();
  _panel = std::make_shared<AccountPanel>(_serverBox->_serverData["server_name"].toText(), _stored);
  _panel->setPosition(kPanelX, kPanelY);
  for (const auto& b : {_panel->modeSwitch(), _panel->fastButton(), _panel->loginButton(), _panel->regButton()}) wire(b);
  // Inserting at the message's index keeps an open message on top of the panel; without a message
  // the panel goes last.
  addChildAt(_panel, _message ? getChildIndex(_message.get()) : numChildren());
}

void StartUI::closePanel() {
  if (!_panel) return;
  _panel->removeFromParent(true);
  _panel.reset();
}

void StartUI::openChooser() {
  if (_serverList.isUndefined() || _chooser) return;
  // Keeps the passport button from opening the account panel over the chooser; onServerSelect
  // turns it on again.
  _passportReacts = false;
  hideEnter();
  _chooser = std::make_shared<ServerChooser>(_serverList, savedServerId());
  _chooser->setPosition(kChooserX, kChooserY);
  _chooser->addEventListener(ServerBox::SELECT, platform::EventListener(this, &StartUI::onServerSelect));
  addChild(_chooser);
}

// Setting _selected makes the later connection and the StartChain use this record. The saved id
// lets savedServerId() find the server again for the next pick or chooser.
void StartUI::onServerSelect(platform::Event& e) {
  const Value record = e.data();
  saveServerId(record["unique_id"]);
  _serverBox->reset(record);
  applyServer(record);
  _selected = record;
  _chooser->removeFromParent(true);
  _chooser.reset();
  _passportReacts = true;
  if (!_panel) showEnter();
}

// One message at a time: a call made while another is up is dropped, so the first text and its OK
// action stay.
void StartUI::showMessage(const std::string& text, const std::string& okName) {
  if (_message) return;
  _message = std::make_shared<MessagePanel>(text, okName);
  _message->setPosition(kMessageX, kMessageY);
  wire(_message->okButton());
  addChild(_message);
}

void StartUI::closeMessage() {
  if (!_message) return;
  _message->removeFromParent(true);
  _message.reset();
}

// The flags stay down through the login that follows the OK button; if that login fails,
// onRefusedOrFailed raises them again.
void StartUI::showSuccess(const std::string& text) {
  _enterGone = true;
  hideEnter();
  _serverReacts = _passportReacts = _switchReacts = false;
  showMessage(text, "secussRegOk");
}

void StartUI::setCurrent(const std::string& passport) {
  _passport = passport;
  core::Global::passport = passport;
}

void StartUI::sendPassport(PassportAct act, const std::string& passport, const std::string& password) {
  auto req = core::net::StartNet::getinstance().load(passportUrl(act), "GET", passportVariables(act, passport, password));
  _request = req;
  req->onComplete.add(platform::Callback<>::bound(this, "passport", [this, act, w = std::weak_ptr(req)] {
    auto r = w.lock();
    if (!r || r != _request) return;
    // Cleared before the handlers run, since they may start another request; r keeps this one
    // alive for data().
    _request.reset();
    if (act == PassportAct::Login)
      loginBack(r->data());
    else
      onPassportReply(act, r->data());
  }));
}

void StartUI::onPassportReply(PassportAct act, const std::string& text) {
  const PassportReply r = readPassportReply(act, text);
  if (r.kind != PassportReply::Kind::Ok) {
    _typed.reset();
    onRefusedOrFailed(r.kind == PassportReply::Kind::Refused ? r.msg : "");
    return;
  }
  // Quick registration takes the account from the reply, while plain registration takes it from
  // _typed, held since the tap. Either way it is saved only after an Ok reply.
  Account a;
  if (act == PassportAct::FastReg) {
    a = {r.passport, r.password};
    // The password came with the reply and was not typed by the player, so it is shown unmasked.
    if (_panel) _panel->fill(a, true);
    _welcomeTxt->setText(WELCOME + a.passport);
  } else {
    if (!_typed) return;
    a = *_typed;
    _typed.reset();
  }
  setCurrent(a.passport);
  _stored = a;
  data::ClientDataManager::saveLastAccount(a.passport, a.password);
  showSuccess(act == PassportAct::FastReg ? FAST_REG_OK : REG_OK);
}

// The enter button does not return here but when errorOk closes the message. An empty msg shows
// the general failure text.
void StartUI::onRefusedOrFailed(const std::string& msg) {
  // Whatever went before (a success panel included), the screen must be usable again.
  _enterGone = false;
  _serverReacts = _passportReacts = _switchReacts = true;
  showMessage(msg);
}

void StartUI::loginBack(const std::string& reply) {
  // Hidden before the reply is judged, so the loading bar goes on success and on refusal alike.
  showLoadingBar(false);
  const PassportReply r = readPassportReply(PassportAct::Login, reply);
  if (r.kind != PassportReply::Kind::Ok) {
    _typed.reset();
    onRefusedOrFailed(r.kind == PassportReply::Kind::Refused ? r.msg : "");
    return;
  }
  if (_typed) {
    // The typed password is kept only now that the service took it.
    _stored = _typed;
    data::ClientDataManager::saveLastAccount(_typed->passport, _typed->password);
    _typed.reset();
  }
  // Set before connectSocket(), because onSocketConnect sends this key in the login frame.
  core::Global::authKey = r.authKey;
  _enterGone = true;
  hideEnter();
  _serverReacts = _passportReacts = false;
  closePanel();
  connectSocket();
}

void StartUI::connectSocket() {
  // HOST and PORT came from the selected record, or from the shown one when none was picked.
  if (_selected.isUndefined()) applyServer(_serverBox->_serverData);
  JH_TRACE("start", "connecting to ", GameConfig::HOST, ":", GameConfig::PORT);
  auto* link = core::net::GameNet::myLink();
  if (link) {
    // Added before connect(), so that a connection made at once is not missed.
    link->onConnect.add(platform::Callback<>(this, &StartUI::onSocketConnect));
    link->connect(GameConfig::HOST, GameConfig::PORT);
  } else {
    auto& sock = core::net::GameNet::getinstance();
    sock.onConnect.add(platform::Callback<>(this, &StartUI::onSocketConnect));
  }
}

void StartUI::onSocketConnect() {
  auto* link = core::net::GameNet::myLink();
  if (!link) return;
  // Unhooks itself, so a later connect of the same link does not send the login frame again from
  // here.
  link->onConnect.remove(platform::Callback<>(this, &StartUI::onSocketConnect));
  // The listener and the wait are set up before the frame is sent, so the reply cannot arrive
  // unheard.
  MessageManager::addListener("02001", MsgFunc(this, &StartUI::on02001));
  _loginWait.reset();
  _loginWait.start();
  // The shared login frame arms the connection-lost watcher too.
  logic::StartChain::sendLoginFrame(_passport, core::Global::authKey);
}

void StartUI::onLoginWaitOver() {
  // A silent server: the socket goes and the connection-lost dialog says so, as at every other
  // wait of the login road; the screen is usable again under it.
  JH_TRACE("start", "no login reply within ", LOGIN_WAIT_MS, " ms");
  // Without this a late "02001" would still start the chain after the login was given up.
  MessageManager::removeListener("02001", MsgFunc(this, &StartUI::on02001));
  _enterGone = false;
  _serverReacts = _passportReacts = _switchReacts = true;
  if (auto* link = core::net::GameNet::myLink()) link->close();
  MessageManager::dispatch("net_close_msg");
  showEnter();
}

// The first reply ends the wait and the listening, so a repeated "02001" does not build a second
// chain. A message without arguments is passed on as a default Value().
void StartUI::on02001(const platform::Args& a) {
  _loginWait.reset();
  MessageManager::removeListener("02001", MsgFunc(this, &StartUI::on02001));
  _loginReply = a.empty() ? Value() : a[0];
  onSocketLogin(_loginReply);
}

void StartUI::onSocketLogin(const Value& reply) {
  logic::StartChain::Screen screen;
  screen.view = this;
  screen.barBg = startTexture("loading_bg", 560, 40);
  screen.barVal = startTexture("loading_val", 529, 24);
  screen.label = [this](bool on) {
    if (_loadingTxt) _loadingTxt->setVisible(on);
  };
  screen.refused = [this](const std::string& why) { onRefusedOrFailed(why); };
  // The retry action waits in _retry until the message's "configRetry" button is tapped.
  screen.showRetry = [this](const std::string& text, std::function<void()> again) {
    _retry = std::move(again);
    showMessage(text, "configRetry");
  };
  screen.needCardBtn = [](bool on) { StartUI::needCardBtn = on; };
  // No server picked and none remembered: the chain works with the shown one (its archive address).
  const Value server = _selected.isUndefined() ? _serverBox->_serverData : _selected;
  // Replaces the chain of an earlier attempt, whose destructor takes its listener and bar away.
  // The hooks above hold this, which is why destroy() drops the chain.
  _chain = std::make_unique<logic::StartChain>(std::move(screen), server, _passport);
  _chain->onLogin(reply);
}

void StartUI::onNetError(const platform::Args&) {
  // The request in flight is abandoned: its handler never hears a later reply.
  _request.reset();
  _typed.reset();
  onRefusedOrFailed("");
}

// Does nothing when the loading bar module is not there, so a login can go on without it.
void StartUI::showLoadingBar(bool on) {
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR);
  if (!bar) return;
  if (on)
    bar->show();
  else
    bar->hide();
}

}  // namespace modules::start
