#pragma once
// The house text: bold, never shrunk to fit, in the game face or one of the kit's bitmap fonts
// ("outline", "vip"). A text that is wholly a non-zero number is written canonically when the
// text is made (007 -> 7); text set later is shown exactly as passed.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::common {

class GameText : public platform::TextField {
 public:
  GameText(double width = 0, double height = 0, const std::string& text = std::string(), double x = 0, double y = 0,
           bool border = false, const std::string& hAlign = "center", int fontSize = 20, bool autoSize = false,
           std::uint32_t color = 0xFFFFFF, bool needTouch = false, const std::string& fontName = "lishu_fonts");

  // Registers the bitmap fonts "outline" and "vip" from Resource/font/ of the app directory; once.
  static void init();
  static bool inited() { return inited_; }
  // Back to before the run's first text: the next one registers the fonts again (tests).
  static void reset() { inited_ = false; }
  // Where the bitmap fonts are read from (relative to the app directory).
  static inline std::string FONT_DIR = "Resource/font/";

  // The constructor's numeric rule on its own.
  static std::string numericText(const std::string& text);

  // The text keeps its own size (bounds, hit area), but is drawn centred or right-aligned on the
  // box of the width given at construction, as its hAlign says; x stays the box's left edge, so a
  // screen that moves the text moves the box. Left alignment, or no width, leaves it as it is.
  // Returns this, to chain on a make_shared.
  GameText* keepBox();
  bool keepsBox() const { return keepBox_; }
  // Where the drawn text starts, from x: 0 unless it keeps its box.
  double boxOffset() const;

  platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override;
  void render(platform::Painter& painter, const platform::Matrix& world, double alpha) override;

  std::string sname;
  platform::Value myData;

 private:
  static inline bool inited_ = false;
  bool keepBox_ = false;
};

using GameTextPtr = std::shared_ptr<GameText>;

}  // namespace modules::common
