/*
 * Loads queued files and sorts the results into stores by name: textures, atlases, fonts, XML,
 * objects, sounds and raw bytes. loadQueue() moves the queue into a Run and starts one loader per
 * file; each answer goes through arrived() and processRawAsset() to a store, or is counted as
 * failed. Atlas and font descriptions are set aside until the last file is in, because they need
 * their textures. Then finishRun() builds them and reports 1.0. Cancelling marks the Run, and late
 * answers check that mark before they touch the manager.
 */
#include "platform/assets/AssetManager.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/assets/AtfUpload.h"
#include "platform/fs/AppDir.h"
#include "platform/text/Fonts.h"
#include "platform/text/Pixels.h"
#include "platform/texture/TextureSource.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace platform::assets {

namespace {
constexpr const char* kTrace = "assets";

std::string lower(std::string s) {
  // tolower() is undefined for negative values, which a plain char may hold, hence the cast.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string extensionOf(const std::string& path) {
  const std::string p(fs::stripQuery(path));
  const auto slash = p.find_last_of('/');
  const auto dot = p.find_last_of('.');
  // A dot before the last slash belongs to a folder: "gfx.v2/hero" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return lower(p.substr(dot + 1));
}
bool isPictureExt(const std::string& e) { return e == "png" || e == "jpg" || e == "jpeg" || e == "gif" || e == "bmp"; }
bool isSoundExt(const std::string& e) { return e == "mp3" || e == "ogg" || e == "wav"; }

// The file's bytes stay with the texture, so its decoded pixels can go once uploaded.
TexturePtr textureOf(Picture p, const BytesPtr& file) {
  // No picture gives no texture; processRawAsset() then stores nothing, but the file still counts
  // as processed.
  if (!p) return nullptr;
  return Texture::fromDecoded(handOver(std::move(p)), file);
}
// Every live manager, for purgeAll(); never destroyed, so it outlives the static ones.
std::vector<AssetManager*>& liveManagers() {
  static auto* v = new std::vector<AssetManager*>();
  return *v;
}

}  // namespace

const char* RawAsset::kindName() const {
  switch (kind) {
    case Kind::Empty:
      return "empty";
    case Kind::Picture:
      return "picture";
    case Kind::Sound:
      return "sound";
    case Kind::Bytes:
      return "bytes";
  }
  return "?";
}

// State of one loadQueue() call. Items and loaders share their index, and processed counts failed
// files as well as loaded ones. The manager owns it through run_, while the listeners hold it
// weakly, so an answer to a dropped run finds nothing to do.
struct AssetManager::Run {
  std::vector<Queued> items;
  std::vector<std::unique_ptr<FileLoader>> loaders;
  std::function<void(double)> onProgress;
  std::size_t processed = 0;
  bool cancelled = false;
};

AssetManager::AssetManager(double scaleFactor, bool useMipmaps) : scaleFactor_(scaleFactor), useMipmaps_(useMipmaps) {
  liveManagers().push_back(this);
}

AssetManager::~AssetManager() {
  // Off the list first, so a purgeAll() set off by the cleanup no longer reaches this object.
  std::erase(liveManagers(), this);
  purgeQueue();
}

void AssetManager::purgeAll() {
  // A copy: a purge may let go of an object that owns a manager.
  const auto all = liveManagers();
  // An earlier purge may have destroyed a manager that is still in the copy, so each pointer is
  // looked up in the live list before it is used.
  for (auto* m : all)
    if (std::find(liveManagers().begin(), liveManagers().end(), m) != liveManagers().end()) m->purge();
}

// The last path part up to its last dot: "img/hero.idle.png" gives "hero.idle". Files that differ
// only in folder or extension therefore share a name. They can coexist in different stores, but
// within one store the later replaces the earlier.
std::string AssetManager::nameOf(const std::string& path) {
  std::string p(fs::stripQuery(path));
  const auto slash = p.find_last_of("/\\");
  if (slash != std::string::npos) p = p.substr(slash + 1);
  const auto dot = p.find_last_of('.');
  return dot == std::string::npos ? p : p.substr(0, dot);
}

