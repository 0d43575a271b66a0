/*
 * Plays a story one line at a time above a full-screen touch catcher. start() fetches the lines
 * and shows the first, onTouch() steps through the rest, and end() takes the view off its layer,
 * drops the heads and dispatches FINISH. next_ is the index of the line still to come, playing_
 * gates the touches, and armed_ makes each step need a touch that both begins and ends during
 * play. Line text passes through cleanMarkup() before it reaches the label.
 */
#include "modules/talk/PlotTalkView.h"

#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "utils/Utils.h"

namespace modules::talk {

PlotTalkView::PlotTalkView() : box_(std::make_shared<platform::Sprite>()) {
  setName(NAME);
  // Taps anywhere on the screen reach the view.
  auto catcher = std::make_shared<platform::Quad>(640, 960, 0x000000);
  catcher->setAlpha(0);
  addChild(catcher);
  auto& am = core::Global::assetManager();
  if (auto t = am.getTexture("plotTalkBg")) box_->addChild(std::make_shared<platform::Image>(t));
  addChild(box_);
  // The head's backdrop, then (between them, per line) the head, then the name plate.
  if (auto t = am.getTexture("plotTalkHead")) {
    headBg_ = std::make_shared<platform::Image>(t);
    headBg_->setName("plotTalkHead");
    box_->addChild(headBg_);
  }
  if (auto t = am.getTexture("plotNameBg")) {
    nameBg_ = std::make_shared<platform::Image>(t);
    nameBg_->setName("plotNameBg");
    nameBg_->setTouchable(false);
    box_->addChild(nameBg_);
  }
  name_ = utils::Utils::createLabelBy3D(0, 0, 25, 0x000000, false, "center");
  name_->setName("plotName");
  content_ = utils::Utils::createLabelBy3D(0, 0, 23, 0x000000, true, "left");
  content_->setWidth(382);
  content_->setName("plotContent");
  content_->setTouchable(false);
  box_->addChild(name_);
  box_->addChild(content_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PlotTalkView::onTouch));
}

void PlotTalkView::resize() { box_->setPosition(0, BOX_Y); }

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isWordChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// Position of the next c at or after from, remembered so that repeated looks stay linear.
class NextOf {
 public:
  NextOf(const std::string& s, char c) : s_(s), c_(c) {}
  std::size_t from(std::size_t at) {
    // A new search runs only when the remembered position lies behind the asked one. A miss is
    // remembered as npos, which no position exceeds, so an absent character is searched for once.
    // Callers must therefore never ask for an earlier position than before.
    if (at > found_ || found_ == kUnset) found_ = s_.find(c_, at);
    return found_;
  }

 private:
  // No search returns npos - 1, so "not looked yet" stays distinct from npos, "not there".
  static constexpr std::size_t kUnset = std::string::npos - 1;
  const std::string& s_;
  char c_;
  std::size_t found_ = kUnset;
};

// The color and size attributes of a font tag, as ` name=value` each, in their order.
std::string keptAttributes(const std::string& a) {
  std::string out;
  NextOf dquote(a, '"'), squote(a, '\'');
  std::size_t i = 0;
  while (i < a.size()) {
    // A name counts only at the start of a word: in "bgcolor=red" the "color" follows a letter and
    // is passed over. The match is case-sensitive.
    const bool boundary = i == 0 || !isWordChar(a[i - 1]);
    std::size_t nameLen = 0;
    if (boundary && a.compare(i, 5, "color") == 0) nameLen = 5;
    else if (boundary && a.compare(i, 4, "size") == 0) nameLen = 4;
    if (nameLen == 0) {
      ++i;
      continue;
    }
    std::size_t j = i + nameLen;
    while (j < a.size() && isBlank(a[j])) ++j;
    if (j >= a.size() || a[j] != '=') {
      ++i;
      continue;
    }
    ++j;
    while (j < a.size() && isBlank(a[j])) ++j;
    std::size_t end = std::string::npos;
    if (j < a.size() && (a[j] == '"' || a[j] == '\'')) {
      const std::size_t close = (a[j] == '"' ? dquote : squote).from(j + 1);
      if (close != std::string::npos) end = close + 1;
    }
    if (end == std::string::npos) {
      // Unquoted, or a quote that never closes: the run up to the next blank.
      end = j;
      while (end < a.size() && !isBlank(a[end])) ++end;
      // Nothing follows the equals sign, so the attribute is dropped.
      if (end == j) {
        ++i;
        continue;
      }
    }
    // Blanks around "=" go and quotes stay: ` color = "#f00" face="x" size=20` becomes `
    // color="#f00" size=20`. The scan then resumes after the value, so words inside it are not
    // taken for attributes.
    out += " " + a.substr(i, nameLen) + "=" + a.substr(j, end - j);
    i = end;
  }
  return out;
}

}  // namespace

