/*
 * Shows the status record the server sends and counts down the time left on its running bonds. A
 * reply goes through onStatus() and setStatus() to build(), which empties body_ and fills it anew;
 * the background, the log button and the log box hang on the view itself and outlive a rebuild.
 * data_ is shared: the extraction reply changes three of its fields, and the log takes its lines
 * from it. buildBound() starts the timer, and tick() stops it and asks for a refresh once a bond
 * reaches 0.
 */
#include "modules/studentStatus/ui/StudentStatusUI.h"

#include <string>

#include "core/TimerManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/HmsText.h"
#include "modules/common/PlayerBrief.h"
#include "modules/common/RecordList.h"
#include "modules/common/SectNet.h"
#include "modules/common/StudentServices.h"
#include "modules/common/WidgetTextures.h"
#include "modules/side/Side.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::studentStatus {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

platform::TexturePtr hostTexture(const std::string& name) {
  return common::textureFrom(common::services::studentAssets, name);
}

common::GameTextPtr text(double w, double x, double y, const std::string& s, const std::string& align = "left",
                         std::uint32_t colour = 0xF2E6C8) {
  auto t = std::make_shared<common::GameText>(w, 30, s, x, y, false, align, 22, false, colour);
  t->setTouchable(false);
  return t;
}

// Gives what is left, not what is used: 3 used of 10 allowed reads "7/10".
std::string remaining(const Value& d, const char* used, const char* allowed) {
  const int max = d[allowed].toInt();
  return std::to_string(max - d[used].toInt()) + "/" + std::to_string(max);
}

// An entry shows while its bond runs; a count that is no integer of 64 bits reads as missing.
bool counting(const Value& e) { return e.isObject() && e["need_time"].toInt64InRange().value_or(0) > 0; }

// A button that has not been built yet counts as not touched.
bool endedOn(const platform::Event& e, const common::ButtomItemPtr& b) {
  const auto* te = platform::TouchEvent::cast(e);
  return b && te && te->getTouch(b.get(), platform::TouchPhase::Ended);
}

}  // namespace

StudentStatusUI::StudentStatusUI() {
  setName("studentStatusUI");
  auto bg = std::make_shared<platform::Image>(hostTexture("bg_studentStatus"));
  bg->setName("bg_studentStatus");
  bg->setY(PAGE_Y);
  addChild(bg);
  body_ = std::make_shared<platform::Sprite>();
  addChild(body_);
  recordBtn = std::make_shared<common::ButtomItem>(hostTexture("recordBtn"), true);
  recordBtn->setName("recordBtn");
  recordBtn->setPosition(580, PAGE_Y + 40);
  addChild(recordBtn);
  recordBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentStatusUI::onRecord));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_STATUS, core::MsgFunc(this, &StudentStatusUI::onStatus));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_GET_EXP_FROM_BASE,
                                    core::MsgFunc(this, &StudentStatusUI::onExtracted));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentStatusUI::onAdded));
}

// The status is asked for once; a later return to the stage shows the page as last built.
void StudentStatusUI::onAdded(platform::Event&) {
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &StudentStatusUI::onAdded));
  common::sendRequest(Value::object({{"mod", 6}, {"act", 76}}));
}

// A reply without a record leaves the page as it was instead of emptying it.
void StudentStatusUI::onStatus(const platform::Args& a) {
  const Value d = a.empty() ? Value() : a[0]["data"];
  if (!d.isObject()) {
    JH_TRACE("student", "status reply without a record");
    return;
  }
  setStatus(d);
}

// Keeps the whole record, not just what the page shows at once, because openRecord() and
// onExtracted() come back to it later.
void StudentStatusUI::setStatus(const Value& data) {
  if (!data.isObject() || destroyed_) return;
  data_ = data;
  build();
}

