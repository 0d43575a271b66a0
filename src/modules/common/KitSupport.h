#pragma once
// Small helpers the item, skill and hero widgets share: textures by name from the shared asset
// manager, images that draw nothing when their texture is missing, house texts, cuts by
// character, toasts and the plus mark.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace platform::assets {
class AssetManager;
}

namespace modules::common::kit {

// The shared manager's texture, or null.
platform::TexturePtr texture(const std::string& name);
// An image of the texture, named by it; without the texture it has no size and draws nothing.
platform::ImagePtr image(const std::string& name);
// The same from another manager (a module's own); a null manager gives an empty image.
platform::ImagePtr imageFrom(const platform::assets::AssetManager* manager, const std::string& name);

// A house text (`GameText`): the game face (or `font`), bold, untouchable; it keeps its width and
// grows downwards.
std::shared_ptr<platform::TextField> text(double w, double h, const std::string& str, double x, double y,
                                          platform::text::HAlign align = platform::text::HAlign::Left,
                                          int size = 20, std::uint32_t color = 0x000000,
                                          const std::string& font = std::string());
// The bitmap face of values drawn over pictures.
inline constexpr const char* OUTLINE = "outline";

// The first n characters followed by "..." when the text is longer than n characters.
std::string cut(std::string_view s, std::size_t n);
// The pieces between the separators, empty ones kept: one piece for a text without one.
std::vector<std::string> split(std::string_view s, char sep);
// True when the comma-separated list holds the entry (whole entries, not substrings).
bool listHolds(std::string_view list, std::string_view entry);
// A record field as text, "" when absent.
std::string field(const platform::Value& rec, std::string_view key);

// Tells the player of a refusal through the toast box; a sink put in takes its place (tests).
using ToastSink = std::function<void(const std::string&)>;
void toast(const std::string& msg);
void setToastSink(ToastSink sink);

// The animated plus mark (named "AddSign"), its bottom-right corner 10 points in from (right, bottom).
platform::DisplayObjectPtr addSign(double right, double bottom);

// Removes and disposes every child.
void clear(platform::DisplayObjectContainer& c);

}  // namespace modules::common::kit

namespace modules::common::kit {
// An item icon: the shared texture "item" + id when present, else the icon loader pointed at
// the icon file (drawn when it arrives); always `size` x `size`.
platform::DisplayObjectPtr icon(const platform::Value& iconId, double size = 90);
// The item border of a rank: "smBorder" + rank, capped at 5 when asked.
std::string borderName(const platform::Value& rank, bool capAt5);
}  // namespace modules::common::kit
