#pragma once
// The soul exchange: the group's souls that the role's level has reached, each with its bag
// count, and a panel that gives later souls of the group for the chosen one.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/GameText.h"
#include "modules/common/ItemBox.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/KitButton.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/ui/LongList.h"

namespace modules::soulSwap {

class SoulSwapUI : public core::View {
 public:
  // The exchange tables of the temple state (entry i of TYPES owns list i of the other two);
  // written by the temple, kept for the run.
  static inline std::vector<std::vector<int>> SOUL_IDS;
  static inline std::vector<std::vector<int>> SHOW_LEVEL;
  static inline std::vector<int> TYPES;
  static constexpr const char* DESC = "点击按钮使用高级元神兑换本元神";
  static constexpr double LIST_Y = 230, PANEL_Y = 200;

  // The group's souls and their levels; empty when the group has no exchange.
  static std::vector<int> groupSouls(int group);
  static std::vector<int> groupLevels(int group);
  // 1 + the highest index whose level the role has reached; 0 while none is reached.
  static int endIndex(int group, int level);
  // "id:n;id:n" over the offered souls, in list order.
  static std::string itemIds(const std::vector<std::pair<int, int>>& given);

  explicit SoulSwapUI(int group);
  ~SoulSwapUI() override;
  void destroy() override;

  const std::vector<std::shared_ptr<common::ItemListBox>>& rows() const { return rows_; }
  bool panelOpen() const { return panel_ != nullptr; }
  const std::shared_ptr<platform::Sprite>& panel() const { return panel_; }
  struct Offer {
    int itemId = 0;
    int bag = 0;
    int kept = 0;
    std::shared_ptr<common::ItemBox> box;
  };
  const std::vector<Offer>& offers() const { return offers_; }
  int targetId() const { return target_; }
  std::string givenLine() const { return given_ ? given_->text() : std::string(); }
  const common::KitButtonPtr& okButton() const { return okBtn_; }
  const common::KitButtonPtr& backButton() const { return backBtn_; }
  const common::ButtomItemPtr& closeButton() const { return closeBtn_; }
  // Taps an offered soul as the player would (for the panel's own tests).
  void tapOffer(std::size_t i);

 private:
  void buildRows();
  void openPanel(int index);
  void closePanel();
  void updateGiven();
  void onRowTouch(platform::Event& e);
  void onPanelTouch(platform::Event& e);
  void onClose(platform::Event& e);
  void onReply(const platform::Args& args);
  void onBag(const platform::Args& args);

  int group_;
  std::shared_ptr<platform::ui::LongList> list_;
  std::vector<std::shared_ptr<common::ItemListBox>> rows_;
  std::vector<int> shownSouls_;
  common::ButtomItemPtr closeBtn_;
  std::shared_ptr<platform::Sprite> panel_;
  std::vector<Offer> offers_;
  int target_ = 0;
  common::GameTextPtr given_;
  common::KitButtonPtr okBtn_, backBtn_;
  core::MsgFunc onReply_, onBag_;
};

}  // namespace modules::soulSwap