std::string AssetManager::enqueue(const std::string& path) {
  std::string name = nameOf(path);
  enqueueWithName(path, name);
  return name;
}

void AssetManager::enqueueWithName(const std::string& path, const std::string& name) {
  // Only noted here; nothing is read before loadQueue().
  queue_.push_back({path, name});
}

void AssetManager::loadQueue(std::function<void(double ratio)> onProgress) {
  if (loading_) {
    JH_TRACE(kTrace, "loadQueue while loading ignored");
    return;
  }
  if (queue_.empty()) {
    if (onProgress) onProgress(1.0);
    return;
  }
  auto run = std::make_shared<Run>();
  // Leaves queue_ empty, so files enqueued during the run wait for the next loadQueue().
  run->items.swap(queue_);
  run->onProgress = std::move(onProgress);
  run_ = run;
  loading_ = true;
  for (std::size_t i = 0; i < run->items.size(); ++i) {
    const std::string ext = extensionOf(run->items[i].path);
    // Only pictures are decoded by the loader. Sounds, ATF data and text arrive as bytes and are
    // told apart later.
    auto kind = isPictureExt(ext) ? FileLoader::Kind::Picture : FileLoader::Kind::Bytes;
    run->loaders.push_back(std::make_unique<FileLoader>(kind));
  }
  // Started after all loaders exist: a fetcher may answer inside fetch().
  for (std::size_t i = 0; i < run->items.size(); ++i) {
    // Weak, because the run owns the loaders and a loader may keep its listener; a strong pointer
    // would close a cycle and the run would never be freed.
    std::weak_ptr<Run> weak = run;
    FileLoader::Listener l;
    l.complete = [this, weak, i] {
      if (auto r = weak.lock(); r && !r->cancelled) arrived(r, i);
    };
    l.error = [this, weak, i](const std::string& why) {
      auto r = weak.lock();
      if (!r || r->cancelled) return;
      JH_TRACE(kTrace, "cannot load ", r->items[i].path, ": ", why);
      assetFailed(r->items[i].name, r->items[i].path, why);
      // assetFailed() may have purged the queue; the run must not report after that.
      if (r->cancelled) return;
      // A failure counts too, otherwise a single missing file would keep the run from ending.
      ++r->processed;
      if (r->onProgress && r->processed < r->items.size())
        r->onProgress(0.95 * static_cast<double>(r->processed) / static_cast<double>(r->items.size()));
      if (r->processed == r->items.size()) finishRun(r);
    };
    run->loaders[i]->load(run->items[i].path, std::move(l));
    // A callback made inside load() may have purged or even destroyed the manager. Only the local
    // run is looked at here, and the remaining files are not started.
    if (run->cancelled) return;
  }
}

void AssetManager::arrived(const std::shared_ptr<Run>& run, std::size_t index) {
  FileLoader& f = *run->loaders[index];
  const Queued& item = run->items[index];
  RawAsset a;
  a.path = item.path;
  if (f.kind() == FileLoader::Kind::Picture) {
    a.kind = RawAsset::Kind::Picture;
    a.picture = f.picture();
    a.bytes = f.bytes();
    f.releasePicture();
  } else if (!f.bytes() || f.bytes()->empty()) {
    // A missing or empty buffer is sorted out here, so an asset of kind Bytes has data that
    // processRawAsset() can dereference.
    a.kind = RawAsset::Kind::Empty;
  } else if (isSoundExt(extensionOf(item.path))) {
    a.kind = RawAsset::Kind::Sound;
    a.sound = audio::Sound::fromBytes(item.name, f.bytes());
  } else {
    a.kind = RawAsset::Kind::Bytes;
    a.bytes = f.bytes();
  }
  f.unload();
  std::weak_ptr<Run> weak = run;
  // Must be called exactly once per asset, as the run ends when processed equals the number of
  // items. It may be called later than processRawAsset() returns: it checks the run first and does
  // nothing once that is gone or cancelled.
  auto done = [this, weak] {
    auto r = weak.lock();
    if (!r || r->cancelled) return;
    ++r->processed;
    if (r->onProgress && r->processed < r->items.size())
      r->onProgress(0.95 * static_cast<double>(r->processed) / static_cast<double>(r->items.size()));
    if (r->processed == r->items.size()) finishRun(r);
  };
  processRawAsset(item.name, std::move(a), done);
}

