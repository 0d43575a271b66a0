#pragma once
// The toast service: short floating texts stacked over everything, banners for big moments and
// the level-up burst. `mySp` names the service made last and never dangles: once that service is
// gone it names none, and send() drops the message with a trace.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

// One toast: "pubicMsgBg" and its text in an inner container pivoted at the picture's centre.
// Used by the service only.
class MessageBox : public platform::Sprite {
 public:
  MessageBox();
  // Fades in, holds and fades out rising 50 points: 1.7 s, then calls onEnd.
  void start();

  std::string msg;
  double startTime = 0;
  bool delFlag = false;
  platform::SpritePtr inner;
  platform::ImagePtr bg;
  GameTextPtr text;
  std::function<void(MessageBox&)> onEnd;

 private:
  void finished();
};

using MessageBoxPtr = std::shared_ptr<MessageBox>;

class PublicMsgBox : public platform::Sprite {
 public:
  static constexpr double QUIET_MS = 70;
  static constexpr double SPACING_MS = 250;
  static constexpr double STACK_STEP = 50;

  // Makes the service and points mySp at it.
  static std::shared_ptr<PublicMsgBox> create();
  static inline std::weak_ptr<PublicMsgBox> mySp;
  // addMsg on mySp, or a traced drop when there is none.
  static void send(const std::string& content, int type = 0);

  // Type 0 queues a toast; any other type shows a banner on the global effect layer.
  void addMsg(const std::string& content, int type = 0);
  // The level-up burst on the alert layer with its veil.
  void playUpgrade();

  const std::vector<MessageBoxPtr>& boxes() const { return list_; }
  std::size_t cached() const { return cache_.size(); }

  struct Token {};
  explicit PublicMsgBox(Token);
  ~PublicMsgBox() override;

 private:
  void frameJob();
  void boxEnded(MessageBox& box);

  std::vector<MessageBoxPtr> list_;
  std::vector<MessageBoxPtr> cache_;
  double lastAdd_ = 0;
};

using PublicMsgBoxPtr = std::shared_ptr<PublicMsgBox>;

}  // namespace modules::common
