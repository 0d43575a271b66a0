/*
 * Runs the page on which the player picks one bonus for the run. The constructor builds the
 * widgets, subscribes and requests the offer; onOffer() then fills the two text lines and passes
 * the reply to the attribute chooser. Confirming reads the chooser's selectKey and sends it, while
 * the back button closes the page through the module's root view. Role changes only refresh the
 * resource bar.
 */
#include "modules/activity/shilianta/view/StartUI.h"

#include "core/Config.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/activity/shilianta/view/JiaCheAttr.h"
#include "modules/activity/shilianta/view/JiaCheUI.h"
#include "modules/activity/shilianta/view/SkinnedButton.h"
#include "modules/fight/Fight.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/HtmlText.h"
#include "platform/ui/ImageLoader.h"

namespace modules::activity::shilianta {

namespace {
// The numbers come from the server: escaped before they go into the markup.
std::string red(const std::string& n) { return "<font color='#FF0000'>" + platform::text::escapeHtml(n) + "</font>"; }
}  // namespace

StartUI::StartUI() : onOffer_(this, &StartUI::onOffer), onRole_(this, &StartUI::onRole) {
  // Children are drawn in the order they are added, so the background and its veil have to come
  // before everything else.
  addChild(towerImage("startBg", 0, 121));
  auto veil = std::make_shared<platform::Quad>(640, 698, 0x000000);
  veil->setAlpha(0.5);
  veil->setY(121);
  addChild(veil);
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  auto over = std::make_shared<platform::Image>(fight::Fight::assetManager().getTexture("fightoverBg"));
  over->setName("fightoverBg");
  over->setScale(2);
  over->setAlpha(0.65);
  over->setPosition(0, 150);
  addChild(over);
  auto avatar = std::make_shared<platform::ui::ImageLoader>();
  avatar->setName("avatar");
  avatar->setPosition(-80, 180);
  avatar->setSource(core::Config::IMAGES_PATH + "avatar/8.png");
  addChild(avatar);
  jiache = std::make_shared<JiaCheUI>();
  jiache->setPosition(450, 200);
  addChild(jiache);
  backBtn = std::make_shared<common::ButtomItem>(towerTex("gobackBtn"), true, 60, 160);
  backBtn->sname = "gobackBtn";
  backBtn->setName("gobackBtn");
  addChild(backBtn);
  line1 = std::make_shared<common::GameText>(600, 30, "", 20, 430, false, "center", 22);
  // The numbers in both lines are placeholders; they stay on screen until onOffer() gets a usable
  // reply.
  line1->setHtmlText("每5关获得" + red("1") + "次鼓舞次数，剩余鼓舞次数" + red("1") + "次");
  addChild(line1);
  auto strip = std::make_shared<platform::Quad>(640, 40, 0x000000);
  strip->setAlpha(0.9);
  strip->setY(465);
  addChild(strip);
  line2 = std::make_shared<common::GameText>(600, 30, "", 20, 470, false, "center", 22);
  line2->setHtmlText("你已闯" + red("15") + "关，身上还剩" + red("13") + "个鼓舞丹");
  addChild(line2);
  okBtn = skinnedButton(320, 780, "确  定");
  okBtn->sname = "okBtn";
  okBtn->setScale(1.2);
  addChild(okBtn);
  attr = std::make_shared<JiaCheAttr>();
  attr->setPosition(0, 520);
  addChild(attr);
  for (const auto& b : {backBtn, okBtn})
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StartUI::onTouch));
  // Subscribed before the request below goes out, so its reply finds a listener.
  core::MessageManager::addListener(core::net::NetRecvEvent::SHILIANTA_GUWU_DATA, onOffer_);
  core::MessageManager::addListener("role_data_change", onRole_);
  sendTower(94);
}

// Refreshes only the bonus panel. The offer is requested in the constructor, so calling this again
// on a live page does not ask for a new one.
void StartUI::init() { jiache->init(); }

void StartUI::onOffer(const platform::Args& a) {
  const platform::Value reply = shared::replyOf(a);
  // An error, or a reply whose data is not an object, leaves the texts and the chooser as they
  // were.
  if (reply.has("err") || !reply["data"].isObject()) return;
  const platform::Value d = reply["data"];
  line1->setHtmlText("剩余鼓舞次数" + red(d["inspire_times"].toText()) + "次，每5关获得1次鼓舞次数");
  line2->setHtmlText("你已闯" + red(d["pass_node_num"].toText()) + "关，身上还剩" + red(d["item_num"].toText()) +
                     "个鼓舞丹");
  // Takes the whole reply, not the data object unpacked above.
  attr->setData(reply);
}

void StartUI::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

void StartUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(okBtn.get(), platform::TouchPhase::Ended)) {
    // An empty key means that no bonus is chosen yet: the player gets a hint and nothing is sent.
    if (attr->selectKey.empty()) return toast("请选择加成属性");
    // Sending does not close the page; this handler leaves it standing.
    sendTower(95, {{"attr", attr->selectKey}});
  } else if (te->getTouch(backBtn.get(), platform::TouchPhase::Ended)) {
    // closeGuwuPage() drops the root view's start_, which may be the last owner. This extra
    // reference keeps the page alive until the handler has returned.
    auto self = std::static_pointer_cast<StartUI>(shared_from_this());
    auto m = std::dynamic_pointer_cast<ShiLianTa>(core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false));
    // With no module or no view the tap has no effect.
    if (m && m->view()) m->view()->closeGuwuPage();
  }
}

// Unsubscribes before the panel and the chooser are destroyed, so a late reply cannot reach them
// through onOffer().
void StartUI::destroy() {
  core::MessageManager::removeListener(core::net::NetRecvEvent::SHILIANTA_GUWU_DATA, onOffer_);
  core::MessageManager::removeListener("role_data_change", onRole_);
  if (jiache) jiache->destroy();
  if (attr) attr->destroy();
  core::View::destroy();
}

}  // namespace modules::activity::shilianta