void AssetManager::finishRun(const std::shared_ptr<Run>& run) {
  // Runs after every file is in, since an atlas description may arrive before its image.
  makeXmlAssets();
  // The manager is idle again before the last report, so that callback may call loadQueue() at
  // once.
  loading_ = false;
  run_.reset();
  // Moved to a local and called as the very last step, so the callback may also destroy the
  // manager.
  auto onProgress = std::move(run->onProgress);
  run->onProgress = {};
  run->cancelled = true;  // nothing of this run reports again
  if (onProgress) onProgress(1.0);
}

void AssetManager::purgeQueue() {
  // Taken before anything is cleared, so queuePurged() is called only when there was something to
  // drop.
  const bool pending = !queue_.empty() || run_;
  queue_.clear();
  queueEndXml_.clear();
  if (run_) {
    // Marked before the loaders are closed, so an answer given during close() is already ignored.
    run_->cancelled = true;
    for (auto& l : run_->loaders) l->close();
    run_->onProgress = {};
    run_.reset();
  }
  loading_ = false;
  if (pending) queuePurged();
}

void AssetManager::purge() {
  // First, so that no file still under way can refill the stores being emptied.
  purgeQueue();
  // Textures and atlases are disposed explicitly, because other holders may keep the objects
  // themselves alive. The other stores just let go of their entries.
  for (auto& [n, t] : textures_)
    if (t) t->dispose();
  for (auto& [n, a] : atlases_)
    if (a) a->dispose();
  textures_.clear();
  atlases_.clear();
  fonts_.clear();
  xmls_.clear();
  objects_.clear();
  sounds_.clear();
  bytes_.clear();
}

char AssetManager::firstSignificant(const Bytes& b) {
  std::size_t i = 0;
  // Steps over a UTF-8 byte order mark, then white space: EF BB BF, a newline and '{' give '{'.
  // Input with nothing else yields a zero character, which addDataBytes() treats as plain bytes.
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) i = 3;
  while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n')) ++i;
  return i < b.size() ? static_cast<char>(b[i]) : '\0';
}

XmlPtr AssetManager::parseXml(const Bytes& b) {
  auto doc = std::make_shared<pugi::xml_document>();
  // load_buffer() works on its own copy, so the document does not depend on the file's bytes
  // afterwards.
  auto r = doc->load_buffer(b.data(), b.size());
  if (!r) {
    JH_TRACE(kTrace, "XML that does not parse skipped: ", r.description());
    return nullptr;
  }
  return doc;
}

// Goes by content, not by extension. The first significant character picks the parser, and data
// that then fails to parse is traced and dropped, not kept as bytes. Binary data that happens to
// begin with '{', '[' or '<' is therefore treated as text.
void AssetManager::addDataBytes(const std::string& name, const BytesPtr& bytes) {
  const Bytes& b = *bytes;
  const char c = firstSignificant(b);
  if (c == '{' || c == '[') {
    auto r = json::parse(bytesToText(b));
    if (r.ok)
      addObject(name, r.value);
    else
      JH_TRACE(kTrace, "JSON that does not parse skipped: ", name, ": ", r.error);
  } else if (c == '<') {
    if (auto x = parseXml(b)) {
      // The root element decides: atlases and bitmap fonts wait for the end of the queue, other
      // documents are stored right away.
      const std::string root = x->document_element().name();
      if (root == "TextureAtlas" || root == "font")
        addXmlForQueueEnd(name, x);
      else
        addXml(name, x);
    }
  } else {
    addByteArray(name, bytes);
  }
}

