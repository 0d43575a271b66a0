#pragma once
// One load of one file through the current fetcher, decoded as raw bytes, a picture or a
// package. Completion and error arrive on the main loop; a stopped loader reports nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Fetcher.h"
#include "platform/assets/Picture.h"
#include "platform/package/Package.h"

namespace platform::assets {

class FileLoader {
 public:
  // Display: a package when the bytes are one, else a picture.
  enum class Kind { Bytes, Picture, Package, Display };

  struct Listener {
    std::function<void(double loaded, double total)> progress;
    std::function<void()> complete;
    std::function<void(const std::string& error)> error;
  };

  explicit FileLoader(Kind kind) : kind_(kind) {}
  ~FileLoader() { close(); }
  FileLoader(const FileLoader&) = delete;
  FileLoader& operator=(const FileLoader&) = delete;

  // Any earlier load of this loader is closed first. `keepAlive` is held by the fetch until it
  // answers or is cancelled (an owner that must outlive its own load).
  void load(const std::string& address, Listener listener, std::shared_ptr<const void> keepAlive = {});
  // Stops a load under way; false when nothing was open.
  bool close();
  // Drops the loaded content.
  void unload();

  Kind kind() const { return kind_; }
  bool open() const { return handle_ != nullptr; }
  const std::shared_ptr<const Bytes>& bytes() const { return bytes_; }
  const Picture& picture() const { return picture_; }
  void releasePicture() { picture_.reset(); }
  const std::shared_ptr<package::Package>& package() const { return package_; }

 private:
  void finished(const FetchResult& r);
  Kind kind_;
  Listener listener_;
  std::shared_ptr<FetchHandle> handle_;
  std::shared_ptr<const Bytes> bytes_;
  Picture picture_;
  std::shared_ptr<package::Package> package_;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace platform::assets
