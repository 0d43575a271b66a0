/*
 * Builds the screen's layers and passes the opening arguments to the tab strip. The strip's
 * selection reaches the carousel by message, not by a direct call, and children are added bottom
 * layer first.
 */
#include "modules/chuangdang/view/ChuangdangUI.h"

#include "modules/chuangdang/Chuangdang.h"

namespace modules::chuangdang {

ChuangdangUI::ChuangdangUI() {
  bg = std::make_shared<platform::Image>(Chuangdang::assetManager().getTexture("chuangdangBg"));
  bg->readjustSize();
  addChild(bg);
  words = std::make_shared<WordEffect>();
  words->setY(WORDS_Y);
  addChild(words);
  // The carousel listens before the strip makes its first selection.
  gateways = std::make_shared<GatewayList>();
  gateways->setY(CARD_LINE);
  topList = std::make_shared<CTopList>();
  addChild(topList);
  addChild(gateways);
}

void ChuangdangUI::init(const platform::Value& args) { topList->init(args); }

void ChuangdangUI::destroy() {
  if (bg) bg->removeFromParent(true);
  if (gateways) gateways->removeFromParent(true);
  // The strip has its own destroy because it must also drop its message listener; the other parts
  // are removed and disposed directly.
  if (topList) topList->destroy();
  if (words) words->removeFromParent(true);
  bg = nullptr;
  gateways = nullptr;
  topList = nullptr;
  words = nullptr;
  core::View::destroy();
}

}  // namespace modules::chuangdang
