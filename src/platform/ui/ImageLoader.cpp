/*
 * Turns a path or a ready texture into the picture held by one child image. Both setSource forms
 * first run the virtual cleanup, then end in show or fail, except that a null texture or empty
 * path just leaves the loader blank. Reading and default decoding run inside setSource, so
 * listeners must be added before the call to hear its event.
 */
#include "platform/ui/ImageLoader.h"

#include <filesystem>

#include "platform/fs/AppDir.h"
#include "platform/fs/WholeFile.h"
#include "platform/util/Trace.h"

namespace platform::ui {

namespace {
// Shipped pictures are named relative to the app directory and stay inside it; an absolute
// path is a file the caller already resolved.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  // The query is stripped only for this test; both readers get the path as given.
  if (!std::filesystem::path(std::string(fs::stripQuery(path))).is_absolute()) return fs::AppDir::read(path);
  return fs::readWholeFile(path);
}
ImageLoader::FileReader& reader() {
  static ImageLoader::FileReader r = readFile;
  return r;
}
}  // namespace

// One reader serves all loaders; an empty function brings the default back.
void ImageLoader::setFileReader(FileReader r) { reader() = r ? std::move(r) : FileReader(readFile); }

ImageLoader::ImageLoader() {
  image_ = std::make_shared<Image>(nullptr);
  image_->setVisible(false);
  addChild(image_);
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::setSource(TexturePtr texture) {
  cleanup();
  path_.clear();
  if (texture) show(std::move(texture), false);
}

void ImageLoader::setSource(const std::string& path) {
  cleanup();
  path_ = path;
  if (path.empty()) return;
  std::optional<std::vector<std::uint8_t>> bytes = reader()(path);
  if (!bytes) {
    fail("cannot read " + path);
    return;
  }
  // A listener may drop the last outside reference during the event; this one keeps the loader
  // alive until bytesArrived returns.
  auto keep = shared();
  bytesArrived(path, std::move(*bytes));
}

void ImageLoader::clearSource() {
  cleanup();
  path_.clear();
}

void ImageLoader::bytesArrived(const std::string& path, std::vector<std::uint8_t> bytes) {
  TexturePtr t = Texture::fromBytes(ByteView(bytes.data(), bytes.size()));
  if (!t) {
    fail("cannot decode " + path);
    return;
  }
  show(std::move(t), true);
}

void ImageLoader::show(TexturePtr texture, bool owned) {
  texture_ = std::move(texture);
  owned_ = owned;
  image_->setTexture(texture_, true);
  image_->setVisible(true);
  layout();
  dispatchEventWith(Event::COMPLETE);
}

void ImageLoader::fail(const std::string& why) {
  JH_TRACE("ui", "image loader: ", why);
  dispatchEventWith(ERROR);
}

void ImageLoader::dropTexture() {
  texture_.reset();
  owned_ = false;
  image_->setTexture(nullptr);
  image_->setVisible(false);
}

void ImageLoader::cleanup() {
  // Must come before dropTexture, which clears both the pointer and the ownership flag.
  if (texture_ && owned_) texture_->dispose();
  dropTexture();
}

void ImageLoader::setSize(double w, double h) {
  w_ = w;
  h_ = h;
  layout();
}

void ImageLoader::layout() {
  if (!texture_) return;
  // A negative size means unset, per axis: width 100 with height -1 shows a 40x30 texture at
  // 100x30, without keeping proportions.
  image_->setSize(w_ >= 0 ? w_ : texture_->width(), h_ >= 0 ? h_ : texture_->height());
}

Rectangle ImageLoader::getBounds(const DisplayObject* targetSpace) const {
  // An explicit size counts even while no texture is shown; an unset axis is then 0.
  double w = w_ >= 0 ? w_ : (texture_ ? texture_->width() : 0);
  double h = h_ >= 0 ? h_ : (texture_ ? texture_->height() : 0);
  return boundsOfLocal({0, 0, w, h}, targetSpace);
}

void ImageLoader::dispose() {
  cleanup();
  Sprite::dispose();
}

}  // namespace platform::ui
