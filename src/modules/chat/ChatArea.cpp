/*
 * Keeps recent chat lines per channel and shows those of the chosen tab in a scrolling list.
 * addMessage() files a line and, if its channel is the one shown, passes it to showLine(), which
 * adds the widget and has relayout() stack the list again. A tab change in onTab() discards the
 * widgets and rebuilds them from the kept lines. fd, the shown channel, ties these paths together,
 * and taps leave the panel as events.
 */
#include "modules/chat/ChatArea.h"

#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"

namespace modules::chat {

using platform::Value;

std::string ChatArea::channelName(int type) {
  static const char* names[] = {"系统", "世界", "阵营", "私聊"};
  return type >= 0 && type <= 3 ? names[type] : "";
}

ChatArea::ChatArea() {
  auto tex = common::kit::texture("chatBoxBg");
  // The border point is clamped so that the 1 by 1 stretch area stays inside a smaller texture.
  // With no texture the panel goes without a background and takes 640 as its width.
  if (tex) {
    // The fixed border ends 295 in from the left and 102 down from the top.
    const double gx = std::min(295.0, std::max(0.0, tex->width() - 1)), gy = std::min(102.0, std::max(0.0, tex->height() - 1));
    _bg = std::make_shared<platform::NineSliceImage>(tex, platform::Rectangle{gx, gy, 1, 1});
    _bg->setHeight(HEIGHT);
    addChild(_bg);
  }
  const double w = _bg ? _bg->width() : 640;
  tabs = std::make_shared<common::NavButtomGroup>();
  const char* looks[][2] = {{"world0", "world1"}, {"guild0", "guild1"}, {"private0", "private1"}};
  double x = 20;
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_shared<common::ButtomItem>(common::kit::texture(looks[i][0]), false);
    // The sname is the channel number, 1 to 3, which onTab() parses back.
    b->sname = std::to_string(i + 1);
    b->setPosition(x + b->pivotX(), 10 + b->pivotY());
    // A button narrower than 80 still advances x by 90, which keeps the tabs apart.
    x += std::max(80.0, b->_bg->quadWidth()) + 10;
    tabs->addBtn(b, common::kit::texture(looks[i][1]), i == 0 ? 1 : 0);
  }
  addChild(tabs);
  tabs->chickClick();
  // Connected after the first selection, so that choice cannot reach onTab().
  tabs->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &ChatArea::onTab));
  closeBtn = std::make_shared<common::ButtomItem>(common::kit::texture("chatClose"), false);
  closeBtn->sname = "chatClose";
  closeBtn->setPosition(w - 10 - closeBtn->pivotX(), 10 + closeBtn->pivotY());
  closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ChatArea::onCloseTouch));
  addChild(closeBtn);
  _scroll_area = std::make_shared<platform::ui::ScrollContainer>(w, LIST_H);
  _scroll_area->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::Off);
  _scroll_area->setY(LIST_TOP);
  addChild(_scroll_area);
}

void ChatArea::addMessage(int type, const std::string& content, const std::string& talker, const Value& sayUserId,
                          bool needSave, int vip) {
  if (type < 0 || type > 3) return;
  // System lines go to slot 1, so slot 0 stays empty; the line keeps type 0 for its title and
  // colour.
  const int filed = type == 0 ? 1 : type;
  KeptLine line{talker, content, sayUserId, type, vip};
  bool dropped = false;
  auto& list = chatDataArr[static_cast<std::size_t>(filed)];
  if (needSave) {
    // With 21 lines kept, the oldest goes before the new one is added, and dropped tells
    // showLine() to remove a widget too.
    if (list.size() >= MAX_LINES) {
      list.pop_front();
      dropped = true;
    }
    list.push_back(line);
  }
  // A line with needSave false can still be shown here, but is gone once the tab changes, since
  // the rebuild reads kept lines.
  if (filed == fd) showLine(channelName(type), line, dropped);
}

void ChatArea::showLine(const std::string& title, const KeptLine& l, bool dropOldest) {
  auto m = std::make_shared<ChatMessage>(title, l.talker, l.content, l.say_user_id, l.base_type, LINE_W, l.vip);
  if (m->talkerName)
    m->talkerName->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ChatArea::onNameTouch));
  if (dropOldest && !shown_.empty()) {
    _scroll_area->content()->removeChild(shown_.front(), true);
    shown_.erase(shown_.begin());
  }
  shown_.push_back(m);
  _scroll_area->addContent(m);
  relayout();
}

void ChatArea::relayout() {
  double y = PAD;
  for (auto& m : shown_) {
    m->setPosition(PAD, y);
    y += m->lineHeight() + GAP;
  }
  _scroll_area->updateBounds();
  if (y > _scroll_area->viewHeight()) _scroll_area->setVerticalScrollPosition(_scroll_area->maxVerticalScrollPosition());
}

void ChatArea::setListHeight(double h) {
  _scroll_area->setSize(_scroll_area->viewWidth(), h);
  relayout();
}

void ChatArea::outChangeFD(int channel) {
  if (channel < 1 || channel > 3) return;
  // Channels count from 1 and tab buttons from 0.
  tabs->changeClickBtnById(channel - 1, true);
}

void ChatArea::onTab(platform::Event&) {
  if (!listening_ || !tabs->chickBtn) return;
  const int ch = std::atoi(tabs->chickBtn->sname.c_str());
  // Choosing the shown channel again is ignored, which avoids a rebuild and a needless FD_CHANGE.
  if (ch < 1 || ch > 3 || ch == fd) return;
  fd = ch;
  for (auto& m : shown_) _scroll_area->content()->removeChild(m, true);
  shown_.clear();
  for (const auto& l : chatDataArr[static_cast<std::size_t>(fd)]) showLine(channelName(l.base_type), l, false);
  // Sent last, so listeners find fd and the list already switched.
  dispatchEventWith(FD_CHANGE);
}

void ChatArea::onCloseTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!listening_ || !te || !te->getTouch(closeBtn.get(), platform::TouchPhase::Began)) return;
  dispatchEventWith(CLOSE);
}

void ChatArea::onNameTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!listening_ || !te) return;
  for (auto& m : shown_) {
    if (m->talkerName && te->getTouch(m->talkerName.get(), platform::TouchPhase::Began)) {
      // All names share this handler, so the touched one is searched for. Its record is stored
      // before the event goes out, letting listeners read it from either place.
      myData = m->talkerName->myData;
      dispatchEventWith(USER_CLICK, false, myData);
      return;
    }
  }
}

void ChatArea::changeStyle() { setStyle(style == 1 ? 0 : 1); }

// Any style but 1 makes the panel transparent and deaf to touches, yet it stays in place and goes
// on collecting lines.
void ChatArea::setStyle(int s) {
  style = s;
  setAlpha(s == 1 ? 1.0 : 0.0);
  setTouchable(s == 1);
}

void ChatArea::distory() {
  // The handlers test this flag and do nothing from here on, although their listeners stay
  // attached.
  listening_ = false;
  tabs->distory();
}

}  // namespace modules::chat
