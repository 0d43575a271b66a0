#pragma once
// The inheritance page: a source and a target piece picked through the equipment chooser, the
// server's preview of the target after inheriting (its level, and the gems it will carry as the
// swap flag says), and the inheritance itself, after which the page empties.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/CommonBg.h"
#include "modules/common/ItemBox.h"
#include "modules/common/KitButton.h"
#include "modules/equipExtend/ui/GemArea.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::equipExtend {

class EquipExtendUI : public core::View {
 public:
  static constexpr const char* EQUIP_LIST = "equipList.EquipList";
  static constexpr int SOURCE = 2, TARGET = 3;

  explicit EquipExtendUI(platform::Value args = platform::Value());
  void destroy() override;

  platform::Value _useData, _nextData;  // the chosen pieces, or null
  platform::Value _cannotChoseArr;       // [source bag id or 0, target bag id or 0]
  std::string _enterModName;
  std::shared_ptr<common::CommonBg> _pageBg;
  platform::ImagePtr _useBox, _nextBox, _arrow;
  std::shared_ptr<common::ItemBox> _useItem, _nextItem, _resultItem;
  std::shared_ptr<GemArea> _useGems, _nextGems, _resultGems;
  std::shared_ptr<common::ChoseBox> _swapGem;
  common::KitButtonPtr _extendBtn, _resetBtn;
  const std::shared_ptr<platform::Tween>& arrowTween() const { return arrowTween_; }

  void reset();

 private:
  void onTouch(platform::Event& e);
  void openChooser(int type);
  void onChildClose(const platform::Args& a);
  void drawPiece(int side);
  void drawResult(const platform::Value& level);
  void fillResultGems();
  void onSwap(platform::Event& e);
  void onPreview(const platform::Args& a);
  void onExtended(const platform::Args& a);
  void send(const platform::Value& request);

  std::shared_ptr<platform::Tween> arrowTween_;
  bool destroyed_ = false;
};

}  // namespace modules::equipExtend
