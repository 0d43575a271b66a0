#pragma once
// The one row widget of the item lists: a numbered display type (1-4, 7-25) decides what the row
// shows and which control it carries. Rows dispatch nothing; screens find the row from the
// touched button (a direct child) and route by its `sname`.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modules/common/ChoseBox.h"
#include "modules/common/ItemBox.h"
#include "modules/common/KitButton.h"
#include "modules/common/PressLock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::common {

class ItemListBox : public PressLockRow {
 public:
  static constexpr double ROW_W = 612, PLACEHOLDER_H = 121;
  static inline const std::set<int> _needClearTypes = {9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 21};

  ItemListBox(platform::Value itemData, platform::Value itemConfig, platform::Value heroData = platform::Value::null(),
              int type = 1, int maxChoseNum = 5);
  ~ItemListBox() override;

  void changeStyle(int type, int ext = 0);
  void resetStyle();
  void showWashRes(const platform::Value& washData);

  // The socket index of a name "gemBox" + digits; nothing for any other name.
  static std::optional<int> socketIndex(const std::string& name);

  bool isBuilt() const { return built_; }
  double rowHeight() const { return rowH_; }

  platform::Value _itemData, _itemConfig, _heroData;
  int _type;
  int _maxChoseNum;
  platform::DisplayObjectPtr _choseBtn;
  std::shared_ptr<ItemBox> _itemBox;
  KitButtonPtr _sliverWash, _goldWash;
  std::shared_ptr<platform::TextField> _needGold;
  std::shared_ptr<platform::TextField> _sellText, _nameText, _hintText;
  std::shared_ptr<ChoseBox> _breakBox;
  std::shared_ptr<platform::Sprite> _washLayer;
  platform::ImagePtr _tapArea;
  // The row refuses touches for good (a piece that cannot be washed).
  bool _untouchable = false;

  // Line positions inside the row.
  static constexpr double NAME_X = 125, TEXT_X = 125, LINE1 = 48, LINE2 = 78, BTN_X = 540;
  // The exchange rows' price and level labels, wide enough for one line at size 20.
  static constexpr double POINT_LABEL_W = 72, LEVEL_LABEL_W = 108;
  // The open strengthening row's button centre: the strengthening lesson leaves only the area
  // over it open to touch.
  static constexpr double STRENGTH_BTN_X = 505, STRENGTH_BTN_Y = 185;

 private:
  void buildAll();
  void buildBase();
  void buildItemBlock(int itemType);
  void buildControl();
  void removeControl();
  void onAddedToStage(platform::Event& e);

  // Row parts.
  platform::DisplayObjectPtr add(const platform::DisplayObjectPtr& obj);
  platform::DisplayObjectPtr addControl(const platform::DisplayObjectPtr& obj);
  KitButtonPtr button(const std::string& caption, const std::string& sname, double x, double y);
  std::shared_ptr<platform::TextField> textAt(double w, const std::string& s, double x, double y,
                                              std::uint32_t color = 0x000000, int size = 20,
                                              platform::text::HAlign a = platform::text::HAlign::Left,
                                              const std::string& font = std::string());
  void stripe(double y, double w = 320, double x = 120);
  double frameHeight() const;

  // Equipment work (strengthen, wash, craft).
  void buildStrength(bool expanded);
  void onBreakChange(platform::Event& e);
  void setBreak(bool on);
  void buildWash(bool expanded);
  void washColumns(const platform::Value& list, bool fourCorners);
  void buildCraft(bool expanded);
  // Gems.
  void buildGemEquip();
  void buildGemMerge(bool expanded);
  void buildGemInlay(int type);
  void buildGemChoice();

  std::vector<platform::DisplayObjectPtr> control_;
  std::vector<platform::DisplayObjectPtr> goldPart_;
  bool built_ = false;
  double rowH_ = PLACEHOLDER_H;
  platform::QuadPtr placeholder_;
  int breakN_ = 0;
};

using ItemListBoxPtr = std::shared_ptr<ItemListBox>;

}  // namespace modules::common
