/*
 * Turns a shipped block picture into a map card by drawing the map's texts into a pixel copy of
 * it. Loading, drawing and making the texture follow one another in a single callback, which ends
 * early without an answer if the picture is missing or the caller is gone. The text helpers also
 * serve the stage cards, so both write names downwards.
 */
#include "modules/chuangdang/view/BlockPictures.h"

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "platform/formats/Utf8.h"
#include "platform/text/TextField.h"
#include "utils/Utils.h"

namespace modules::chuangdang {

using platform::Value;

namespace {
void drawText(platform::text::Pixels& picture, const std::string& text, int size, std::uint32_t colour,
              const std::string& align, int x, int y, int w, int h) {
  if (text.empty()) return;
  // Wrapping is off because the line breaks come from column(), one after each character but the
  // last.
  auto label = utils::Utils::createLabel(size, colour, true, align, false, "lishu_fonts");
  label->setWordWrap(false);
  label->setWidth(w);
  label->setHeight(h);
  label->setText(BlockPictures::column(text));
  const auto& r = label->rendered();
  if (!r.pixels.empty()) picture.draw(r.pixels, x, y);
}
}  // namespace

std::string BlockPictures::shortTitle(const std::string& name) {
  // Only the first dot counts: "1.2.x" becomes "2.x", and a name without a dot stays whole.
  const auto dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string BlockPictures::column(const std::string& text) {
  std::string out;
  for (const auto& c : platform::utf8::chars(text)) {
    if (!out.empty()) out += "\n";
    out += c;
  }
  return out;
}

void BlockPictures::draw(int block, const Value& entry, platform::text::Pixels& picture) {
  if (block == 1) {
    const std::string title = shortTitle(entry["name"].toText());
    entry.set("name", title);
    drawText(picture, title, 45, TITLE_COLOUR, "center", 28, 215, 55, 250);
  } else {
    // The first words take the right column at x 55; the second start 85 points lower, at x 5.
    drawText(picture, entry["word1"].toText(), 38, WORDS_COLOUR, "left", 55, 20, 50, 430);
    drawText(picture, entry["word2"].toText(), 38, WORDS_COLOUR, "left", 5, 105, 50, 430);
  }
}

void BlockPictures::load(int block, const Value& entry, const platform::Callback<const platform::TexturePtr&>& done) {
  const std::string path = core::Config::IMAGES_PATH + "mapImg/block" + std::to_string(block) + ".jpg";
  core::ResourceManager::loadTempRes(
      path, core::TempResCallback::anonymous([block, entry, done](const core::ResContent& c, const Value&) {
        if (!c.picture || !done.alive()) return;
        platform::text::Pixels px = platform::text::Pixels::fromSurface(c.picture.get());
        if (px.empty()) return;
        draw(block, entry, px);
        auto t = platform::Texture::fromPixels(px.width(), px.height(), px.data());
        if (t) done(t);
      }));
}

}  // namespace modules::chuangdang
