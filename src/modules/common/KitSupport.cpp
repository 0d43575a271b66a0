/*
 * Builds the small display objects and strings that the widgets are put together from. Texture
 * names are looked up in the shared manager or in one passed in, and the image built from the
 * result carries that name even when nothing was found. The text helpers count characters or cut
 * at a separator and return new strings. Toasts pass through one replaceable function shared by
 * the whole program, and fall back to the message box while it is empty.
 */
#include "modules/common/KitSupport.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/AddSign.h"
#include "modules/common/GameText.h"
#include "platform/text/Fonts.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/formats/Utf8.h"
#include "platform/util/Trace.h"

namespace modules::common::kit {

using platform::Image;
using platform::ImagePtr;

platform::TexturePtr texture(const std::string& name) { return core::Global::assetManager().getTexture(name); }

ImagePtr imageFrom(const platform::assets::AssetManager* manager, const std::string& name) {
  // The image is made even from a null texture, so callers can name, place and add it without a
  // check.
  auto img = std::make_shared<Image>(manager ? manager->getTexture(name) : nullptr);
  img->setName(name);
  return img;
}

ImagePtr image(const std::string& name) { return imageFrom(&core::Global::assetManager(), name); }

std::shared_ptr<platform::TextField> text(double w, double h, const std::string& str, double x, double y,
                                          platform::text::HAlign align, int size, std::uint32_t color,
                                          const std::string& font) {
  const char* a = align == platform::text::HAlign::Center ? "center" : align == platform::text::HAlign::Right ? "right" : "left";
  return std::make_shared<GameText>(w, h, str, x, y, false, a, size, true, color, false,
                                    font.empty() ? std::string(platform::text::kGameFace) : font);
}

std::string cut(std::string_view s, std::size_t n) {
  // The length counts characters, not bytes, so a multi-byte character is not split. Cutting
  // "abcdef" at 4 gives "abcd...", which is longer than 4.
  if (platform::utf8::length(s) <= n) return std::string(s);
  return platform::utf8::left(s, n) + "...";
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = s.find(sep, from);
    // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
    out.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

bool listHolds(std::string_view list, std::string_view entry) {
  std::size_t start = 0;
  // The <= lets an empty last entry be compared too: in "1,2," the start reaches 4, the size, and
  // the piece there is "". An empty list therefore holds the empty entry.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    if (list.substr(start, end - start) == entry) return true;
    start = end + 1;
  }
  return false;
}

std::string field(const platform::Value& rec, std::string_view key) {
  platform::Value v = rec.get(key);
  return v.isNullish() ? std::string() : v.toText();
}

namespace {
ToastSink& sink() {
  // Built on first use, so a sink can be set at any time, even during static initialisation.
  static ToastSink s;
  return s;
}
}  // namespace

void toast(const std::string& msg) {
  if (sink())
    sink()(msg);
  else
    PublicMsgBox::send(msg);
}

// Passing an empty function brings the message box back.
void setToastSink(ToastSink s) { sink() = std::move(s); }

platform::DisplayObjectPtr addSign(double right, double bottom) {
  auto sign = std::make_shared<AddSign>();
  sign->setName("AddSign");
  // Measured in the sign's own space, so art that does not start at its origin still lines up.
  // With right = 100 and b.right() = 40, x is 50 and the edge falls at 90.
  const platform::Rectangle b = sign->getBounds(sign.get());
  sign->setPosition(right - 10 - b.right(), bottom - 10 - b.bottom());
  return sign;
}

void clear(platform::DisplayObjectContainer& c) { c.removeChildren(0, -1, true); }

}  // namespace modules::common::kit

#include "core/GlobalImgLoader.h"

namespace modules::common::kit {

platform::DisplayObjectPtr icon(const platform::Value& iconId, double size) {
  const std::string name = "item" + (iconId.isNullish() ? std::string() : iconId.toText());
  if (auto t = texture(name)) {
    auto img = std::make_shared<Image>(t);
    img->setName(name);
    img->setSize(size, size);
    return img;
  }
  auto loader = std::make_shared<core::GlobalImgLoader>();
  loader->setName(name);
  loader->setSize(size, size);
  const std::string path = core::GlobalImgLoader::iconPath(iconId);
  // With no path the loader is still returned, sized and named, but is given no source.
  if (!path.empty()) loader->setSource(path);
  return loader;
}

std::string borderName(const platform::Value& rank, bool capAt5) {
  int r = rank.toInt();
  // Rank 7 gives "smBorder5" when capped and "smBorder7" otherwise; low ranks are not raised.
  if (capAt5 && r > 5) r = 5;
  return "smBorder" + std::to_string(r);
}

}  // namespace modules::common::kit
