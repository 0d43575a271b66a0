#pragma once
// The wine contest of a revealed wine cell ("gridEventWine", the whole design space on the alert
// layer): three tiers of a stamina cost, the second and third gated by the role's level; after
// the server has settled a contest, a pour on a dark band, then the two cups uncovered in two
// phases, the winner's count the larger. The atlas "fuben/wine.*" is loaded into the dungeon's
// store on the first opening. Made per opening.
#include <array>
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/fuben/view/grid/event/EventAtlas.h"
#include "modules/fuben/view/grid/event/WineTalk.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Timer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridArea;

class Wine : public platform::Sprite {
 public:
  static constexpr const char* NAME = "gridEventWine";
  static constexpr double REPLY_TIMEOUT_MS = 13000, POUR_MS = 1500, POUR_FPS = 13;
  static constexpr double RISE_HOSTESS = 51, RISE_PLAYER = 50, PHASE1_S = 0.3, PHASE2_S = 0.2;
  static constexpr const char* OPENING = "少侠，奴家今天心情不好，能不能陪我喝两杯！";
  static constexpr const char* WON_LINE = "少侠么么哒，伦家喝醉了，你要送我回家...";
  static constexpr const char* LOST_LINE = "小样，还想灌我，姐可是千杯不醉的！";
  enum class State { Loading, Ready, Waiting, Pouring };

  struct Tier {
    common::ButtomItemPtr button;
    common::GameTextPtr label, cost, lock;
    int vit = 0;
    bool open = false;
  };
  // The two cups: the cover and the number in its place.
  struct Cup {
    platform::ImagePtr cover;
    common::GameTextPtr number;
    double x = 0, y = 0, rise = 0;
  };

  Wine();
  ~Wine() override;
  void setData(const platform::Value& cell, GridArea* grid);
  void dispose() override;

  State state() const;
  const platform::Value& cell() const { return cell_; }
  bool built() const { return built_; }
  int contestsLeft() const { return left_; }
  const std::array<Tier, 3>& tiers() const { return tiers_; }
  const Cup& hostessCup() const { return cups_[0]; }
  const Cup& playerCup() const { return cups_[1]; }
  const WineTalkPtr& talk() const { return talk_; }
  const common::GameTextPtr& staminaText() const { return vit_; }
  const common::GameTextPtr& countText() const { return count_; }
  const common::GameTextPtr& log() const { return log_; }
  const std::shared_ptr<platform::Quad>& band() const { return band_; }
  const std::shared_ptr<platform::MovieClip>& pourClip() const { return clip_; }
  const common::ButtomItemPtr& closeBtn() const { return close_; }

 private:
  void build();
  void onAtlasLoaded();
  void onTouch(platform::Event& e);
  void pour(int tier);
  void onClose();
  void onReply(const platform::Args& a);
  void onReplyTimeout();
  void startPour();
  void endPour();
  void reveal();
  void onCoverRisen();
  void stopReveal();
  void cover();
  void say(const std::string& text);
  void showStamina();
  void showCount();

  platform::Value cell_;
  GridArea* grid_ = nullptr;
  int total_ = 0, left_ = 0;
  bool built_ = false, listening_ = false;
  bool pending_ = false, resultShown_ = true;
  platform::Value kept_;
  platform::Timer replyTimer_{REPLY_TIMEOUT_MS, 1};
  platform::Timer pourTimer_{POUR_MS, 1};
  PopupAtlas atlas_{"wine", "p1"};

  std::array<Tier, 3> tiers_;
  std::array<Cup, 2> cups_;
  WineTalkPtr talk_;
  common::GameTextPtr vit_, count_, log_;
  std::shared_ptr<platform::Quad> band_;
  std::shared_ptr<platform::MovieClip> clip_;
  common::ButtomItemPtr close_;
  std::string logText_;
};

using WinePtr = std::shared_ptr<Wine>;

}  // namespace modules::fuben
