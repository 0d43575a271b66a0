#pragma once
// The camp information page: the player's camp as the server describes it (title, portrait,
// chief, power share, morale with its bar, the chief's notice), a toggle to the rival camp and
// back, and for the chief of the own camp the rewriting of the notice.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/ResourceManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ExpBox.h"
#include "modules/common/GameInput.h"
#include "modules/common/GameText.h"
#include "platform/display/Event.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Value.h"

namespace modules::sideInfo {

class SideInfoUI : public core::View {
 public:
  static constexpr double PORTRAIT_W = 475, PORTRAIT_H = 296, NOTICE_W = 596, NOTICE_H = 118, WRAP = 510;
  static constexpr std::size_t NOTICE_CHARS = 50;

  SideInfoUI();
  void destroy() override;

  platform::Value _sideData;
  std::vector<std::string> _bodyTextureArr;
  // The camp shown (an entry of the list), none before the first drawing.
  const platform::Value& shown() const { return shown_; }
  const common::ButtomItemPtr& toggle() const { return toggle_; }
  const common::ButtomItemPtr& noticeBtn() const { return noticeBtn_; }
  const common::GameTextPtr& noticeText() const { return noticeText_; }
  const common::GameInputPtr& noticeInput() const { return input_; }
  const std::shared_ptr<common::ExpBox>& expBox() const { return expBox_; }
  common::GameTextPtr value(const std::string& name) const;

 private:
  void onAdded(platform::Event& e);
  void sideDataBack(const platform::Args& a);
  void changeSideGGBack(const platform::Args& a);
  void onBody(const core::ResContent& content, const platform::Value& args);
  void showMine();
  void showRival();
  void showInfo(const platform::Value& camp);
  void addChangeBtn();
  void dropChangeBtn();
  void onTouch(platform::Event& e);
  bool mine(const platform::Value& camp) const;

  platform::Value shown_;
  int roleFaction_ = 0, roleId_ = 0;
  platform::SpritePtr infoLayer_, portraitLayer_;
  platform::ui::ScrollContainerPtr noticeArea_;
  common::GameTextPtr noticeText_;
  common::GameInputPtr input_;
  common::ButtomItemPtr toggle_, noticeBtn_;
  std::shared_ptr<common::ExpBox> expBox_;
  std::vector<std::string> everLoaded_;
  std::size_t pending_ = 0;
  bool asked_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::sideInfo
