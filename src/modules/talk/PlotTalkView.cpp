#include "modules/talk/PlotTalkView.h"

#include <regex>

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

std::string PlotTalkView::cleanMarkup(const std::string& html) {
  // Keep <font color|size>, <b>, <br>; every other tag is dropped with its content kept.
  static const std::regex tag(R"(<\s*(/?)\s*([a-zA-Z]+)([^>]*)>)");
  static const std::regex attr(R"re(\b(color|size)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))re");
  std::string out;
  auto begin = std::sregex_iterator(html.begin(), html.end(), tag);
  std::size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    out += html.substr(last, static_cast<std::size_t>(m.position()) - last);
    last = static_cast<std::size_t>(m.position() + m.length());
    std::string name = m[2].str();
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool closing = !m[1].str().empty();
    if (name == "b" || name == "br") {
      out += closing ? "</" + name + ">" : "<" + name + ">";
    } else if (name == "font") {
      if (closing) {
        out += "</font>";
      } else {
        std::string attrs;
        const std::string a = m[3].str();
        for (auto at = std::sregex_iterator(a.begin(), a.end(), attr); at != std::sregex_iterator(); ++at)
          attrs += " " + (*at)[1].str() + "=" + (*at)[2].str();
        out += "<font" + attrs + ">";
      }
    }
  }
  out += html.substr(last);
  return out;
}

void PlotTalkView::start(int plotId) {
  lines_ = data::StoryDB::getInstance().getStory(plotId);
  next_ = 0;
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
  if (headId == "0") headId = data::DataManager::getMainHeroData()["hero_id"].toText();
  headId_ = headId;
  auto& slot = heads_[headId];
  if (!slot) slot = std::make_shared<fuben::HeadLoader>(headId);
  head_ = slot;
  const bool left = line.speakerOnLeft();
  const double headX = left ? HEAD_INSET : 640 - HEAD_INSET - HEAD_SIZE;
  head_->setPosition(headX, -5);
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
  if (te->getTouch(this, platform::TouchPhase::Began)) armed_ = true;
  if (!armed_ || !te->getTouch(this, platform::TouchPhase::Ended)) return;
  armed_ = false;
  if (head_) head_->removeFromParent();
  if (next_ >= lines_.size()) return end();
  showLine(*lines_[next_++]);
}

void PlotTalkView::end() {
  playing_ = false;
  core::Layer3DManager::getInstance().removeToAlertLayer(shared_from_this());
  for (auto& [id, loader] : heads_) loader->platform::ui::ImageLoader::dispose();
  heads_.clear();
  head_.reset();
  core::MessageManager::dispatch(FINISH);
  name_->setText("");
  content_->setText("");
}

}  // namespace modules::talk
