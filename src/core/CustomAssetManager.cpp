/*
 * Loads assets through the base manager's queue while keeping a list of compressed textures that a
 * screen waits for. Enqueueing adds an entry; processRawAsset marks it as uploading, and the
 * upload's callback removes it. A failed load, a purge or a file of the wrong kind removes it as
 * well, so the list can't stay blocked by something that will never arrive. When the last entry
 * goes, waitMsgEvent is sent on the bus, unless it is empty.
 */
#include "core/CustomAssetManager.h"

#include <algorithm>

#include "core/MessageManager.h"
#include "platform/assets/AtfUpload.h"
#include "platform/render/Renderer.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace core {

using platform::assets::RawAsset;

namespace {
constexpr const char* kTrace = "assets";
}

CustomAssetManager::CustomAssetManager(double scaleFactor, bool useMipmaps) : AssetManager(scaleFactor, useMipmaps) {
  platform::Renderer::addRestoreListener(platform::Callback<>(this, &CustomAssetManager::restoreAfterContextLoss));
}

// Names the same object and method as the constructor did, so that the renderer no longer calls a
// manager that is gone.
CustomAssetManager::~CustomAssetManager() {
  platform::Renderer::removeRestoreListener(platform::Callback<>(this, &CustomAssetManager::restoreAfterContextLoss));
}

std::string CustomAssetManager::enqueueWithNameByATF(const std::string& asset, const std::optional<std::string>& name,
                                                     bool isAsync, bool isWaitATF) {
  const std::string used = name ? *name : nameOf(asset);
  enqueueWithName(asset, used);
  // The mode is stored by name alone, so enqueueing another file under the same name replaces it
  // for both.
  _atfAsync[used] = isAsync;
  // Enqueueing the same file twice makes two entries, and each has to be ended separately.
  if (isWaitATF && !used.empty()) _waitAtf.push_back({used, asset});
  return used;
}

std::vector<std::string> CustomAssetManager::waitList() const {
  std::vector<std::string> names;
  for (const Awaited& w : _waitAtf) names.push_back(w.name);
  return names;
}

bool CustomAssetManager::awaited(const std::string& name, const std::string& path) const {
  return std::any_of(_waitAtf.begin(), _waitAtf.end(),
                     [&](const Awaited& w) { return w.name == name && w.path == path; });
}

// A pair that isn't listed returns early and sends nothing, so a late call can't announce an empty
// list again. The entry is erased before the dispatch, so listeners already find the list empty.
void CustomAssetManager::waitStep(const std::string& name, const std::string& path) {
  auto it = std::find_if(_waitAtf.begin(), _waitAtf.end(),
                         [&](const Awaited& w) { return w.name == name && w.path == path; });
  if (it == _waitAtf.end()) return;
  _waitAtf.erase(it);
  if (_waitAtf.empty() && !waitMsgEvent.empty()) MessageManager::dispatch(waitMsgEvent);
}

void CustomAssetManager::assetFailed(const std::string& name, const std::string& path, const std::string& why) {
  if (!awaited(name, path)) return;
  // Waiting for it would hold its screen back for good.
  JH_TRACE(kTrace, "awaited texture ", name, " failed to load (", why, "); no longer awaited");
  waitStep(name, path);
}

void CustomAssetManager::queuePurged() {
  // An awaited file that will never arrive would hold its screen back for good.
  const auto before = _waitAtf.size();
  // Entries already uploading stay, because their callback will still end them.
  std::erase_if(_waitAtf, [](const Awaited& w) { return !w.uploading; });
  // With nothing dropped there is no signal; otherwise purging with an empty list would announce
  // it again.
  if (_waitAtf.size() == before) return;
  JH_TRACE(kTrace, "queue purged: ", before - _waitAtf.size(), " awaited textures no longer awaited");
  if (_waitAtf.empty() && !waitMsgEvent.empty()) MessageManager::dispatch(waitMsgEvent);
}

