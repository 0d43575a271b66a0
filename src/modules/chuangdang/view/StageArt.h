#pragma once
// The stage screens' pictures and labels: textures from the stage module's store, labels in the
// stage's brush face.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"

namespace modules::chuangdang {

// The store's texture, or null.
platform::TexturePtr tex(const std::string& name);
// A plain "lishu_fonts" label of that box.
std::shared_ptr<platform::TextField> label(int size, std::uint32_t colour, double x, double y, double w,
                                           double h, const std::string& align = "left");

}  // namespace modules::chuangdang
