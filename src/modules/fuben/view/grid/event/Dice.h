#pragma once
// The dice game of a revealed dice cell ("gridEventDice", the whole design space on the alert
// layer): four stakes, big or small, and a die that rolls for 1.5 s after the server has settled
// the bet, stopping on a face that agrees with the choice selected when it stops. The atlas
// "fuben/dice.*" is loaded into the dungeon's store on the first opening. Made per opening.
#include <array>
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/fuben/view/grid/event/DiceBet.h"
#include "modules/fuben/view/grid/event/DiceBigSmall.h"
#include "modules/fuben/view/grid/event/DiceMovie.h"
#include "modules/fuben/view/grid/event/EventAtlas.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Timer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridArea;

class Dice : public platform::Sprite {
 public:
  static constexpr const char* NAME = "gridEventDice";
  static constexpr double REPLY_TIMEOUT_MS = 13000, ROLL_MS = 1500;
  enum class State { Loading, Idle, Waiting, Rolling };

  Dice();
  ~Dice() override;
  void setData(const platform::Value& cell, GridArea* grid);
  void dispose() override;

  State state() const;
  const platform::Value& cell() const { return cell_; }
  int totalBets() const { return total_; }
  int betsLeft() const { return left_; }
  bool built() const { return built_; }
  const std::array<DiceBetPtr, 4>& bets() const { return bets_; }
  const DiceBigSmallPtr& big() const { return big_; }
  const DiceBigSmallPtr& small() const { return small_; }
  const DiceMoviePtr& movie() const { return movie_; }
  const common::ButtomItemPtr& startBtn() const { return start_; }
  const common::ButtomItemPtr& closeBtn() const { return close_; }
  bool startEnabled() const { return startEnabled_; }
  const common::GameTextPtr& countText() const { return count_; }
  const common::GameTextPtr& silverText() const { return silver_; }

 private:
  void build();
  void onAtlasLoaded();
  void onTouch(platform::Event& e);
  void onStart();
  void onClose();
  void onReply(const platform::Args& a);
  void onReplyTimeout();
  void endRoll();
  void setStartEnabled(bool on);
  void showCount();
  void showSilver();

  platform::Value cell_;
  GridArea* grid_ = nullptr;
  int total_ = 0, left_ = 0;
  bool built_ = false, listening_ = false;
  bool waiting_ = false, rolling_ = false, startEnabled_ = true;
  platform::Value kept_;
  platform::Timer replyTimer_{REPLY_TIMEOUT_MS, 1};
  platform::Timer rollTimer_{ROLL_MS, 1};
  PopupAtlas atlas_{"dice", "diceBg7"};

  std::array<DiceBetPtr, 4> bets_;
  DiceBigSmallPtr big_, small_;
  DiceMoviePtr movie_;
  common::ButtomItemPtr start_, close_;
  common::GameTextPtr count_, silver_;
};

using DicePtr = std::shared_ptr<Dice>;

}  // namespace modules::fuben
