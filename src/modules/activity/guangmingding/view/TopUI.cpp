/*
 * Shows the ranking lines pushed by GMD_TOP_DATA in a translucent box that can be folded down to
 * one button. Folding switches the visibility of the children and keeps the listener, so a folded
 * list goes on taking new lines and is current when unfolded. The list's own visibility is the
 * folded state; there is no separate flag. onTop() rebuilds the full text from each accepted reply
 * through lineOf(), and dispose() ends the updates.
 */
#include "modules/activity/guangmingding/view/TopUI.h"

#include "core/net/NetRecvEvent.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/HtmlText.h"
#include "platform/util/Trace.h"

namespace modules::activity::guangmingding {

using core::net::NetRecvEvent;
using platform::Value;

TopUI::TopUI(int t) : type(t), onTop_(this, &TopUI::onTop) {
  bg = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  bg->setAlpha(0.7);
  bg->setName("topBg");
  title = gmdImage("paihang", 10, 6);
  list = std::make_shared<common::GameText>(WIDTH - 16, HEIGHT - 50, "", 8, 44, false, "left", 18, false, 0xF0F0F0,
                                            false, "lishu_fonts");
  list->setLeading(6);
  list->setWordWrap(true);
  list->setName("topList");
  list->setTouchable(false);
  addChild(bg);
  addChild(title);
  addChild(list);
  // Without this button foldBtn stays null for type 1, which is why the other methods test it
  // before use.
  if (type != 1) {
    foldBtn = std::make_shared<common::ButtomItem>(gmdTex("quxiao"), true, WIDTH - 20, 20);
    foldBtn->sname = "quxiao";
    foldBtn->setName("quxiao");
    addChild(foldBtn);
  }
  // Sits on the same spot as the fold button; one of the two is visible at a time.
  unfoldBtn = std::make_shared<common::ButtomItem>(gmdTex("topBtn"), true, WIDTH - 20, 20);
  unfoldBtn->sname = "topBtn";
  unfoldBtn->setName("topBtn");
  unfoldBtn->setVisible(false);
  addChild(unfoldBtn);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &TopUI::onTouch));
  core::MessageManager::addListener(NetRecvEvent::GMD_TOP_DATA, onTop_);
}

void TopUI::closeTop() {
  bg->setVisible(false);
  title->setVisible(false);
  list->setVisible(false);
  if (foldBtn) foldBtn->setVisible(false);
  unfoldBtn->setVisible(true);
}

void TopUI::openTop() {
  bg->setVisible(true);
  title->setVisible(true);
  list->setVisible(true);
  if (foldBtn) foldBtn->setVisible(true);
  unfoldBtn->setVisible(false);
}

// Player texts are escaped because the line is set as HTML. With n 1, name A, bai 35 and faction
// "1" it reads 1.A 35%(正) with a red mark; any other faction gets the green 邪.
std::string TopUI::lineOf(int n, const Value& row) {
  const bool zheng = row["faction"].toText() == "1";
  const std::string mark = zheng ? "<font color=\"#FF0000\">正</font>" : "<font color=\"#00FF00\">邪</font>";
  return std::to_string(n) + "." + platform::text::escapeHtml(row["user_name"].toText()) + " " +
         platform::text::escapeHtml(row["bai"].toText()) + "%(" + mark + ")";
}

void TopUI::onTop(const platform::Args& a) {
  if (disposed_ || a.empty()) return;
  const Value reply = a[0];
  if (reply.has("err")) return;
  const Value rows = reply["data"]["list"];
  if (!rows.isArray()) {
    JH_TRACE("guangmingding", "04064 without a list: dropped");
    return;
  }
  std::string html;
  int n = 0;
  for (const auto& row : rows.items()) {
    // Skipped rows don't use up a number: an object, a null and an object are shown as 1 and 2.
    if (!row.isObject()) continue;
    if (n > 0) html += "<br>";
    html += lineOf(++n, row);
  }
  // An empty list clears the box, while the early returns above keep the old lines.
  list->setHtmlText(html);
}

void TopUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (unfoldBtn->visible() && te->getTouch(unfoldBtn.get(), platform::TouchPhase::Ended)) {
    openTop();
  } else if (foldBtn && foldBtn->visible() && te->getTouch(foldBtn.get(), platform::TouchPhase::Ended)) {
    closeTop();
  }
}

void TopUI::dispose() {
  if (disposed_) return;
  disposed_ = true;
  core::MessageManager::removeListener(NetRecvEvent::GMD_TOP_DATA, onTop_);
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
