/*
 * Shows two lists of battle reports over a picture that is loaded on demand, and asks the server
 * for a replay when a row's button is tapped. One message fills both lists. A replay request locks
 * further ones until its reply, a timeout or destroy() calls endWait(). The listeners and the
 * timer refer to the page, so destroy() must run before it is dropped.
 */
#include "modules/biwuchang/view/ZhankuangSubPage.h"

#include <SDL2/SDL.h>

#include "core/Config.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "core/net/NetRecvEvent.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/biwuchang/view/ZhankuangSubItem.h"
#include "modules/common/GameText.h"
#include "platform/anim/Juggler.h"
#include "platform/util/Trace.h"

namespace modules::biwuchang {

using core::MessageManager;
using core::net::NetRecvEvent;
using platform::Value;

namespace {
// Keeps the entries that are objects, in their order; the rows read named fields from them.
std::vector<Value> objects(const Value& list) {
  std::vector<Value> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].isObject()) out.push_back(list[i]);
  return out;
}
}  // namespace

ZhankuangSubPage::ZhankuangSubPage() {
  setName("zhankuangSubPage");
  auto holder = std::make_shared<platform::Sprite>();
  holder->setName("zhankuangBg");
  holder->setY(190);
  addChild(holder);
  // The picture may arrive after the page has gone. The weak pointer lets the callback notice that
  // without keeping the holder alive, and the child count keeps a second picture from being
  // stacked on the first.
  std::weak_ptr<platform::Sprite> weak = holder;
  core::ResourceManager::loadTempRes(
      core::Config::RES_PATH + "biwuchang/zhankuang.jpg",
      core::TempResCallback::guarded(lifeToken(), [weak](const core::ResContent& c, const Value&) {
        auto h = weak.lock();
        if (!h || h->isDisposed() || !c.picture || h->numChildren() > 0) return;
        // The texture is made from a duplicate, so the loaded picture itself stays with its owner.
        if (auto tex = platform::Texture::fromSurface(SDL_DuplicateSurface(c.picture.get())))
          h->addChild(std::make_shared<platform::Image>(tex));
      }));
  const double heads[] = {200, 420};
  for (int k = 0; k < 2; ++k) {
    // Centred across the screen, between its two arrows.
    auto heading = std::make_shared<common::GameText>(640, 30, k == 0 ? "前3名战斗记录" : "个人记录", 0, heads[k], false,
                                                      "center", 22);
    heading->keepBox();
    addChild(heading);
    for (int side = 0; side < 2; ++side)
      if (auto arrow = arenaImage("zhankuangArrow", side == 0 ? 150 : 450, heads[k] + 4)) {
        // The second arrow is the first turned upside down. A negative scale draws upwards from y,
        // so y moves down by the arrow's height: at y = 204 with a height of 20 it goes to 224 and
        // covers 204 to 224 again.
        if (side == 1) {
          arrow->setScaleY(-1);
          arrow->setY(arrow->y() + arrow->height());
        }
        addChild(arrow);
      }
  }
  auto makeList = [this](double y) {
    auto l = std::make_shared<platform::ui::List>(LIST_W, LIST_H);
    l->setSelectable(false);
    l->setPosition((640 - LIST_W) / 2, y);
    l->setItemRendererFactory([this] {
      return std::make_shared<ZhankuangSubItem>([this](const Value& e) { replay(e); });
    });
    addChild(l);
    return l;
  };
  // Both lists exist before the listeners below are added, because onData() fills them without a
  // check.
  list1 = makeList(240);
  list2 = makeList(460);
  MessageManager::addListener(NetRecvEvent::BIWUCHANG_ZHANKUANG_DATA, core::MsgFunc(this, &ZhankuangSubPage::onData));
  MessageManager::addListener(NetRecvEvent::FIGHT_BIWU_ZHANKUANG, core::MsgFunc(this, &ZhankuangSubPage::onReplayReply));
}

void ZhankuangSubPage::onData(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  const Value l1 = reply["list1"], l2 = reply["list2"];
  // The lists are judged separately, so a malformed one keeps its old rows while the other is
  // still updated.
  if (l1.isArray())
    list1->setDataProvider(objects(l1));
  else
    JH_TRACE("arena", "04023 whose list1 is not a list");
  if (l2.isArray())
    list2->setDataProvider(objects(l2));
  else
    JH_TRACE("arena", "04023 whose list2 is not a list");
}

// Quick taps would each ask the server for a battle: one request at a time.
void ZhankuangSubPage::replay(const Value& entry) {
  if (replayPending_ || destroyed_) return;
  replayPending_ = true;
  // The timer frees the buttons again if no reply comes; otherwise one lost answer would block
  // replays for as long as the page lives.
  waitEnd_ = platform::Juggler::main().delayedCall(platform::Callback<>::bound(this, "replayWait", [this] { endWait(); }),
                                                   REPLAY_WAIT);
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  sendArena(9, {{"id", entry["battle_id"]}});
}

void ZhankuangSubPage::onReplayReply(const platform::Args&) { endWait(); }

void ZhankuangSubPage::endWait() {
  replayPending_ = false;
  // A timer left running would end the wait of a later request: tap A, its reply, tap B, and then
  // A's timer would unlock the buttons while B is still pending. When the timer itself calls this,
  // the same steps just clear it.
  if (waitEnd_) platform::Juggler::main().remove(waitEnd_.get());
  waitEnd_.reset();
}

void ZhankuangSubPage::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Takes a pending timer off the juggler, which outlives the page.
  endWait();
  MessageManager::removeListener(NetRecvEvent::BIWUCHANG_ZHANKUANG_DATA, core::MsgFunc(this, &ZhankuangSubPage::onData));
  MessageManager::removeListener(NetRecvEvent::FIGHT_BIWU_ZHANKUANG,
                                 core::MsgFunc(this, &ZhankuangSubPage::onReplayReply));
  core::View::destroy();
}

}  // namespace modules::biwuchang
