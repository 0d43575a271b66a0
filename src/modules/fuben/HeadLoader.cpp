/*
 * Turns a head id into a cached, cropped portrait texture. The constructor uses the shared store
 * when it can and otherwise starts a load, whose bytes reach bytesArrived to be decoded, cropped,
 * stored and shown.
 */
#include "modules/fuben/HeadLoader.h"

#include <algorithm>
#include <cctype>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

namespace {
// Dots and slashes are refused, so an id cannot name a file outside HEAD_DIR.
bool safeSegment(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  // Unsigned, because isalnum is undefined for negative char values.
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  return true;
}
}  // namespace

std::string HeadLoader::pathOf(const std::string& headId) {
  return safeSegment(headId) ? std::string(HEAD_DIR) + headId + ".atf" : std::string();
}

std::string HeadLoader::nameOf(const std::string& path) {
  // Undoes pathOf: "./atf_a/headImg/12.atf" gives "12", the key used in the store.
  const auto slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  return file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string();
}

HeadLoader::HeadLoader(const std::string& headId) {
  const std::string path = pathOf(headId);
  if (path.empty()) {
    JH_TRACE("head", "refused head id");
    return;
  }
  if (auto kept = core::Global::assetManager().getTexture("heroImg" + headId)) {
    setSource(kept);
    return;
  }
  setSource(path);
}

void HeadLoader::bytesArrived(const std::string& path, std::vector<std::uint8_t> bytes) {
  auto& am = core::Global::assetManager();
  const std::string name = nameOf(path);
  // Looked up again, since another loader may have stored the same head while this one was
  // loading.
  if (auto kept = am.getTexture("heroImg" + name)) {
    show(kept, false);
    return;
  }
  // Only a view: the bytes must live until the texture is decoded.
  platform::ByteView view(bytes.data(), bytes.size());
  if (platform::atf::isAtf(view)) {
    auto p = platform::atf::payload(view);
    if (!p) return fail("malformed head file");
    view = *p;
  }
  auto full = platform::Texture::fromBytes(view);
  if (!full) return fail("undecodable head file");
  platform::Rectangle region{0, 0, full->width(), full->height()};
  const platform::Value size = am.getObject("headOrgiWH")[name];
  if (size.isObject()) {
    // A recorded width of 100 crops a 128 texture to 100, while 200 leaves it at 128. Without a
    // record the whole texture is used.
    region.width = std::min(full->width(), size["w"].toNumber());
    region.height = std::min(full->height(), size["h"].toNumber());
  }
  auto head = platform::Texture::fromTexture(full, region);
  am.addTexture("heroImg" + name, head);
  show(head, false);
}

// The head stays in the shared store: only the reference goes.
void HeadLoader::cleanup() { dropTexture(); }

}  // namespace modules::fuben
