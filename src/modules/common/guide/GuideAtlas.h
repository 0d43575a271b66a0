#pragma once
// The tutorial's pictures in the shared asset manager. The login chain loads the atlas only while
// the opening is not over; a widget built without it asks here, which queues the atlas once for the
// run (never waiting for it) and calls back each asker when it has arrived.
#include <memory>
#include <string>
#include <vector>

#include "platform/signal/Callback.h"
#include "platform/texture/Texture.h"

namespace modules::common::guide {

class GuideAtlas {
 public:
  static constexpr const char* ATF = "./atf_a/common/guide.atf";
  static constexpr const char* XML = "./atf_a/common/guide.xml";
  static constexpr const char* NAME = "guide";

  GuideAtlas() = delete;

  // The picture from the shared manager, or null.
  static platform::TexturePtr texture(const std::string& name);
  static std::vector<platform::TexturePtr> textures(const std::string& prefix);
  static bool ready();
  // Queues the atlas unless it is there, on its way or already queued this run; then calls cb once
  // it is there (not at all when it already is). A dead owner's callback is dropped.
  static void whenReady(const platform::Callback<>& cb);
  // How many times this run queued the atlas itself (tests).
  static int queuedCount();
  // Forgets the run's queue and waiters (tests, and a new start of the client).
  static void reset();
};

}  // namespace modules::common::guide
