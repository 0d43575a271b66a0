#pragma once
// A playable sound: a file of the app directory (music, jingles) or an encoded block
// (a sound definition of a package). Decoding is the backend's business and happens once.
#include <memory>
#include <string>

#include "platform/formats/Bytes.h"

namespace platform::audio {

class Sound {
 public:
  static std::shared_ptr<Sound> fromFile(std::string path);
  static std::shared_ptr<Sound> fromBytes(std::string name, std::shared_ptr<const Bytes> bytes);

  // The path, or the definition name.
  const std::string& name() const { return name_; }
  bool isFile() const { return !bytes_; }
  const std::shared_ptr<const Bytes>& bytes() const { return bytes_; }

  // The backend's decoded form, made on first play.
  std::shared_ptr<void> decoded;
  bool decodeFailed = false;

 private:
  std::string name_;
  std::shared_ptr<const Bytes> bytes_;
};

}  // namespace platform::audio