void StudentStatusUI::build() {
  // The old timer ends before the lists it works on are emptied, and buildBound() can then
  // register a new one without doubling it. An open log is not in body_, so it stays open with the
  // lines it was opened with.
  stopTimer();
  countdowns_.clear();
  slots_.clear();
  heads_.clear();
  body_->removeChildren(0, -1, true);
  emblem = std::make_shared<platform::Image>(
      common::textureFrom(&side::Side::assetManager(), "s" + std::to_string(data_["user_status"].toInt())));
  emblem->setName("emblem");
  emblem->setPosition(40, PAGE_Y + 20);
  body_->addChild(emblem);

  // Each caption is paired with the address of the member that gets its value field, so the loop
  // can fill the members. The rows stand at 330, 370, 410 and 450, which leaves y at 490 for the
  // store row and puts the button at 505.
  const std::pair<const char*, common::GameTextPtr*> rows[] = {
      {"今日收徒次数", &grabText}, {"今日解救次数", &rescueText}, {"今日交流次数", &talkText},
      {"今日云游获得经验", &expText}};
  double y = PAGE_Y + 120;
  for (const auto& [caption, field] : rows) {
    body_->addChild(text(220, 60, y, caption));
    *field = text(200, 300, y, "");
    body_->addChild(*field);
    y += 40;
  }
  grabText->setText(remaining(data_, "grab_times", "max_grab_times"));
  rescueText->setText(remaining(data_, "rescue_times", "max_rescue_times"));
  talkText->setText(remaining(data_, "interflow_times", "max_interflow_times"));
  body_->addChild(text(220, 60, y, "经验库"));
  storeText = text(160, 300, y, "");
  body_->addChild(storeText);
  expText->setText(data_["mp_exp"].toText() + "/" + data_["max_mp_exp"].toText());
  storeText->setText(data_["exp_storehouse"].toText());
  extractBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, 0, 0, "提取");
  extractBtn->setName("extractBtn");
  extractBtn->setPosition(530, y + 15);
  extractBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentStatusUI::onExtract));
  body_->addChild(extractBtn);
  buildBound();
}

// user_status picks the layout: 1 gives a single empty slot, 2 a single framed one, 3 a slot for
// each list entry. With another value nothing is drawn here and no timer starts.
void StudentStatusUI::buildBound() {
  const double status = data_["user_status"].toNumber();
  Value list = data_["list"];
  if (!list.isArray()) {
    if (!list.isNullish()) JH_TRACE("student", "status list is not a list");
    list = Value::array();
  }
  auto frame = [&](const char* name, double cx) {
    auto img = common::sharedImage(name);
    img->setName(name);
    img->setWidth(FRAME);
    img->setHeight(FRAME);
    img->setPosition(cx - FRAME / 2, SLOT_Y);
    body_->addChild(img);
    slots_.push_back(img);
  };
  bool timed = false;
  if (status == 1) {
    body_->addChild(text(200, 220, SLOT_Y - 70, "我的徒弟", "center"));
    frame("heroNull", 320);
  } else if (status == 2) {
    body_->addChild(text(200, 220, SLOT_Y - 70, "我的师傅", "center"));
    frame("heroBoxBg", 320);
    // Each running entry is drawn at the same centre, so this layout counts on a disciple having
    // one master.
    for (const auto& e : list.items())
      if (counting(e)) showEntry(e, 320);
    timed = true;
  } else if (status == 3) {
    body_->addChild(text(200, 220, SLOT_Y - 70, "我的徒弟", "center"));
    const auto& items = list.items();
    if (!items.empty()) {
      const double n = static_cast<double>(items.size());
      std::vector<double> centres;
      for (std::size_t i = 0; i < items.size(); ++i) {
        // Spreads the slots evenly around x 320: two entries get the centres 186 and 454, three
        // get 52, 320 and 588.
        centres.push_back(320 + (static_cast<double>(i) - (n - 1) / 2) * SLOT_GAP);
        frame("heroNull", centres.back());
      }
      // Running entries fill the slots from the left, so one that has ended leaves its empty slot
      // at the right end and not in the middle. There is a slot for each entry, so next stays
      // within centres.
      std::size_t next = 0;
      for (const auto& e : items)
        if (counting(e)) showEntry(e, centres[next++]);
      timed = true;
    }
  }
  if (!timed) return;
  // Reset here so that the first tick takes off only the time since this build.
  elapsed_.reset();
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &StudentStatusUI::tick), 1000);
  timerOn_ = true;
}

// The head goes on the place of a slot that is already drawn. Both texts are 200 wide, so starting
// them 100 left of centreX centres them on it.
void StudentStatusUI::showEntry(const Value& entry, double centreX) {
  common::PlayerBrief::forRow(entry, "hero_id");
  auto head = std::make_shared<common::TeamHeadBox>(entry, 4);
  head->setName("head");
  head->setPosition(centreX - FRAME / 2, SLOT_Y);
  body_->addChild(head);
  heads_.push_back(head);
  auto name = text(200, centreX - 100, SLOT_Y + FRAME + 5, entry["user_name"].toText(), "center");
  name->setName("boundName");
  name->keepBox();
  body_->addChild(name);
  const auto left = entry["need_time"].toInt64InRange().value_or(0);
  auto count = text(200, centreX - 100, SLOT_Y - 35, common::hmsText(left), "center", 0x8CF08C);
  count->setName("countdown");
  count->keepBox();
  body_->addChild(count);
  // The label is kept with its count so that tick() can rewrite it without a rebuild.
  countdowns_.push_back({entry, left, count, centreX});
}

