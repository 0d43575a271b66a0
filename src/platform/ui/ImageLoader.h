#pragma once
// Shows an image from a source: a texture the caller holds, or a file path that the loader
// reads and decodes. Subclasses replace what happens to the bytes that arrived (a custom
// decoder, a cache) and the cleanup when the source changes or the loader is disposed.
// By default the loader disposes a texture it decoded itself and never one it was given.
// Events: "complete" when the image shows, "error" when the file could not be read or decoded.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace platform::ui {

class ImageLoader : public Sprite {
 public:
  static constexpr const char* ERROR = "error";
  // Reads a source path; the default reads a relative path from the app directory (never
  // outside it) and an absolute one as named. The resource layer may put in
  // a reader of its own (the app directory, packages). Nothing for a missing file.
  using FileReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)>;
  static void setFileReader(FileReader reader);

  ImageLoader();
  ~ImageLoader() override;

  void setSource(TexturePtr texture);
  void setSource(const std::string& path);
  void clearSource();
  const std::string& sourcePath() const { return path_; }
  // The texture shown, or null before it arrived.
  const TexturePtr& texture() const { return texture_; }
  bool isLoaded() const { return texture_ != nullptr; }
  const ImagePtr& image() const { return image_; }

  // An explicit size scales the image to it; without one the loader has the texture's size.
  void setSize(double w, double h);
  void setWidth(double w) override { setSize(w, h_ < 0 ? (texture_ ? texture_->height() : 0) : h_); }
  void setHeight(double h) override { setSize(w_ < 0 ? (texture_ ? texture_->width() : 0) : w_, h); }
  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void dispose() override;

 protected:
  // The file's bytes arrived; the default decodes them and shows the texture as the loader's own.
  virtual void bytesArrived(const std::string& path, std::vector<std::uint8_t> bytes);
  // The source changes or the loader goes: the default disposes the texture when the loader
  // decoded it itself, and drops it in any case.
  virtual void cleanup();
  // Shows a texture; owned: the default cleanup may dispose it.
  void show(TexturePtr texture, bool owned);
  void fail(const std::string& why);
  bool ownsTexture() const { return owned_; }
  void dropTexture();

 private:
  void layout();
  std::string path_;
  TexturePtr texture_;
  bool owned_ = false;
  ImagePtr image_;
  double w_ = -1, h_ = -1;
};

using ImageLoaderPtr = std::shared_ptr<ImageLoader>;

}  // namespace platform::ui
