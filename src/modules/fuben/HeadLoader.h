#pragma once
// Head portraits from compressed head files: each head is decoded once per process, cropped to
// its real size from "headOrgiWH", and kept in the shared asset manager as "heroImg" + name.
// The loader never disposes the texture.
#include <string>
#include <vector>

#include "platform/ui/ImageLoader.h"

namespace modules::fuben {

class HeadLoader : public platform::ui::ImageLoader {
 public:
  static constexpr const char* HEAD_DIR = "./atf_a/headImg/";
  // The head file of a head id, or "" when the id is not a safe path segment.
  static std::string pathOf(const std::string& headId);
  // The head name of a source path: after the last "/", without its last four characters.
  static std::string nameOf(const std::string& path);

  HeadLoader() = default;
  explicit HeadLoader(const std::string& headId);

 protected:
  void bytesArrived(const std::string& path, std::vector<std::uint8_t> bytes) override;
  void cleanup() override;
};

}  // namespace modules::fuben
