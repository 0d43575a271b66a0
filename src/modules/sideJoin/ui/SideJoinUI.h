#pragma once
// The camp choice: camp 2's picture upper left, camp 1's lower right, a join button by each, the
// two power shares, and a confirmation before the join is sent. The highlight is only a cue:
// the camp sent is the one whose control opened the dialog.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/GameText.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PublicAlert.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::sideJoin {

class SideJoinUI : public core::View {
 public:
  static constexpr double PAGE_Y = 100;
  // The join areas the tours point at: camp 1 top right, camp 2 bottom left.
  static constexpr double JOIN_W = 50, JOIN_H = 200;
  static constexpr double JOIN1_X = 519, JOIN1_Y = 168, JOIN2_X = 66, JOIN2_Y = 465;
  // Centres of the power labels, each 50 wide.
  static constexpr double LABEL_W = 50, LABEL1_X = 573, LABEL1_Y = 350, LABEL2_X = 118, LABEL2_Y = 660;

  SideJoinUI();
  void destroy() override;

  // Highlights camp 1 for a draw above 0.5, else camp 2.
  void randChose();
  // Moves the highlight under the camp's picture.
  void highlight(int camp);

  int _choseId = 0;
  common::GameTextPtr power1, power2;
  platform::ImagePtr camp1Pic, camp2Pic, midPic, join1Btn, join2Btn, choseLight;
  platform::QuadPtr join1Area, join2Area;
  common::PublicAlertPtr dialog;
  common::LockLayerPtr cover;

 private:
  void sideDataBack(const platform::Args& a);
  void onJoinBack(const platform::Args& a);
  void onTouch(platform::Event& e);
  void openDialog(int camp);
  void closeDialog();
  void onOk(platform::Event& e);
  void onCancel(platform::Event& e);

  int dialogCamp_ = 0;
  bool destroyed_ = false;
};

}  // namespace modules::sideJoin
