#pragma once
// The role-creation screen: four portraits with a highlight, a name field with a random name, and the
// enter button that asks the server for the role. Swipes over the whole stage (more than SWIPE points)
// move the selection one portrait, without wrapping. The wait for "02002" gives up after
// REPLY_TIMEOUT_MS and makes the screen usable again; a name too long for one frame is not sent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameInput.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Timer.h"
#include "platform/texture/Texture.h"

namespace modules::roleReg {

class RoleRegUI : public core::View {
 public:
  using Textures = std::function<platform::TexturePtr(const std::string&)>;
  static constexpr int ROLES[4] = {1, 2, 3, 4};
  static constexpr double GAP = 12;
  static constexpr double SWIPE = 200;
  static constexpr double REPLY_TIMEOUT_MS = 15000;
  static constexpr double ROW_Y = 150;
  static constexpr const char* NAME_TAKEN = "角色名被占用";
  static constexpr const char* BAD_WORDS = "名字中有非法字符";

  RoleRegUI(std::string passport, Textures textures);
  ~RoleRegUI() override;
  void destroy() override;

  static std::string randomName();
  // The toast of a refusal code, "" for none.
  static std::string toastFor(const std::string& err);

  int selected() const { return selected_; }
  int selectedRole() const { return ROLES[selected_]; }
  void select(int index);
  std::string name() const;
  bool waiting() const { return waiting_; }
  const std::vector<platform::ImagePtr>& portraits() const { return portraits_; }
  const std::vector<platform::QuadPtr>& veils() const { return veils_; }
  const std::shared_ptr<platform::NineSliceImage>& light() const { return light_; }
  const platform::ImagePtr& blood() const { return blood_; }
  const std::shared_ptr<common::GameInput>& input() const { return input_; }
  const std::shared_ptr<common::ButtomItem>& okBtn() const { return okBtn_; }
  const std::shared_ptr<common::ButtomItem>& randBtn() const { return randBtn_; }
  const std::shared_ptr<common::PublicMsgBox>& msgBox() const { return msgBox_; }

  void enter();

 private:
  void build();
  void layoutSelection();
  void onAdded(platform::Event&);
  void onRemoved(platform::Event&);
  void detachStage();
  void onStageTouch(platform::Event& e);
  void onOk(platform::Event& e);
  void onRand(platform::Event& e);
  void regBack(const platform::Args& a);
  void onTimeout();
  void endWait();
  platform::TexturePtr tex(const std::string& n) const { return textures_ ? textures_(n) : nullptr; }

  std::string passport_;
  Textures textures_;
  int selected_ = 0;
  bool waiting_ = false;
  double downX_ = 0;
  bool down_ = false;
  platform::Stage* stage_ = nullptr;
  std::vector<platform::ImagePtr> portraits_;
  std::vector<platform::QuadPtr> veils_;
  std::shared_ptr<platform::NineSliceImage> light_;
  platform::ImagePtr blood_;
  std::shared_ptr<common::GameInput> input_;
  std::shared_ptr<common::ButtomItem> okBtn_, randBtn_;
  std::shared_ptr<common::PublicMsgBox> msgBox_;
  platform::Timer timer_{REPLY_TIMEOUT_MS, 1};
};

}  // namespace modules::roleReg
