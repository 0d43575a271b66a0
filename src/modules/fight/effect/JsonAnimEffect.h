#pragma once
// Plays one skeletal animation document with its atlas: one picture per bone, driven from key frame
// to key frame by one reused tween per bone on the main juggler, once or in a loop. One bone of a
// projectile can be stretched to fly a given length along the player's horizontal axis.
// A play always ends: a document whose bones never reach the end frame ends after its length, and
// one that cannot be read shows nothing and ends on the next frame. The callback never runs from
// inside play().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/fight/effect/JsonAnimDoc.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Tween.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/signal/Callback.h"

namespace modules::fight {

struct JsonAnimRequest {
  std::string res;
  platform::assets::AssetManager* assetManager = nullptr;
  bool isLoop = false;
  platform::Callback<> callback;
};

class JsonAnimEffect : public platform::Sprite {
 public:
  JsonAnimEffect();
  ~JsonAnimEffect() override;

  // Every frame lasts s times its natural length; 0 or less counts as 1. Set before play.
  void setAccelerateTime(double s);
  // Points the last bone flies, without the fraction; 0 or less: no stretched bone. Set before play.
  void setFlyLen(double s);
  // Whether a play that ends clears the player (on by default).
  void setOverIsClear(bool b) { _overIsClear = b; }
  void play(const JsonAnimRequest& request);
  // Ends the player for good: tweens and pending waits stopped, pictures disposed, the player
  // removed from its parent and disposed.
  void clear();
  void dispose() override;

  bool isOver() const { return _overFlag; }
  double frameTime() const { return _fpsTime; }
  int endFrame() const { return _endFrameInddx; }
  int flyLen() const { return _flyLen; }

 private:
  struct Bone;
  using BonePtr = std::shared_ptr<Bone>;

  void readDocument(const platform::Value& doc);
  void startCycle();
  void startBone(const BonePtr& bone);
  void startMovingBone(const BonePtr& bone);
  void showFirstKey(const BonePtr& bone);
  void segmentDone(const BonePtr& bone);
  void tweenTo(const BonePtr& bone, std::size_t j);
  void moveTo(const BonePtr& bone, std::size_t j);
  void lastKeyReached(const BonePtr& bone);
  double segment(Bone& bone, double seconds);
  void after(double seconds, std::function<void()> step);
  void endPlay();
  void fail(const std::string& why);
  void stopAll();

  double _fpsTime = 1.0 / 60;
  double _accTime = 1;
  std::vector<BonePtr> bones_;
  bool _overFlag = true;
  int _endFrameInddx = -1;
  platform::Callback<> _callback;
  bool _isLoop = false;
  std::string _resId;
  platform::assets::AssetManager* _assetManager = nullptr;
  int _flyLen = 0;
  bool _overIsClear = true;

  int dr_ = 0;
  double cycleStart_ = 0;
  int cycle_ = 0;  // waits of an earlier cycle or play do nothing
  bool starting_ = false;
  bool endWhileStarting_ = false;
  std::vector<std::shared_ptr<platform::DelayedCall>> waits_;
};

using JsonAnimEffectPtr = std::shared_ptr<JsonAnimEffect>;

}  // namespace modules::fight
