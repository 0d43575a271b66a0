#pragma once
// The gem chooser over the inlay page: the bag's gems that fit the tapped slot, one per kind and
// no more than the piece can take, sent as one inlay request. It closes through the inlay page
// ("gem_list_close").
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/KitButton.h"
#include "modules/common/TitleBox.h"
#include "platform/display/Image.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::gemList {

class GemListUI : public core::View {
 public:
  static constexpr int ROW_TYPE = 20;
  static constexpr double LIST_Y = 190, LIST_W = 640, LIST_H = 520;
  static inline const std::vector<int> GEM_KINDS = {91, 92, 93, 94, 5, 6, 7, 8, 9, 10};

  explicit GemListUI(platform::Value args = platform::Value());
  void destroy() override;

  platform::Value _itemData;
  std::vector<int> _canChoseGemType;
  std::vector<int> _choseType;
  int _maxChoseNum = 0;
  int _replacePos = 0;
  bool replacing() const { return replacing_; }
  std::vector<common::ItemListBoxPtr> _listArr;
  std::shared_ptr<common::TitleBox> _title;
  platform::ImagePtr _bg, _closeBtn;
  platform::ui::LongListPtr _list;
  common::KitButtonPtr _okBtn;

 private:
  void work(const platform::Value& args);
  void onChoseChange(platform::Event& e);
  void onClose(platform::Event& e);
  void onOk(platform::Event& e);
  void onReply(const platform::Args& a);
  int kindOf(const common::ItemListBox& row) const;

  bool replacing_ = false, destroyed_ = false;
};

}  // namespace modules::gemList
