// The controls together on one offscreen screen, saved as a PNG for people and checked by probes.
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/Fonts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Filters.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/TextInput.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

using namespace platform;
using namespace platform::ui;

namespace {

constexpr std::uint32_t kBg = 0x203040;

text::TextFormat face(int size, std::uint32_t color) {
  text::TextFormat f;
  f.size = size;
  f.color = color;
  return f;
}

// The background quad is added before the label, because later children draw on top. The list
// hands a row its data, and commitData turns that value into the label's text.
class NameRow : public ItemRenderer {
 public:
  NameRow() {
    addChild(std::make_shared<Quad>(400, 44, 0x4A3A20));
    label = std::make_shared<Label>(face(22, 0xF8E589));
    label->setPosition(10, 8);
    addChild(label);
  }
  std::shared_ptr<Label> label;

 protected:
  void commitData() override { label->setText(data().toText()); }
};

// What to look for in the finished picture: a text whose glyphs the game face must have, the field
// that draws it and the colour of its ink. The field is a plain pointer, so the control must
// outlive the probes, which the stage's child list ensures.
struct Probe {
  std::string text;
  TextField* field;
  std::uint32_t color;
};

}  // namespace

TEST(ControlGallery, ShowsEveryControlWithItsTextsInTheGameFace) {
  testsupport::registerGameFace();
  testsupport::RenderFixture rf;
  ASSERT_TRUE(rf.ok());
  Stage& stage = rf.stage();
  stage.setColor(kBg);
  std::vector<Probe> probes;

  auto title = std::make_shared<Label>(face(36, 0xFFFFFF));
  title->setText("江湖 · 控件一览");
  title->setPosition(40, 30);
  stage.addChild(title);
  probes.push_back({title->text(), title.get(), 0xFFFFFF});

  auto html = std::make_shared<Label>(face(24, 0xFFFFFF));
  html->setHtmlText("每天<font color='#FF001E'>20:00</font>开放");
  html->setPosition(40, 90);
  stage.addChild(html);
  // The text is written without its markup, since it is used for the glyph check. The colour is
  // that of the inner font tag, so white ink alone would not satisfy this probe.
  probes.push_back({"每天20:00开放", html.get(), 0xFF001E});

  // Builds a button, puts it on the stage and records a probe for its caption. Different skin
  // colours for up and down let the picture tell the two states apart.
  auto makeButton = [&](double x, const char* caption) {
    auto b = std::make_shared<Button>();
    b->setUpSkin(std::make_shared<Image>(testsupport::solidTexture(200, 70, 0x8B1A1A)));
    b->setDownSkin(std::make_shared<Image>(testsupport::solidTexture(200, 70, 0x3A0A0A)));
    b->setLabelFormat(face(32, 0xF8E589));
    b->setLabel(caption);
    b->setPosition(x, 150);
    stage.addChild(b);
    probes.push_back({caption, b->labelField().get(), 0xF8E589});
    return b;
  };
  auto up = makeButton(40, "确 定");
  auto down = makeButton(300, "取 消");
  // The second button covers 300 to 500 across and 150 to 220 down, so this point is inside it.
  // The touch ends after the snapshot, otherwise both buttons would be drawn up.
  stage.touches().began(310, 160);  // held down while the frame is drawn
  ASSERT_EQ(down->state(), Button::State::Down);

  auto inputBg = std::make_shared<Quad>(400, 50, 0x101010);
  inputBg->setPosition(40, 260);
  stage.addChild(inputBg);
  auto input = std::make_shared<TextInput>(400, 50);
  input->setTextFormat(face(20, 0xFFFFFF));
  input->setPosition(40, 260);
  input->setMaxChars(40);
  input->setText("请输入礼包序列号");
  stage.addChild(input);
  probes.push_back({input->text(), input->textField().get(), 0xFFFFFF});

  auto list = std::make_shared<List>(400, 240);
  list->setGap(4);
  list->setPosition(40, 340);
  list->setItemRendererFactory([] { return std::make_shared<NameRow>(); });
  std::vector<Value> names;
  for (const char* n : {"令狐冲", "任盈盈", "岳不群", "风清扬", "田伯光", "林平之", "东方不败"}) names.push_back(Value(n));
  list->setDataProvider(names);
  stage.addChild(list);
  // Rows are 44 high with a gap of 4, so row i starts at 48 * i. Row 4 ends at 236, inside the
  // view of 240, while row 6 would start at 288.
  for (int i = 0; i < 5; ++i) {
    auto row = std::static_pointer_cast<NameRow>(list->rendererAt(i));
    ASSERT_TRUE(row) << i;
    probes.push_back({row->label->text(), row->label.get(), 0xF8E589});
  }
  EXPECT_EQ(list->rendererAt(6), nullptr);  // below the view: not built

  auto locked = std::make_shared<FilteredSprite>();
  locked->addChild(std::make_shared<Image>(testsupport::patternTexture(
      120, 120, [](int x, int y) { return 0xFF000000u | ((x / 20 + y / 20) % 2 ? 0xFF6600u : 0x0066FFu); })));
  locked->setFilter(ColorMatrixFilter::grey());
  locked->setPosition(480, 340);
  stage.addChild(locked);

  auto snap = rf.snap();
  ASSERT_TRUE(rf.renderer().savePng(testsupport::outputDir() + "control_gallery.png"));
  stage.touches().ended(310, 160);

  for (const Probe& p : probes) {
    EXPECT_TRUE(text::Fonts::instance().missingGlyphs(text::kGameFace, p.text).empty()) << p.text;
    // Bounds are taken in stage coordinates, which are also the snapshot's pixel coordinates. The
    // tolerance of 60 lets some blended edge pixels count as ink.
    Rectangle b = p.field->getBounds(&stage);
    int ink = 0;
    for (int y = int(b.y); y < int(b.bottom()); ++y)
      for (int x = int(b.x); x < int(b.right()); ++x) ink += snap->at(x, y).near(p.color, 60);
    EXPECT_GT(ink, 15) << p.text;
  }
  // Buttons up and down show their skins; the filtered picture has no colour left.
  EXPECT_TRUE(snap->at(45, 155).near(0x8B1A1A));
  // Five pixels in from the corner shows bare skin, clear of the centred caption.
  EXPECT_TRUE(snap->at(305, 155).near(0x3A0A0A));
  // Less the sprite's position these are (10, 10) and (30, 10), in neighbouring squares of the
  // 20-pixel check, so both the blue and the orange must have turned grey.
  for (auto [x, y] : {std::pair{490, 350}, std::pair{510, 350}}) {
    auto c = snap->at(x, y);
    EXPECT_LE(std::abs(c.r - c.g) + std::abs(c.g - c.b), 3) << c.text();
  }
}