std::string PlotTalkView::cleanMarkup(const std::string& html) {
  // Keep <font color|size>, <b>, <br>; every other tag is dropped with its content kept. One pass:
  // a tag runs from "<" to the first ">" after its name; a "<" that opens no tag is text.
  std::string out;
  out.reserve(html.size());
  NextOf closeOf(html, '>');
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t lt = html.find('<', i);
    if (lt == std::string::npos) break;
    out.append(html, i, lt - i);
    std::size_t j = lt + 1;
    while (j < html.size() && isBlank(html[j])) ++j;
    const bool closing = j < html.size() && html[j] == '/';
    if (closing) {
      ++j;
      while (j < html.size() && isBlank(html[j])) ++j;
    }
    const std::size_t nameAt = j;
    while (j < html.size() && isLetter(html[j])) ++j;
    // Without a letter there is no tag name, so "3 < 5" keeps its sign; a tag that never closes,
    // such as "<b", stays as text too.
    const std::size_t gt = j > nameAt ? closeOf.from(j) : std::string::npos;
    if (gt == std::string::npos) {
      out += '<';
      i = lt + 1;
      continue;
    }
    // Names are lowered before the comparison: `<FONT color=red face=x>Hi</FONT><i>!</i>` becomes
    // `<font color=red>Hi</font>!`.
    std::string name = html.substr(nameAt, j - nameAt);
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "b" || name == "br") {
      // Only the bare name is written back, so `<br/>` becomes `<br>`.
      out += closing ? "</" + name + ">" : "<" + name + ">";
    } else if (name == "font") {
      out += closing ? std::string("</font>") : "<font" + keptAttributes(html.substr(j, gt - j)) + ">";
    }
    i = gt + 1;
  }
  if (i < html.size()) out.append(html, i, std::string::npos);
  return out;
}

void PlotTalkView::start(int plotId) {
  lines_ = data::StoryDB::getInstance().getStory(plotId);
  next_ = 0;
  // A plot without lines counts as over at once: the view leaves the layer and FINISH still goes
  // out, so that whoever waits for it can go on.
  if (lines_.empty()) {
    core::Layer3DManager::getInstance().removeToAlertLayer(shared_from_this());
    name_->setText("");
    content_->setText("");
    core::MessageManager::dispatch(FINISH);
    return;
  }
  playing_ = true;
  showLine(*lines_[next_++]);
  // The touch that opened the plot is still going on: only a touch that begins from now counts.
  armed_ = false;
}

void PlotTalkView::showLine(const data::TalkVO& line) {
  std::string headId = line.headRes;
  // A headRes of "0" stands for the main hero, whose hero_id then picks the head.
  if (headId == "0") headId = data::DataManager::getMainHeroData()["hero_id"].toText();
  headId_ = headId;
  auto& slot = heads_[headId];
  // Loaders are kept by head id for the length of a plot, so a speaker who returns gets the same
  // one.
  if (!slot) slot = std::make_shared<fuben::HeadLoader>(headId);
  head_ = slot;
  const bool left = line.speakerOnLeft();
  // The left head stands at x = 10, the right one at 640 - 10 - 120 = 510.
  const double headX = left ? HEAD_INSET : 640 - HEAD_INSET - HEAD_SIZE;
  head_->setPosition(headX, -5);
  // The place just after the backdrop keeps the head above it and below the name plate, which was
  // added later.
  const int below = headBg_ ? box_->getChildIndex(headBg_.get()) + 1 : std::min(1, box_->numChildren());
  box_->addChildAt(head_, below);
  if (headBg_) headBg_->setPosition(headX - 5, -5 - 5);
  // The plate sits under the head, the name centred on it.
  const double plateW = nameBg_ ? nameBg_->width() : HEAD_SIZE + 20;
  const double plateH = nameBg_ ? nameBg_->height() : 40;
  const double plateX = headX + (HEAD_SIZE - plateW) / 2;
  if (nameBg_) nameBg_->setPosition(plateX, PLATE_Y);
  name_->setText(line.name);
  name_->setWidth(plateW);
  name_->setPosition(plateX, PLATE_Y + (plateH - name_->height()) / 2);
  content_->setHtmlText(cleanMarkup(line.content));
  content_->setPosition(left ? 200 : 40, 30);
}

void PlotTalkView::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !playing_) return;
  // One tap moves one line: its beginning arms the step, and its end uses it up.
  if (te->getTouch(this, platform::TouchPhase::Began)) armed_ = true;
  if (!armed_ || !te->getTouch(this, platform::TouchPhase::Ended)) return;
  armed_ = false;
  // The next speaker may have another head object, so this one leaves the box; heads_ still holds
  // it.
  if (head_) head_->removeFromParent();
  if (next_ >= lines_.size()) return end();
  showLine(*lines_[next_++]);
}

void PlotTalkView::end() {
  // Cleared first, so touches do nothing from here on.
  playing_ = false;
  core::Layer3DManager::getInstance().removeToAlertLayer(shared_from_this());
  // The qualified name calls ImageLoader's own dispose directly, without virtual dispatch.
  for (auto& [id, loader] : heads_) loader->platform::ui::ImageLoader::dispose();
  heads_.clear();
  head_.reset();
  core::MessageManager::dispatch(FINISH);
  name_->setText("");
  content_->setText("");
}

}  // namespace modules::talk
