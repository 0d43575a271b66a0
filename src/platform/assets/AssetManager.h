#pragma once
// The queued asset manager: files enqueued by path load together; each arrives as a raw asset
// (picture, sound or byte block) that a replaceable processing step turns into stored assets.
// Atlases and bitmap fonts are made from their XML once the whole queue has loaded, then the
// progress callable reports ratio 1, exactly once. Purging the queue cancels it: nothing of it
// is stored and no callable of it runs afterwards.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/assets/FileLoader.h"
#include "platform/audio/Sound.h"
#include "platform/display/EventDispatcher.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Value.h"

namespace platform::assets {

using XmlPtr = std::shared_ptr<pugi::xml_document>;
using AtlasPtr = std::shared_ptr<TextureAtlas>;
using FontPtr = std::shared_ptr<text::BitmapFont>;
using SoundPtr = std::shared_ptr<audio::Sound>;
using BytesPtr = std::shared_ptr<const Bytes>;

// One loaded file before processing.
struct RawAsset {
  enum class Kind { Empty, Picture, Sound, Bytes };
  Kind kind = Kind::Empty;
  std::string path;  // where it came from (for reloads)
  Picture picture;
  SoundPtr sound;
  BytesPtr bytes;  // a picture's file bytes too
  const char* kindName() const;
};

class AssetManager : public EventDispatcher {
 public:
  explicit AssetManager(double scaleFactor = 1, bool useMipmaps = false);
  ~AssetManager() override;

  double scaleFactor() const { return scaleFactor_; }
  bool useMipmaps() const { return useMipmaps_; }

  // ---- Queue ----
  // The name is the file name without its extension (and without a query).
  std::string enqueue(const std::string& path);
  void enqueueWithName(const std::string& path, const std::string& name);
  static std::string nameOf(const std::string& path);
  std::size_t numQueuedAssets() const { return queue_.size(); }
  void loadQueue(std::function<void(double ratio)> onProgress);
  bool isLoading() const { return loading_; }
  // Cancels the queue; stored assets stay.
  void purgeQueue();
  // Cancels the queue and disposes and forgets every stored asset.
  void purge();
  // purge() on every live manager: the stores kept for the whole run, emptied between two
  // independent runs of the client in one process.
  static void purgeAll();

  // ---- Stores ----
  // A stored texture, else a region of a stored atlas; null when none.
  TexturePtr getTexture(const std::string& name) const;
  // Every texture and atlas region whose name starts with the prefix, in name order.
  std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
  std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
  // A texture replaced under the same name stays valid for whoever holds it (it is not disposed).
  void addTexture(const std::string& name, TexturePtr t);
  void removeTexture(const std::string& name, bool dispose = true);

  AtlasPtr getTextureAtlas(const std::string& name) const;
  void addTextureAtlas(const std::string& name, AtlasPtr a);
  void removeTextureAtlas(const std::string& name, bool dispose = true);

  FontPtr getBitmapFont(const std::string& name) const;
  void addBitmapFont(const std::string& name, FontPtr f);
  void removeBitmapFont(const std::string& name);

  XmlPtr getXml(const std::string& name) const;
  void addXml(const std::string& name, XmlPtr x);
  void removeXml(const std::string& name);

  // Undefined when none.
  Value getObject(const std::string& name) const;
  void addObject(const std::string& name, Value v);
  void removeObject(const std::string& name);

  SoundPtr getSound(const std::string& name) const;
  void addSound(const std::string& name, SoundPtr s);
  void removeSound(const std::string& name);

  BytesPtr getByteArray(const std::string& name) const;
  void addByteArray(const std::string& name, BytesPtr b);
  void removeByteArray(const std::string& name);

 protected:
  // Turns one raw asset into stored assets and then calls done (at once or later). The default
  // stores pictures as textures, sounds as sounds, compressed-texture bytes as textures, JSON as
  // objects, atlas and font XML for the queue's end, other XML as XML, the rest as bytes.
  virtual void processRawAsset(const std::string& name, RawAsset asset, std::function<void()> done);
  // Bytes that are not a compressed texture: a JSON object or array, XML (atlases and fonts wait
  // for the end of the queue), or raw bytes.
  void addDataBytes(const std::string& name, const BytesPtr& bytes);
  // An enqueued file that could not be loaded (it is skipped).
  virtual void assetFailed(const std::string& name, const std::string& path, const std::string& why);
  // The queue was purged: the files not yet delivered never will be.
  virtual void queuePurged() {}
  // Atlas or font XML to be made into assets when the queue has loaded.
  void addXmlForQueueEnd(const std::string& name, XmlPtr xml);
  // Bytes beginning with "{" / "[" or "<" after leading blanks and a byte-order mark.
  static char firstSignificant(const Bytes& b);
  static XmlPtr parseXml(const Bytes& b);
  // Atlas textures, stored textures and the XML store in one place, for subclasses.
  std::map<std::string, TexturePtr>& textures() { return textures_; }
  std::map<std::string, AtlasPtr>& atlases() { return atlases_; }
  const std::map<std::string, AtlasPtr>& atlases() const { return atlases_; }

 private:
  struct Queued {
    std::string path, name;
  };
  struct Run;  // one loadQueue
  void arrived(const std::shared_ptr<Run>& run, std::size_t index);
  void finishRun(const std::shared_ptr<Run>& run);
  void makeXmlAssets();

  double scaleFactor_;
  bool useMipmaps_;
  bool loading_ = false;
  std::vector<Queued> queue_;
  std::shared_ptr<Run> run_;
  std::vector<std::pair<std::string, XmlPtr>> queueEndXml_;
  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, AtlasPtr> atlases_;
  std::map<std::string, FontPtr> fonts_;
  std::map<std::string, XmlPtr> xmls_;
  std::map<std::string, Value> objects_;
  std::map<std::string, SoundPtr> sounds_;
  std::map<std::string, BytesPtr> bytes_;
};

}  // namespace platform::assets
