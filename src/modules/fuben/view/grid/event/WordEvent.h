#pragma once
// The word question of a revealed word cell (601 x 640): a scene from the word-event table (title,
// picture, text) and up to three answers in the order the payload lists them. One answer at a
// time goes out (act 48, 13 s reply time-out); a successful reply shows the result, disables the
// answers and makes the cell done. The atlas "fuben/wordEvent" is loaded on the first opening,
// behind the loading bar, and then kept by the dungeon's store.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/runtime/Timer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridArea;

class WordEvent : public platform::Sprite {
 public:
  static constexpr const char* NAME = "gridEventWord";
  static constexpr int W = 601, H = 640, ANSWERS = 3;
  static constexpr double REPLY_TIMEOUT_MS = 13000;

  WordEvent();
  ~WordEvent() override;

  void setData(const platform::Value& record, GridArea* grid);
  void dispose() override;

  const platform::Value& record() const { return record_; }
  bool pending() const { return pending_; }
  bool built() const { return built_; }
  bool loading() const { return loadingAtlas_; }

  // Parts, null before the screen is built; three answer buttons, those the payload lacks disabled.
  common::ButtomItemPtr closeBtn;
  std::vector<common::ButtomItemPtr> answers;
  std::shared_ptr<platform::TextField> titleText, detailText, resultText;
  // The scene's picture: an image, a head loader or an icon loader; null for none.
  platform::DisplayObjectPtr picture;

 private:
  void build();
  void fill();
  void showPicture(const platform::Value& npc, const platform::Value& item, const platform::Value& icon);
  void onAtlas(double ratio);
  void onTouch(platform::Event& e);
  void answer(int i);
  void onReply(const platform::Args& a);
  void onTimeout();
  void setAnswerEnabled(int i, bool on);

  platform::Value record_;
  GridArea* grid_ = nullptr;
  std::vector<platform::Value> answerIds_;
  std::unique_ptr<platform::assets::AssetManager> loader_;
  platform::Timer timeout_{REPLY_TIMEOUT_MS, 1};
  bool pending_ = false;
  bool built_ = false;
  bool atlasTried_ = false;
  bool loadingAtlas_ = false;
  bool disposed_ = false;
  std::shared_ptr<platform::Sprite> pictureBox_;
};

}  // namespace modules::fuben
