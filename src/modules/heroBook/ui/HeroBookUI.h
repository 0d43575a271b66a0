/*
 * Declares a screen that passes through three states: waiting for pictures, built and destroyed.
 * Until it is built the widget pointers are null, so the text accessors answer with an empty
 * string and callers can ask at any time. page_ selects an entry of pages_, and the portraits are
 * derived from that entry together with role_ and failed_, so a change to any of these shows only
 * after a redraw. The accessors expose state for reading, while changes come through touches,
 * messages and the two overlay calls.
 */
#pragma once
// The hero book: one page per roll with its six portraits (veiled where not owned), the roll's
// level, experience and attribute bonus, level-ups by silver, gold or souls, once or in batches,
// the completion-bonus panel and the press-and-hold hero card. The page is built once every
// portrait picture has arrived or failed; until then the screen is empty.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/ResourceManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/ExpBox.h"
#include "modules/common/GameText.h"
#include "modules/common/ItemBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PublicAlert.h"
#include "modules/heroBook/ui/HeroBookBox.h"
#include "modules/heroBook/ui/PrizeBox.h"
#include "modules/heroBook/ui/SoulAlertBox.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace modules::heroBook {

// The owner must call destroy to end the screen: it takes off the message listeners, closes the
// dialogs and gives back the shared textures, none of which the defaulted destructor does by
// itself.
class HeroBookUI : public core::View {
 public:
  // The item whose bag count is shown beside the price and whose box shows ITEM_TIP when touched.
  static constexpr int ITEM_ID = 265;
  // Only the price on display: the level-up request carries no amount, so a change here alters the
  // text and not what is sent.
  static constexpr int NEED_SLIVER = 30000;
  // Lookup key for the gold price, which is read anew each time the price is drawn.
  static constexpr int GOLD_COST_TYPE = 21;
  static constexpr const char* ITEM_TIP = "银币升级优先消耗妙卷丹青";
  // The step exceeds the width by 7, which is the gap between neighbouring portraits.
  static constexpr double PORTRAIT_W = 93, PORTRAIT_H = 280, PORTRAIT_Y = 190, PORTRAIT_STEP = 100;

  HeroBookUI();
  ~HeroBookUI() override;
  void destroy() override;

  // One slot of the current page. The id stays that of the hero even when the empty-slot picture
  // is shown for a failed load, and is 0 for an empty slot.
  struct Portrait {
    int id = 0;
    platform::ImagePtr picture;
    platform::QuadPtr veil;  // null when owned
  };
  bool built() const { return built_; }
  int currentPage() const { return page_; }
  const std::map<int, std::vector<int>>& pages() const { return pages_; }
  // Holds the current page only; turning the page clears and refills it, so references to its
  // elements must not be kept.
  const std::vector<Portrait>& portraits() const { return portraits_; }
  // The names this book added to the shared store.
  const std::vector<std::string>& addedTextures() const { return added_; }
  bool complete() const;
  std::string ownedText() const { return ownedText_ ? ownedText_->text() : std::string(); }
  std::string levelText() const { return levelText_ ? levelText_->text() : std::string(); }
  std::string expText() const { return expText_ ? expText_->text() : std::string(); }
  // The index runs from 0 to 3 in the order hp, agile, attk, df; any other gives an empty string,
  // as does asking before the build.
  std::string attrText(int i) const { return i >= 0 && i < 4 && values_[i] ? values_[i]->text() : std::string(); }
  std::string stepText(int i) const { return i >= 0 && i < 4 && steps_[i] ? steps_[i]->text() : std::string(); }
  std::string priceText() const { return priceText_ ? priceText_->text() : std::string(); }
  std::string itemCountText() const { return itemCount_ ? itemCount_->text() : std::string(); }
  std::string levelCaption() const;
  // False until the box exists, so silver is the payment unless gold was chosen.
  bool gold() const { return chose_ && chose_->_status; }