void AssetManager::processRawAsset(const std::string& name, RawAsset asset, std::function<void()> done) {
  switch (asset.kind) {
    case RawAsset::Kind::Picture:
      if (auto t = textureOf(std::move(asset.picture), asset.bytes)) addTexture(name, t);
      break;
    case RawAsset::Kind::Sound:
      addSound(name, asset.sound);
      break;
    case RawAsset::Kind::Bytes: {
      // Asked before the text check, so that ATF data goes to the texture upload and is never
      // searched for JSON or XML.
      if (isAtfData(*asset.bytes)) {
        if (auto t = uploadAtf(*asset.bytes, false)) addTexture(name, t);
      } else {
        addDataBytes(name, asset.bytes);
      }
      break;
    }
    case RawAsset::Kind::Empty:
      break;
  }
  // Reached by all kinds, even when nothing was stored; the run counts on it to finish.
  done();
}

// Does nothing itself: the caller has already traced the failure and counts the file once this
// returns.
void AssetManager::assetFailed(const std::string&, const std::string&, const std::string&) {}

void AssetManager::addXmlForQueueEnd(const std::string& name, XmlPtr xml) { queueEndXml_.emplace_back(name, xml); }

void AssetManager::makeXmlAssets() {
  // Worked on as a local list, so a document set aside while this loop runs does not disturb it.
  auto list = std::move(queueEndXml_);
  queueEndXml_.clear();
  for (auto& [name, doc] : list) {
    pugi::xml_node root = doc->document_element();
    if (std::string(root.name()) == "TextureAtlas") {
      // The texture named after the image file, else the one of the atlas's own name.
      std::string texName = nameOf(root.attribute("imagePath").as_string());
      // An imagePath of "sheet.png" looks for "sheet"; if that is absent, an atlas stored as
      // "hero" tries "hero".
      if (texName.empty() || !getTexture(texName)) texName = name;
      TexturePtr t = getTexture(texName);
      if (!t) {
        JH_TRACE(kTrace, "atlas ", name, " without its texture ", texName);
        continue;
      }
      std::ostringstream text;
      doc->save(text);
      addTextureAtlas(name, std::make_shared<TextureAtlas>(t, text.str()));
      // The name is freed but the texture is not disposed, as the atlas made from it still needs
      // it.
      removeTexture(texName, false);
    } else {
      // A bitmap font: its pages are textures of this manager, named after their files.
      std::vector<text::Pixels> pages;
      std::vector<std::string> pageNames;
      for (pugi::xml_node p : root.child("pages").children("page")) {
        const std::string texName = nameOf(p.attribute("file").as_string());
        TexturePtr t = getTexture(texName);
        SDL_Surface* s = t && t->source() ? t->source()->surface() : nullptr;
        // Stops at the first page without pixels instead of skipping it, so that the pages
        // collected keep the positions they have in the description.
        if (!s) break;
        pages.push_back(text::Pixels::fromSurface(s));
        pageNames.push_back(texName);
      }
      std::ostringstream text;
      doc->save(text);
      auto font = pageNames.empty() ? nullptr : text::BitmapFont::parse(text.str(), std::move(pages));
      if (!font) {
        JH_TRACE(kTrace, "bitmap font ", name, " could not be made");
        continue;
      }
      // The face name from the description wins over the file's name, so getBitmapFont() has to be
      // asked for that one.
      addBitmapFont(font->faceName().empty() ? name : font->faceName(), font);
      // Page textures leave the store only after the font was made; on failure they stay available
      // under their names.
      for (auto& n : pageNames) removeTexture(n, false);
    }
  }
}

// ---------------------------------------------------------------- stores

