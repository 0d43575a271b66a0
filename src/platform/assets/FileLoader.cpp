/*
 * Runs one fetch at a time for its owner and decodes the answer by kind. load closes any earlier
 * fetch and wraps the listener in callables that check the loader still exists; finished stores
 * the content and then reports either completion or an error.
 */
#include "platform/assets/FileLoader.h"

namespace platform::assets {

void FileLoader::load(const std::string& address, Listener listener, std::shared_ptr<const void> keepAlive) {
  close();
  listener_ = std::move(listener);
  std::weak_ptr<char> alive = life_;
  FetchListener fl;
  fl.progress = [this, alive](double loaded, double total) {
    if (!alive.expired() && listener_.progress) listener_.progress(loaded, total);
  };
  // keepAlive is not used in the body: capturing it is what holds the owner until the fetch lets
  // go of this callable.
  fl.done = [this, alive, keepAlive](const FetchResult& r) {
    if (!alive.expired()) finished(r);
  };
  handle_ = Fetcher::current().fetch(address, std::move(fl));
}

bool FileLoader::close() {
  if (!handle_) return false;
  // handle_ is null before cancel runs, because cancelling may release the owner and so bring the
  // destructor back into close.
  auto h = std::move(handle_);
  h->cancel();
  return true;
}

void FileLoader::unload() {
  bytes_.reset();
  picture_.reset();
  if (package_) package_->unload();
  package_.reset();
}

void FileLoader::finished(const FetchResult& r) {
  // Cleared before the listener is called, so open() is already false there and a new load can
  // start from it.
  handle_.reset();
  std::string error = r.error.empty() ? "load failed" : r.error;
  bool ok = r.ok && r.bytes;
  if (ok) {
    Kind kind = kind_;
    if (kind == Kind::Display) {
      const auto& b = *r.bytes;
      kind = (b.size() >= 4 && b[0] == 'J' && b[1] == 'H' && b[2] == 'P' && b[3] == 'K') ? Kind::Package : Kind::Picture;
    }
    switch (kind) {
      case Kind::Display:
      case Kind::Bytes:
        bytes_ = r.bytes;
        break;
      case Kind::Picture:
        picture_ = decodePicture(*r.bytes);
        bytes_ = r.bytes;  // a texture made of the picture keeps the file, not the pixels
        ok = picture_ != nullptr;
        if (!ok) error = "not a picture";
        break;
      case Kind::Package:
        package_ = package::Package::parse(*r.bytes);
        ok = package_ != nullptr;
        if (!ok) error = "not a package";
        break;
    }
  }
  // The listener may destroy this loader: work on copies.
  Listener l = listener_;
  if (ok) {
    if (l.complete) l.complete();
  } else if (l.error) {
    l.error(error);
  }
}

}  // namespace platform::assets
