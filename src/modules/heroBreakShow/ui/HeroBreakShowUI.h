#pragma once
// The breakthrough page: the hero's card and attributes, the four growth rates now and after a
// breakthrough, the souls it costs and those owned, and the breakthrough request. The contents
// are built once the body picture has arrived or failed; the hero is shown as it was opened.
#include <map>
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/ResourceManager.h"
#include "core/View.h"
#include "modules/common/BodyArea.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/ItemBox.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::heroBreakShow {

class HeroBreakShowUI : public core::View {
 public:
  static constexpr int DEFAULT_SOUL = 407;
  static constexpr const char* SHORT = "没有足够的侠客元神";
  static constexpr const char* AT_LIMIT = "该侠客突破已达上限";
  static constexpr const char* DONE = "突破成功";
  // The card at its size on the hero pages, and the gap between the card, the panel and the edge.
  static constexpr double CARD_SCALE = 0.92, GAP = 8;

  // "hp:0.2;item_id:5105;number:3" -> {hp: "0.2", item_id: "5105", number: "3"}; entries
  // without ":" are skipped (traced).
  static std::map<std::string, std::string> parseTerms(const platform::Value& surmountRate);
  // The rate after a breakthrough, cut down to tenths; "--" without a gain.
  static std::string nextRate(const platform::Value& rate, const std::string* gain);

  explicit HeroBreakShowUI(platform::Value hero);
  ~HeroBreakShowUI() override;
  void destroy() override;

  bool built() const { return built_; }
  const std::map<std::string, std::string>& terms() const { return terms_; }
  std::int64_t soulsOwned() const { return owned_; }
  // Current and next rates in the order hp, attk, df, agile.
  std::string currentRate(int i) const { return i >= 0 && i < 4 && now_[i] ? now_[i]->text() : std::string(); }
  std::string afterRate(int i) const { return i >= 0 && i < 4 && next_[i] ? next_[i]->text() : std::string(); }
  std::string needText() const { return need_ ? need_->text() : std::string(); }
  bool addedBody() const { return !added_.empty(); }
  const common::ItemBoxPtr& soulBox() const { return soulBox_; }
  const common::ButtomItemPtr& breakButton() const { return breakBtn_; }
  const common::ButtomItemPtr& closeButton() const { return closeBtn_; }
  const std::shared_ptr<common::BodyArea>& body() const { return body_; }
  const std::shared_ptr<common::HeroProBox>& attributes() const { return pro_; }

 private:
  void onBody(const core::ResContent& content, const platform::Value& args);
  void onBodyFailed(const platform::Value& args);
  void build();
  void onButton(platform::Event& e);
  void tryBreak();
  void onReply(const platform::Args& args);

  platform::Value hero_;
  std::map<std::string, std::string> terms_;
  std::int64_t owned_ = 0;
  std::string added_;
  bool built_ = false, destroyed_ = false, waiting_ = false;
  common::ButtomItemPtr closeBtn_, breakBtn_;
  common::GameTextPtr now_[4], next_[4], need_;
  common::ItemBoxPtr soulBox_;
  std::shared_ptr<common::BodyArea> body_;
  std::shared_ptr<common::HeroProBox> pro_;
  core::MsgFunc onReply_;
};

}  // namespace modules::heroBreakShow