TexturePtr AssetManager::getTexture(const std::string& name) const {
  // A texture of its own hides an atlas region with the same name; among atlases the first in map
  // order that has it wins.
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  for (auto& [n, a] : atlases_)
    if (auto t = a->getTexture(name)) return t;
  return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
  // Sorts the names and merges those found in several places. The order is by character, so
  // "walk_10" comes before "walk_2"; numbered frames need leading zeros to play in sequence.
  std::set<std::string> names;
  for (auto& [n, t] : textures_)
    if (n.rfind(prefix, 0) == 0) names.insert(n);
  for (auto& [n, a] : atlases_)
    for (auto& r : a->getNames(prefix)) names.insert(r);
  return {names.begin(), names.end()};
}

// Same order as the names, so a common prefix yields the frames of an animation.
std::vector<TexturePtr> AssetManager::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  for (auto& n : getTextureNames(prefix)) out.push_back(getTexture(n));
  return out;
}

// A texture replaced under its name is only forgotten, not disposed: a display object that took
// it keeps drawing it, and its pixels go with its last holder.
void AssetManager::addTexture(const std::string& name, TexturePtr t) {
  auto it = textures_.find(name);
  if (it != textures_.end() && it->second && it->second != t) JH_TRACE(kTrace, "texture ", name, " replaced");
  textures_[name] = std::move(t);
}

// With dispose set, dispose() is called on the shared object itself, which other holders notice.
// Pass false when something else still uses the texture.
void AssetManager::removeTexture(const std::string& name, bool dispose) {
  auto it = textures_.find(name);
  if (it == textures_.end()) return;
  if (dispose && it->second) it->second->dispose();
  textures_.erase(it);
}

AtlasPtr AssetManager::getTextureAtlas(const std::string& name) const {
  // find() instead of [], since a lookup must not leave an empty entry behind; the other getters
  // do the same.
  auto it = atlases_.find(name);
  return it == atlases_.end() ? nullptr : it->second;
}

void AssetManager::addTextureAtlas(const std::string& name, AtlasPtr a) { atlases_[name] = std::move(a); }

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
  auto it = atlases_.find(name);
  if (it == atlases_.end()) return;
  if (dispose && it->second) it->second->dispose();
  atlases_.erase(it);
}

FontPtr AssetManager::getBitmapFont(const std::string& name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second;
}

void AssetManager::addBitmapFont(const std::string& name, FontPtr f) {
  // Registered first, because the next line moves the pointer away.
  text::Fonts::instance().registerBitmapFont(name, f);
  fonts_[name] = std::move(f);
}

void AssetManager::removeBitmapFont(const std::string& name) { fonts_.erase(name); }

XmlPtr AssetManager::getXml(const std::string& name) const {
  auto it = xmls_.find(name);
  return it == xmls_.end() ? nullptr : it->second;
}
void AssetManager::addXml(const std::string& name, XmlPtr x) { xmls_[name] = std::move(x); }
void AssetManager::removeXml(const std::string& name) { xmls_.erase(name); }

// An unknown name gives a default Value, not an error.
Value AssetManager::getObject(const std::string& name) const {
  auto it = objects_.find(name);
  return it == objects_.end() ? Value() : it->second;
}
void AssetManager::addObject(const std::string& name, Value v) { objects_[name] = std::move(v); }
void AssetManager::removeObject(const std::string& name) { objects_.erase(name); }

SoundPtr AssetManager::getSound(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second;
}
void AssetManager::addSound(const std::string& name, SoundPtr s) { sounds_[name] = std::move(s); }
void AssetManager::removeSound(const std::string& name) { sounds_.erase(name); }

// Serves the files that were neither pictures, sounds nor ATF data and did not begin like JSON or
// XML.
BytesPtr AssetManager::getByteArray(const std::string& name) const {
  auto it = bytes_.find(name);
  return it == bytes_.end() ? nullptr : it->second;
}
void AssetManager::addByteArray(const std::string& name, BytesPtr b) { bytes_[name] = std::move(b); }
void AssetManager::removeByteArray(const std::string& name) { bytes_.erase(name); }

}  // namespace platform::assets
