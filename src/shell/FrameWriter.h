#pragma once
// Offscreen runs leave pictures for people: one of the first frame with the loading bar, then one
// each time a module has shown and settled: no loads waiting, no HTTP transfer under way and the
// loading bar hidden, for SETTLE_MS in a row (or SETTLE_CAP_MS after the show, whatever the
// state). A picture equal to the previous one is not written again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace platform {
class Renderer;
class DisplayObject;
}  // namespace platform

namespace shell {

class FrameWriter : public platform::HasLife {
 public:
  static constexpr double SETTLE_MS = 300;
  static constexpr double SETTLE_CAP_MS = 10000;
  using Print = std::function<void(const std::string& line)>;

  // root is what the renderer draws (the GPU stage); each picture is drawn afresh from it.
  FrameWriter(platform::Renderer& renderer, platform::DisplayObject& root, std::filesystem::path dir, Print print);
  ~FrameWriter();

  // Called after each loop pass was drawn.
  void afterFrame();
  // Nothing waits to be written (the spinner's picture is done).
  bool idle() const { return spinnerWritten_ && !pending_; }
  int written() const { return count_; }
  const std::filesystem::path& lastWritten() const { return last_; }

 private:
  void onModShow(const platform::Args&);
  static bool settled();
  void write(const std::string& what);

  platform::Renderer& renderer_;
  platform::DisplayObject& root_;
  std::filesystem::path dir_;
  Print print_;
  bool spinnerWritten_ = false;
  bool pending_ = false;
  double shownAt_ = 0;
  double quietSince_ = -1;
  std::uint64_t lastHash_ = 0;
  int count_ = 0;
  std::filesystem::path last_;
};

}  // namespace shell
