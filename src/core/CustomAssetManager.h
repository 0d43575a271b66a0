#pragma once
// The client's asset manager: compressed textures (".atf") uploaded asynchronously with a wait
// list whose emptying is announced on the event bus, its own routing of byte blocks (JSON,
// XML, atlases and fonts, plain bytes), atlas names by prefix and the release of all textures.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetManager.h"

namespace core {

class CustomAssetManager : public platform::assets::AssetManager {
 public:
  static constexpr const char* TEXTURES_RESTORED = "texturesRestored";

  explicit CustomAssetManager(double scaleFactor = 1, bool useMipmaps = false);
  ~CustomAssetManager() override;

  // The bus event sent when the wait list empties ("82000", "82001", "82002").
  std::string waitMsgEvent;

  // Enqueues under `name`, or under the name derived from the path; records the upload mode;
  // with isWaitATF and a name, the upload joins the wait list. Returns the name used.
  std::string enqueueWithNameByATF(const std::string& asset, const std::optional<std::string>& name = std::nullopt,
                                   bool isAsync = true, bool isWaitATF = false);
  bool hasWaitRes() const { return !_waitAtf.empty(); }
  // The awaited names, in the order enqueued.
  std::vector<std::string> waitList() const;
  // Appends the stored atlases' names that begin with prefix to *result (kept as it was
  // otherwise) and returns the list; a new list when result is null.
  std::vector<std::string> getTextureAtlasNames(const std::string& prefix = "",
                                                std::vector<std::string>* result = nullptr) const;
  // Empties the queue and disposes every texture and atlas; other stores stay, and so do the
  // awaited uploads already under way.
  void clearTexture();

  // Heard from the renderer after it restored the GPU's textures (the store edition asks for
  // that): the stored textures and atlases count as lost and restored, and "texturesRestored"
  // follows once all are counted back.
  void restoreAfterContextLoss();

 protected:
  void processRawAsset(const std::string& name, platform::assets::RawAsset asset, std::function<void()> done) override;
  void assetFailed(const std::string& name, const std::string& path, const std::string& why) override;
  void queuePurged() override;

 private:
  // An awaited upload is the file enqueued for it: another file stored under the same name
  // (an atlas's XML beside its texture) neither fulfils nor cancels the wait.
  struct Awaited {
    std::string name, path;
    bool uploading = false;  // delivered; its upload ends the wait whatever the queue does
  };
  // One awaited upload finished (or can never finish): its first entry leaves the list.
  void waitStep(const std::string& name, const std::string& path);
  bool awaited(const std::string& name, const std::string& path) const;

  std::map<std::string, bool> _atfAsync;
  std::vector<Awaited> _waitAtf;
  int lost_ = 0, restored_ = 0;
};

}  // namespace core
