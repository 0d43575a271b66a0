/*
 * Writes numbered PNG pictures of the stage while the program runs. A module-show message only
 * marks a picture as pending and starts the clock; afterFrame, run after each loop pass, decides
 * when loading has calmed down and then calls write. The first pass that finds the loading bar
 * shown gets its own picture, independent of that wait. A show that arrives during a wait restarts
 * it, so quick successive shows end in one picture.
 */
#include "shell/FrameWriter.h"

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string_view>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "platform/display/DisplayObject.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"

namespace shell {

namespace {
bool barShown() {
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  return bar && bar->isShow();
}
}  // namespace

FrameWriter::FrameWriter(platform::Renderer& r, platform::DisplayObject& root, std::filesystem::path dir, Print print)
    : renderer_(r), root_(root), dir_(std::move(dir)), print_(std::move(print)) {
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &FrameWriter::onModShow));
}

FrameWriter::~FrameWriter() {
  core::MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &FrameWriter::onModShow));
}

void FrameWriter::onModShow(const platform::Args&) {
  pending_ = true;
  shownAt_ = platform::Clock::instance().nowMs();
  quietSince_ = -1;
}

bool FrameWriter::settled() {
  return !core::Global::assetManager().hasWaitRes() && platform::net::HttpRequest::transfersInFlight() == 0 && !barShown();
}

void FrameWriter::afterFrame() {
  if (!spinnerWritten_ && barShown()) {
    spinnerWritten_ = true;
    write("spinner");
  }
  if (!pending_) return;
  const double now = platform::Clock::instance().nowMs();
  if (!settled()) {
    // Work that resumes throws the quiet time away: shown at 0, quiet at 1200, loading again at
    // 1400 and quiet from 2000 gives the picture at 2300 or the first pass after it.
    quietSince_ = -1;
    if (now - shownAt_ < SETTLE_CAP_MS) return;
  } else if (quietSince_ < 0) {
    quietSince_ = now;
  }
  if (now - shownAt_ < SETTLE_CAP_MS && (quietSince_ < 0 || now - quietSince_ < SETTLE_MS)) return;
  pending_ = false;
  auto cur = core::ModuleManager::getCurrentModule();
  write(cur ? cur->Name() : "module");
}

void FrameWriter::write(const std::string& what) {
  // Drawn afresh: the back buffer after a present (or a skipped frame) holds nothing reliable.
  renderer_.renderFrame(root_);
  SDL_Surface* s = renderer_.readPixels();
  if (!s) {
    print_("jianghu: could not read the frame for " + what);
    return;
  }
  // Hashes the whole buffer, row padding included, since pitch counts bytes per row and not
  // pixels.
  const std::uint64_t hash =
      std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(s->pixels), std::size_t(s->pitch) * s->h));
  if (count_ > 0 && hash == lastHash_) {
    SDL_FreeSurface(s);
    return;
  }
  char num[16];
  std::snprintf(num, sizeof num, "%03d-", count_);
  const auto file = dir_ / (num + what + ".png");
  const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) {
    print_("jianghu: could not write " + file.string());
    return;
  }
  // Only a saved picture takes a number and becomes the one compared with next, so numbers run
  // 000, 001 without gaps.
  ++count_;
  lastHash_ = hash;
  last_ = file;
  print_("jianghu: wrote " + file.string());
}

}  // namespace shell