void StudentStatusUI::tick() {
  if (destroyed_) return;
  // The time that really passed is taken off, not an assumed second, so a late tick catches up: 65
  // left with 3 passed becomes 62.
  const std::int64_t d = elapsed_.take();
  int ended = 0;
  for (auto& c : countdowns_) {
    c.left -= d;
    if (c.left <= 0) {
      // Held at 0 so that the label does not show a negative time.
      c.left = 0;
      ++ended;
    }
    // Keeps the record in countdowns() in step with the label.
    c.entry.set("need_time", static_cast<double>(c.left));
    c.text->setText(common::hmsText(c.left));
  }
  if (ended == 0) return;
  // Stopped before the message goes out, because a count at 0 would be found ended again on the
  // next tick and ask for another refresh. The other counts stand still from here on too.
  stopTimer();
  // The host answers by replacing this page; the page stays until then.
  auto keep = shared();
  // One message goes out for each bond that ended, so two ending in the same tick send two. The
  // loop reads only locals and keep holds the view, so it can finish even if a listener destroys
  // the page.
  for (int i = 0; i < ended; ++i) core::MessageManager::dispatch(ModuleMsgEvent::STUDENT_NEED_REFRESH);
}

// The flag makes a second call do nothing, so build(), tick() and destroy() can call this without
// knowing whether the timer runs.
void StudentStatusUI::stopTimer() {
  if (!timerOn_) return;
  timerOn_ = false;
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &StudentStatusUI::tick));
}

void StudentStatusUI::onExtract(platform::Event& e) {
  if (endedOn(e, extractBtn)) common::sendRequest(Value::object({{"mod", 6}, {"act", 77}}));
}

// Changes only the two texts concerned, so the countdowns run on undisturbed. The texts exist once
// data_ is a record, because setStatus() builds right after storing it; before that the reply is
// dropped.
void StudentStatusUI::onExtracted(const platform::Args& a) {
  const Value d = a.empty() ? Value() : a[0]["data"];
  if (!d.isObject() || !data_.isObject()) return;
  for (const char* k : {"mp_exp", "max_mp_exp", "exp_storehouse"}) data_.set(k, d[k]);
  expText->setText(data_["mp_exp"].toText() + "/" + data_["max_mp_exp"].toText());
  storeText->setText(data_["exp_storehouse"].toText());
}

// recordBox_ is itself the state of the toggle: set while the log is open, null otherwise.
void StudentStatusUI::onRecord(platform::Event& e) {
  if (!endedOn(e, recordBtn)) return;
  if (recordBox_) closeRecord();
  else openRecord();
}

void StudentStatusUI::openRecord() {
  recordBtn->changeImg(hostTexture("statusBtn"));
  recordBox_ = std::make_shared<common::RecordBox>();
  recordBox_->setName("recordBox");
  recordBox_->setPosition(48, PAGE_Y + 100);
  addChild(recordBox_);
  // The box is already in place here, so without any lines it stays open and empty, and the next
  // touch of the button closes it.
  const Value lines = data_.isObject() ? data_["msgList"] : Value();
  if (!lines.isArray()) {
    if (!lines.isNullish()) JH_TRACE("student", "record lines are not a list");
    return;
  }
  double y = 0;
  for (const auto& line : lines.items()) {
    if (!line.isArray()) {
      JH_TRACE("student", "record line is not a list");
      continue;
    }
    Value segments = Value::array();
    // Segments with fewer than two items are left out. A line that loses all of them still takes
    // up its row.
    for (const auto& s : line.items())
      if (s.isArray() && s.size() >= 2) segments.push(s);
    auto row = std::make_shared<common::RecordList>(segments, 0);
    row->setY(y);
    recordBox_->addToBox(row);
    // Moves on only for a line that was added, so a skipped one leaves no gap: rows stand at 0,
    // 40, 80.
    y += LINE_GAP;
  }
}

void StudentStatusUI::closeRecord() {
  recordBtn->changeImg(hostTexture("recordBtn"));
  if (recordBox_) recordBox_->removeFromParent(true);
  recordBox_.reset();
}

void StudentStatusUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  stopTimer();
  // This button is made by build(), so it is null if no status ever arrived; recordBtn comes from
  // the constructor and needs no check.
  if (extractBtn)
    extractBtn->removeEventListener(platform::TouchEvent::TOUCH,
                                    platform::EventListener(this, &StudentStatusUI::onExtract));
  recordBtn->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &StudentStatusUI::onRecord));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_STATUS, core::MsgFunc(this, &StudentStatusUI::onStatus));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_GET_EXP_FROM_BASE,
                                       core::MsgFunc(this, &StudentStatusUI::onExtracted));
  recordBox_.reset();
  countdowns_.clear();
  View::destroy();
}

}  // namespace modules::studentStatus