void CustomAssetManager::processRawAsset(const std::string& name, RawAsset asset, std::function<void()> done) {
  if (!isLoading()) return;  // the queue was purged meanwhile
  // Stays true for sounds, pictures, empty files and plain bytes, so that an awaited file of such
  // a kind is released after the switch.
  bool notTexture = true;
  switch (asset.kind) {
    case RawAsset::Kind::Sound:
      addSound(name, asset.sound);
      break;
    case RawAsset::Kind::Picture: {
      // The texture keeps the file's bytes, from which it decodes and uploads itself again after a
      // lost context.
      if (asset.picture)
        if (auto t = platform::Texture::fromDecoded(platform::assets::handOver(std::move(asset.picture)),
                                                    asset.bytes))
          addTexture(name, t);
      break;
    }
    case RawAsset::Kind::Bytes: {
      const platform::Bytes& b = *asset.bytes;
      if (platform::assets::isAtfData(b)) {
        notTexture = false;
        auto mode = _atfAsync.find(name);
        // A file enqueued without a recorded mode uploads asynchronously.
        const bool async = mode == _atfAsync.end() || mode->second;
        const std::string path = asset.path;
        const bool wait = awaited(name, path);
        // The upload may finish after this manager is destroyed. The callback therefore tests this
        // token before it touches any member.
        std::weak_ptr<const void> life = lifeToken().watch();
        std::function<void(const platform::TexturePtr&)> uploaded;
        if (wait) {
          // Marks just the first entry not yet uploading, so two entries for one file are each
          // claimed by their own delivery.
          for (Awaited& w : _waitAtf)
            if (w.name == name && w.path == path && !w.uploading) {
              w.uploading = true;
              break;
            }
          uploaded = [this, life, name, path](const platform::TexturePtr& t) {
            if (life.expired()) return;
            if (!t) JH_TRACE(kTrace, "awaited texture ", name, " did not upload; no longer awaited");
            // Reached for a null texture too: a failed upload ends the wait like a successful one.
            waitStep(name, path);
          };
        }
        // The texture is stored as soon as the call returns it; for an awaited one the callback,
        // not this line, ends the wait.
        if (auto t = platform::assets::uploadAtf(b, async, std::move(uploaded))) addTexture(name, t);
      } else {
        addDataBytes(name, asset.bytes);
      }
      break;
    }
    case RawAsset::Kind::Empty:
      break;
  }
  if (notTexture && awaited(name, asset.path)) {
    JH_TRACE(kTrace, "awaited ", name, " is not compressed-texture data; no longer awaited");
    waitStep(name, asset.path);
  }
  // Runs for every kind of asset, even when nothing was stored; only the early return for a purged
  // queue skips it.
  done();
}

std::vector<std::string> CustomAssetManager::getTextureAtlasNames(const std::string& prefix,
                                                                  std::vector<std::string>* result) const {
  std::vector<std::string> fresh;
  std::vector<std::string>& out = result ? *result : fresh;
  for (auto& [n, a] : atlases())
    if (n.rfind(prefix, 0) == 0) out.push_back(n);
  return out;
}

// The queue is purged first, so that no waiting file is left to refill the stores. Each item is
// disposed before the maps are cleared, since dropping the map's pointer alone would not release a
// texture that someone else still holds.
void CustomAssetManager::clearTexture() {
  purgeQueue();
  for (auto& [n, t] : textures())
    if (t) t->dispose();
  for (auto& [n, a] : atlases())
    if (a) a->dispose();
  textures().clear();
  atlases().clear();
}

void CustomAssetManager::restoreAfterContextLoss() {
  const int count = static_cast<int>(textures().size() + atlases().size());
  lost_ += count;
  // Both totals grow by the same count: 3 textures and 1 atlas add 4 to each. With nothing stored,
  // no event is sent.
  restored_ += count;  // the renderer has uploaded each one again from its kept pixels
  if (count > 0 && restored_ == lost_) dispatchEventWith(TEXTURES_RESTORED);
}

}  // namespace core
