#pragma once
// The visit page: the three calls of a visit as three pictures, the tokens each gives, the
// marks of the calls played, and the button that plays the next call (or leaves when it is over).
#include <array>
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/ResourceManager.h"
#include "core/View.h"
#include "modules/common/GameText.h"
#include "modules/common/KitButton.h"
#include "modules/getToken/VisitRecord.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"

namespace modules::getToken {

class GetTokenUI : public core::View {
 public:
  static constexpr std::array<const char*, 3> PROGERSS_ARR = {"一顾", "二顾", "三顾"};
  static constexpr double COLUMN_X[3] = {140, 320, 500}, COLUMN_Y = 430;
  static constexpr double PIC_W = 93, PIC_H = 408;
  static constexpr double DROP_START_X[3] = {102, 282, 460}, DROP_START_Y = 639;
  static constexpr double DROP_END_X[3] = {9, 142, 273}, DROP_END_Y = 780;
  static constexpr double PHASE_X = 483, PHASE_Y = 720, MUST_X = 157;

  explicit GetTokenUI(const VisitRecord& record);
  ~GetTokenUI() override;
  void destroy() override;

  const common::KitButtonPtr& phaseButton() const { return phaseBtn_; }
  const common::ButtomItemPtr& mustButton() const { return mustBtn_; }
  bool ended() const { return ended_; }
  // The column (1 to 3) under the highlight; 0 while it is not shown.
  int highlightColumn() const;
  // The mark over column n: "res1", "res2" or empty.
  std::string markAt(int n) const;
  const platform::ImagePtr& picture(int n) const { return pictures_[n - 1]; }
  const platform::ImagePtr& drop() const { return drop_; }

 private:
  void onPicture(const core::ResContent& content, const platform::Value& args);
  void onPictureFailed(const platform::Value& args);
  void onReply(const platform::Args& args);
  void onButton(platform::Event& e);
  void putHighlight(int n);
  void putMark(int n, const std::string& texture, bool animate);
  void dropToken(int phase, int token);
  void onDropDone();
  void back();

  VisitRecord record_;
  int playing_ = 1;
  bool ended_ = false;
  std::shared_ptr<platform::Sprite> highlightLayer_, pictureLayer_, markLayer_, dropLayer_;
  platform::ImagePtr highlight_;
  int highlightAt_ = 0;
  std::array<platform::ImagePtr, 3> pictures_, marks_;
  std::array<std::string, 3> markNames_;
  std::array<platform::TexturePtr, 3> textures_;
  platform::ImagePtr drop_;
  common::ButtomItemPtr mustBtn_;
  common::KitButtonPtr phaseBtn_;
  core::MsgFunc onReply_;
};

}  // namespace modules::getToken
