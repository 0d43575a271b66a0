/*
 * Fills the event-won panel from the data of a push, building its children on the first fill
 * because the layout needs the size of loaded pictures. setData() keeps the newest data and either
 * fills at once or waits for the panel picture, whose callback enters setData() again. Further
 * calls reuse the same labels and list and replace their contents. OK takes the panel off the
 * alert layer, disposes it and switches to the home module.
 */
#include "modules/activity/guangmingding/view/Victory.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/GridBoxRenderer.h"
#include "modules/activity/guangmingding/view/OverPanel.h"
#include "modules/activity/guangmingding/view/TopUI.h"
#include "platform/text/HtmlText.h"
#include "platform/util/Trace.h"

namespace modules::activity::guangmingding {

using platform::Value;

namespace {
// Null becomes an empty string and markup characters are escaped, so server texts can be joined
// into the HTML below.
std::string text(const Value& v) { return platform::text::escapeHtml(v.isNullish() ? "" : v.toText()); }
std::string red(const std::string& s) { return "<font color=\"#d2060f\">" + s + "</font>"; }

common::GameTextPtr label(double w, double h, double x, double y, const std::string& align = "left") {
  auto t = std::make_shared<common::GameText>(w, h, "", x, y, false, align, 22, false, 0x3A2410);
  t->setTouchable(false);
  t->setWordWrap(true);
  return t;
}
}  // namespace

Victory::Victory() { setName(NAME); }

std::string Victory::awardHtml(const Value& d) {
  std::string html = red("恭喜 " + text(d["faction"]) + " 阵营") + "获得阵营奖<br>";
  const std::string chief = text(d["chiefName"]);
  // Without a chief the sentence goes together with its line breaks, and the last blow follows
  // directly on the next line.
  if (!chief.empty()) html += red("其盟主 " + chief + " 获得") + "最佳盟主奖<br><br>";
  html += red(text(d["kill_boss"]) + "完成了") + "最后一击";
  return html;
}

std::string Victory::topThree(const Value& d) {
  std::string names;
  if (d.has("top1")) names += text(d["top1"]);
  if (d.has("top2")) names += "，" + text(d["top2"]);
  if (d.has("top3")) names += "，" + text(d["top3"]);
  return "呵呵，" + names + " 居功置伟 ，占据排行榜前三名";
}

// Each row is one list entry for GridBoxRenderer. Ten items give rows of 4, 4 and 2; an empty or
// null list gives no rows.
std::vector<Value> Victory::rowsOf(const Value& list) {
  std::vector<Value> rows;
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("guangmingding", "award items that are not a list: none shown");
    return rows;
  }
  Value row = Value::array();
  for (const auto& e : list.items()) {
    row.push(e);
    if (row.size() == 4) {
      rows.push_back(row);
      // A new array starts the next row, leaving the one just stored alone.
      row = Value::array();
    }
  }
  // The last row may hold fewer than four items; an exact multiple of four leaves nothing here.
  if (row.size() > 0) rows.push_back(row);
  return rows;
}

void Victory::build() {
  bg = gmdImage("OverPanel");
  addChild(bg);
  icon = gmdImage("pass");
  icon->setPivotX(icon->width() / 2);
  icon->setPosition(315, 20);
  addChild(icon);
  award = label(560, 110, 35, 110, "center");
  top3 = label(560, 60, 35, 225);
  single = label(280, 30, 35, 290);
  total = label(280, 30, 315, 290);
  exp = label(280, 30, 35, 325);
  money = label(280, 30, 315, 325);
  note = label(560, 30, 35, 365);
  note->setText("伤害排行榜前10的玩家可获得历练值和武功经验");
  for (const auto& t : {award, top3, single, total, exp, money, note}) addChild(t);
  items = std::make_shared<platform::ui::List>();
  items->setName("awardList");
  items->setSelectable(false);
  items->setItemRendererFactory([] { return std::make_shared<GridBoxRenderer>(); });
  items->setSize(GridBoxRenderer::WIDTH * 2, GridBoxRenderer::HEIGHT * 1.6);
  items->setPosition(35, 400);
  addChild(items);
  topUI = std::make_shared<TopUI>();
  topUI->setPosition(360, 390);
  // Starts folded, since it lies over the item list and is added after it.
  topUI->closeTop();
  addChild(topUI);
  okBtn = okButton(315, 560);
  okBtn->addEventListener(platform::Event::TRIGGERED, platform::EventListener(this, &Victory::onOk));
  addChild(okBtn);
}

void Victory::setData(const Value& d) {
  // Stored before the picture is checked, so that if several calls come during the load, the
  // callback fills with the latest data.
  data = d;
  if (disposed_) return;
  if (!loadTried_ && !needOverPanel(lifeToken(), [this] {
        // Set before the second entry, which then skips the load check and fills even if the
        // picture did not arrive; otherwise a failed load could be tried over and over.
        loadTried_ = true;
        setData(data);
      }))
    return;
  fill();
}

void Victory::fill() {
  ++filled;
  if (!bg) build();
  // Data that is not an object counts as an empty one, so the fields are simply missing.
  const Value d = data.isObject() ? data : Value::object();
  award->setHtmlText(awardHtml(d));
  top3->setHtmlText(topThree(d));
  single->setHtmlText("单次伤害:" + figure(d["single_hurt"]));
  total->setHtmlText("累积伤害:" + figure(d["sum_hurt"]));
  exp->setHtmlText("累积经验:" + figure(d["sum_exp"]));
  money->setHtmlText("累积银币:" + figure(d["sum_money"]));
  items->setDataProvider(rowsOf(d["itemList"]));
}

void Victory::onOk(platform::Event&) {
  if (disposed_) return;
  // Leaving the layer may drop the last other reference; this one keeps the panel alive through
  // dispose().
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  dispose();
  core::ModuleManager::switchModule(core::ModuleName::HOME);
}

void Victory::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Null when the panel is disposed before its first fill.
  if (items) items->dispose();
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
