#pragma once
// The temple's frame: two halves of the background, the resource bar and the token strip. It
// asks for the temple state once, opens the first page from the reply and follows the pages'
// change and close events. The strip is off only while the hero book is the page.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/GameText.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Image.h"

namespace modules::heroTemple {

class HeroTempleUI : public core::View {
 public:
  static constexpr double BG_Y = 121, STRIP_Y = 770;
  // Where each token's count stands on the strip (the visit page drops its tokens here).
  static constexpr double TOKEN_X[3] = {9, 142, 273};

  HeroTempleUI();
  ~HeroTempleUI() override;
  void destroy() override;

  bool stripShown() const { return strip_ && strip_->parent() == this; }
  const std::shared_ptr<platform::Sprite>& strip() const { return strip_; }
  const common::GameTextPtr& tokenText(int k) const { return tokens_[k - 1]; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }

  // The current page's module name; empty until the state reply opened one.
  std::string _enterModName;

 private:
  void onChange(const platform::Args& args);
  void onClose(const platform::Args& args);
  void onRole(const platform::Args& args);
  void onState(const platform::Args& args);
  void refresh();
  void listen(bool on);
  void destroyPage();

  std::shared_ptr<common::TopProBox> topPro_;
  std::shared_ptr<platform::Sprite> strip_;
  common::GameTextPtr tokens_[3];
  core::MsgFunc onChange_, onClose_, onRole_, onState_;
};

}  // namespace modules::heroTemple
