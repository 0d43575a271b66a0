#pragma once
// The chat panel: world, camp and private tabs, the last MAX_LINES lines of each channel, a
// scrolling list of the shown channel. System lines are filed and shown under world. Lines of a
// channel outside 0-3 are dropped. Events on the panel: FD_CHANGE after a tab change,
// USER_CLICK (data {talker, say_user_id}) on a talker's name, CLOSE on the close button.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "modules/chat/ChatMessage.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/NavButtomGroup.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NineSliceImage.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::chat {

struct KeptLine {
  std::string talker, content;
  platform::Value say_user_id;
  int base_type = 0;
  int vip = 0;
};

class ChatArea : public platform::Sprite {
 public:
  static constexpr const char* FD_CHANGE = "fd_change";
  static constexpr const char* USER_CLICK = "user_click";
  static constexpr const char* CLOSE = "CLOSE";
  static constexpr std::size_t MAX_LINES = 21;
  static constexpr double HEIGHT = 523;
  static constexpr double LIST_H = 438, LIST_H_PRIVATE = 418;
  static constexpr double LIST_TOP = 70, PAD = 10, GAP = 10;
  static constexpr double LINE_W = 500;

  ChatArea();
  // The channel names by number: "系统", "世界", "阵营", "私聊"; "" outside 0-3.
  static std::string channelName(int type);
  void addMessage(int type, const std::string& content, const std::string& talker,
                  const platform::Value& sayUserId, bool needSave = true, int vip = 0);
  void outChangeFD(int channel);
  void changeStyle();
  void setStyle(int s);
  void setListHeight(double h);
  void distory();

  int style = 1;
  int fd = 1;
  platform::Value myData;
  std::shared_ptr<platform::NineSliceImage> _bg;
  std::shared_ptr<platform::ui::ScrollContainer> _scroll_area;
  std::shared_ptr<common::NavButtomGroup> tabs;
  common::ButtomItemPtr closeBtn;

  const std::deque<KeptLine>& kept(int channel) const { return chatDataArr.at(static_cast<std::size_t>(channel)); }
  const std::vector<ChatMessagePtr>& shownLines() const { return shown_; }

 private:
  void showLine(const std::string& title, const KeptLine& l, bool dropOldest);
  void relayout();
  void onTab(platform::Event& e);
  void onCloseTouch(platform::Event& e);
  void onNameTouch(platform::Event& e);
  std::array<std::deque<KeptLine>, 4> chatDataArr;
  std::vector<ChatMessagePtr> shown_;
  bool listening_ = true;
};
using ChatAreaPtr = std::shared_ptr<ChatArea>;

}  // namespace modules::chat
