// The display and device operations of Utils.
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

#include "core/Global.h"
#include "platform/device/Opener.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/formats/Utf8.h"
#include "platform/settings/Settings.h"
#include "platform/text/Fonts.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "platform/texture/RenderTexture.h"
#include "platform/ui/Label.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace utils {

using platform::TextField;
using platform::text::TextFormat;

// Collects the look in a TextFormat, which the label is built from, then sets wrapping and
// position on the label itself.
std::shared_ptr<platform::ui::Label> Utils::createLabelBy3D(int x1, int y1, int size, std::uint32_t color,
                                                            bool multiline, const std::string& align) {
  TextFormat f;
  f.font = platform::text::kGameFace;
  f.size = size;
  // Keeps the low 24 bits, so a colour given with an alpha byte, such as 0xFF112233, becomes
  // 0x112233.
  f.color = color & 0xFFFFFF;
  f.hAlign = platform::text::parseHAlign(align);
  auto label = std::make_shared<platform::ui::Label>(f);
  label->setWordWrap(multiline);
  label->setPosition(x1, y1);
  return label;
}

std::shared_ptr<TextField> Utils::createLabel(int size, std::uint32_t color, bool isbold, const std::string& textalign,
                                              bool isGlow, const std::string& font) {
  TextFormat f;
  f.font = font;
  f.size = size;
  f.color = color & 0xFFFFFF;
  f.bold = isbold;
  f.hAlign = platform::text::parseHAlign(textalign);
  // The native field's own default size; callers set theirs.
  auto field = std::make_shared<TextField>(100, 100, std::string(), f);
  // With automatic sizing off, the field keeps the width and height it is given, which
  // heroname2texture relies on for its fixed texture size.
  field->setAutoSize(platform::text::AutoSize::None);
  field->setWordWrap(false);
  field->setTouchable(false);
  if (isGlow) {
    platform::text::GlowStyle g;  // black, alpha 1, blur 2 x 2, strength 4
    field->setGlow(g);
  }
  return field;
}

// Puts a line break between the characters, draws them through a bold, centred createLabel field
// without glow, and copies the drawn pixels into a new texture.
std::shared_ptr<platform::Texture> Utils::heroname2texture(const std::string& str, int size) {
  // Names come from data: each character is shown as it stands, never read as markup.
  std::string html;
  // Splits by UTF-8 character rather than by byte, so a name in multi-byte characters gets one
  // whole character per line.
  for (const std::string& ch : platform::utf8::chars(str)) {
    if (!html.empty()) html += '\n';
    html += platform::text::escapeHtml(ch);
  }
  auto field = createLabel(size, 0xE5E5E5, true, "center", false, platform::text::kGameFace);
  field->setWidth(size + 8);
  // Size 21 gives a field of 29 by 120, size 30 one of 38 by 334. The size has to be set before
  // rendered() is read below.
  field->setHeight(size == 21 ? 120 : 334);
  field->setHtmlText(html);
  const auto& pixels = field->rendered().pixels;
  return platform::Texture::fromPixels(pixels.width(), pixels.height(), pixels.data());
}

void Utils::disposeImage(const std::shared_ptr<platform::Image>& img) {
  if (!img) return;
  img->removeFromParent();
  img->setTexture(nullptr);
  img->dispose();
}

void Utils::clearDisplayObject(const std::shared_ptr<platform::DisplayObjectContainer>& temp) {
  if (!temp) return;
  while (temp->numChildren() > 0) {
    // The local pointer keeps the child alive through the casts and until after its removal. Index
    // 0 is taken each time because the remaining children move down.
    platform::DisplayObjectPtr child = temp->getChildAt(0);
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(child)) clip->stop();
    if (auto image = std::dynamic_pointer_cast<platform::Image>(child)) image->setTexture(nullptr);
    temp->removeChildAt(0);
  }
}

// Draws the object into a one-pixel block, placed so that the tested point falls on that pixel,
// and reads the alpha back. The test therefore follows the drawn shape and not the bounding box.
bool Utils::hitTest(platform::DisplayObject& obj, const platform::Point& p) {
  platform::Point local = obj.globalToLocal(p);
  auto block = platform::RenderTexture::create(1, 1);
  if (!block) {
    JH_TRACE("utils", "hitTest without a renderer");
    return false;
  }
  // The object's space shifted so that the point lands on the block's only pixel; as with a
  // native draw of an object, its own alpha and visibility are not applied.
  platform::Matrix m = platform::Matrix::translation(-local.x, -local.y);
  // Kept so that the object can be put back right after the draw; a return added between here and
  // the restore would leave it opaque and visible.
  const double alpha = obj.alpha();
  const bool visible = obj.visible();
  obj.setAlpha(1);
  obj.setVisible(true);
  block->draw(obj, &m, 1.0);
  obj.setAlpha(alpha);
  obj.setVisible(visible);
  SDL_Surface* s = block->readPixels();
  if (!s) return false;
  // The value is copied out before the surface is freed, as the pixels go with it.
  std::uint32_t argb = *static_cast<const std::uint32_t*>(s->pixels);
  SDL_FreeSurface(s);
  // Alpha is the top byte: 0x80000000 gives 128 and is a hit, 0x7FFFFFFF gives 127 and is not.
  return (argb >> 24) >= 128;
}

void Utils::openURL(const std::string& URL, const std::string& target) { platform::device::openUrl(URL, target); }

namespace {
// The setting wins when it is not empty. Otherwise the text is system name, release and machine,
// or empty when uname fails.
std::string osDescription() {
  std::string set = platform::Settings::instance().getString("device.os", "");
  if (!set.empty()) return set;
  utsname u{};
  if (uname(&u) != 0) return {};
  return platform::concat(u.sysname, " ", u.release, " ", u.machine);
}
}  // namespace

void Utils::parseDeviceInfo() {
  std::string os = osDescription();
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return std::tolower(c); });
  // Trailing spaces are skipped so that they do not count as an empty last word. Text that is
  // empty or all spaces leaves last empty, and the model becomes "other".
  std::size_t end = os.find_last_not_of(' ');
  std::string last;
  if (end != std::string::npos) {
    std::size_t start = os.rfind(' ', end);
    // With no space before the word, it starts at 0. In "os 9 iphone3,1 " the word runs from index
    // 5 to 13, so 9 characters are taken.
    last = os.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
  }
  std::size_t comma = last.find(',');
  // The model is the part before the comma: "iphone3,1" gives "iphone3", while a word without a
  // comma, such as "x86_64", gives "other".
  std::string model = comma == std::string::npos ? "other" : last.substr(0, comma);
  core::Global::DEVICEMODE = model;
  core::Global::IsLowerDevice = model == "iphone3" || model == "ipod4";
}

}  // namespace utils
