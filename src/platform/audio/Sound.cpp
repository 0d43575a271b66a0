/*
 * Makes sounds from a path or an encoded block, without reading or decoding either.
 */
#include "platform/audio/Sound.h"

namespace platform::audio {

std::shared_ptr<Sound> Sound::fromFile(std::string path) {
  auto s = std::make_shared<Sound>();
  s->name_ = std::move(path);
  return s;
}

std::shared_ptr<Sound> Sound::fromBytes(std::string name, std::shared_ptr<const Bytes> bytes) {
  auto s = std::make_shared<Sound>();
  s->name_ = std::move(name);
  // Null becomes an empty block, because isFile() takes a null bytes_ for a file.
  s->bytes_ = bytes ? std::move(bytes) : std::make_shared<const Bytes>();
  return s;
}

}  // namespace platform::audio