  // This and the other widget accessors return null before the build.
  const common::ButtomItemPtr& leftArrow() const { return leftArrow_; }
  const common::ButtomItemPtr& rightArrow() const { return rightArrow_; }
  // A hidden arrow still exists but has no parent, so the pointer alone doesn't tell whether it is
  // on the page.
  bool arrowShown(const common::ButtomItemPtr& a) const { return a && a->parent(); }
  const common::ButtomItemPtr& soulButton() const { return soulBtn_; }
  const common::ButtomItemPtr& levelButton() const { return levelBtn_; }
  const common::ButtomItemPtr& moreButton() const { return moreBtn_; }
  const common::ButtomItemPtr& prizeButton() const { return prizeBtn_; }
  const common::ButtomItemPtr& backButton() const { return backBtn_; }
  const std::shared_ptr<common::ChoseBox>& choseBox() const { return chose_; }
  const common::ItemBoxPtr& itemBox() const { return itemBox_; }
  const platform::ImagePtr& priceIcon() const { return priceIcon_; }
  // Set from the build on, even while the roll is incomplete; whether it is on the page shows in
  // its parent, as for the stamp.
  const platform::ImagePtr& glow() const { return glow_; }
  const platform::ImagePtr& stamp() const { return stamp_; }
  const std::shared_ptr<common::ExpBox>& bar() const { return bar_; }
  // Null unless a portrait is being held.
  const HeroBookBoxPtr& card() const { return card_; }
  const SoulAlertBoxPtr& soulBox() const { return soul_; }
  const common::PublicAlertPtr& batchBox() const { return batch_; }
  const PrizeBoxPtr& prizeBox() const { return prize_; }
  const common::LockLayerPtr& overlay() const { return overlay_; }

  // The overlay: the veil and the HUD lock before a dialog goes up; unlock clears both.
  void lock();
  void unlock();

 private:
  void loadPictures();
  void onPicture(const core::ResContent& content, const platform::Value& args);
  void onPictureFailed(const platform::Value& args);
  void arrived();
  void build();
  void drawPage();
  void drawAttributes();
  void drawArrows();
  void drawPrice();
  void drawItemCount();
  void moveTo(int step);
  void sendLevelUp(int times);
  void openSoul();
  void openBatch();
  void openPrize();
  void closeSoul();
  void closeDialogs();
  void onButton(platform::Event& e);
  void onPortrait(platform::Event& e);
  void onItem(platform::Event& e);
  void onChose(platform::Event& e);
  void onSoulClose(platform::Event& e);
  void onBatch(platform::Event& e);
  void onPrizeClose(platform::Event& e);
  void onBook(const platform::Args& args);
  void onBag(const platform::Args& args);
  void onReply(const platform::Args& args);
  common::ButtomItemPtr button(platform::TexturePtr texture, double x, double y, const std::string& caption,
                               const std::string& name);

  // The role as last read, in the constructor or on a book change; ownership of the portraits is
  // judged by it.
  platform::Value role_;
  std::map<int, std::vector<int>> pages_;
  // Roll id of the page on show, and not a position in pages_.
  int page_ = 1;
  // Hero ids whose picture had no path or didn't load; they are not asked for again while the
  // screen lives.
  std::set<int> failed_;
  std::vector<std::string> added_;
  // Pictures still to be answered; each id lowers it once, by success or by failure.
  std::size_t pending_ = 0;
  bool built_ = false, destroyed_ = false;

  std::shared_ptr<platform::Sprite> pageLayer_, portraitLayer_;
  std::vector<Portrait> portraits_;
  platform::ImagePtr title_, glow_, stamp_, priceIcon_;
  common::ButtomItemPtr leftArrow_, rightArrow_, soulBtn_, levelBtn_, moreBtn_, prizeBtn_, backBtn_;
  std::shared_ptr<common::ChoseBox> chose_;
  common::ItemBoxPtr itemBox_;
  common::GameTextPtr ownedText_, levelText_, expText_, priceText_, itemCount_;
  // Both arrays share the index of the attribute tables in the source file, so their order must
  // change together.
  common::GameTextPtr values_[4], steps_[4];
  std::shared_ptr<common::ExpBox> bar_;
  HeroBookBoxPtr card_;
  // Id of the touch that opened the card, -1 when there is none.
  int cardTouchId_ = -1;
  SoulAlertBoxPtr soul_;
  common::PublicAlertPtr batch_;
  PrizeBoxPtr prize_;
  common::LockLayerPtr overlay_;
  // Kept as members because removal has to be given the same handlers that were registered.
  core::MsgFunc onBook_, onBag_, onReply_;
};

}  // namespace modules::heroBook
