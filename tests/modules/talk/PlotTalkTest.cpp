// Plot dialogue: "30516" at once for an empty plot, exactly once after the last line, the opening
// tap does not dismiss the first line, "0" heads are the main hero's, and the markup whitelist.
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "data/StoryDB.h"
#include "modules/common/kit1/Kit1Fixture.h"
#include "modules/talk/Talk.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"

using modules::talk::PlotTalkView;
using modules::talk::Talk;
using platform::Value;

namespace {

std::shared_ptr<data::TalkVO> line(const char* pos, const char* name, const char* text, const char* head) {
  auto l = std::make_shared<data::TalkVO>();
  l->showPos = pos;
  l->name = name;
  l->content = text;
  l->headRes = head;
  return l;
}

class PlotTalkTest : public kit1::Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    core::ModuleManager::reset();
    auto& am = core::Global::assetManager();
    if (!am.getTexture("plotTalkBg")) am.addTexture("plotTalkBg", testsupport::solidTexture(640, 200, 0xE0D0B0));
    am.addTexture("plotTalkHead", testsupport::solidTexture(130, 130, 0x2060C0));
    am.addTexture("plotNameBg", testsupport::solidTexture(140, 40, 0xC03020));
    data::StoryDB::getInstance().db[7] = {line("1", "老者", "少侠<b>留步</b>", "12"),
                                          line("2", "你", "何事？", "0")};
    data::StoryDB::getInstance().db[8] = {line("1", "老者", "去吧", "12")};
    data::DataManager::setData(
        "hero_data", Value::object({{"data", Value::object({{"hero", Value::array({Value::object(
                                                                          {{"id", 1}, {"hero_id", 33}, {"is_main", 1}})})}})}}));
    talk = core::Module::create<Talk>();
  }
  void TearDown() override {
    data::StoryDB::getInstance().db.erase(7);
    data::StoryDB::getInstance().db.erase(8);
    talk.reset();
    core::Global::assetManager().removeTexture("plotTalkHead");
    core::Global::assetManager().removeTexture("plotNameBg");
    core::ModuleManager::reset();
    Kit1Test::TearDown();
  }
  std::shared_ptr<Talk> talk;
};

}  // namespace

TEST_F(PlotTalkTest, EmptyPlotFinishesAtOnce) {
  testsupport::BusRecorder bus({"30516"});
  talk->story(999);
  EXPECT_EQ(bus.count("30516"), 1);
  ASSERT_TRUE(talk->view());
  EXPECT_EQ(talk->view()->parent(), nullptr);
}

TEST_F(PlotTalkTest, LinesAdvanceByTapsAndFinishOnce) {
  testsupport::BusRecorder bus({"30516"});
  // The opening tap is still down when the plot starts: its end does not dismiss the first line.
  stage->touches().began(320, 500, 1);
  talk->story(7);
  auto view = talk->view();
  ASSERT_EQ(view->name(), "plotTalkView");
  EXPECT_EQ(view->nameText(), "老者");
  EXPECT_EQ(view->headShown(), "12");
  talk->story(8);  // ignored while playing
  stage->touches().ended(320, 500, 1);
  EXPECT_EQ(view->nameText(), "老者");
  tap(320, 500);
  EXPECT_EQ(view->nameText(), "你");
  EXPECT_EQ(view->headShown(), "33");  // "0" is the main hero
  EXPECT_EQ(bus.count("30516"), 0);
  tap(320, 500);
  EXPECT_EQ(bus.count("30516"), 1);
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_EQ(view->nameText(), "");
  EXPECT_EQ(view->cachedHeads(), 0u);
  tap(320, 500);
  EXPECT_EQ(bus.count("30516"), 1);
  // A second plot opens without loading.
  talk->story(8);
  EXPECT_EQ(view->nameText(), "老者");
  EXPECT_EQ(talk->boxLoads(), 0);
  tap(320, 500);
  tap(320, 500);
  EXPECT_EQ(bus.count("30516"), 2);
}

TEST_F(PlotTalkTest, HeadBackdropBehindTheHeadAndTheNamePlateUnderTheName) {
  talk->story(7);
  auto view = talk->view();
  ASSERT_TRUE(view);
  auto box = std::dynamic_pointer_cast<platform::Sprite>(view->getChildAt(1));
  ASSERT_TRUE(box);
  auto backdrop = box->getChildByName("plotTalkHead");
  auto plate = box->getChildByName("plotNameBg");
  auto name = box->getChildByName("plotName");
  ASSERT_TRUE(backdrop && plate && name);
  // Left speaker: the head at the box's left end, its backdrop 5 up and 5 left of it.
  const double headX = PlotTalkView::HEAD_INSET;
  EXPECT_DOUBLE_EQ(backdrop->x(), headX - 5);
  EXPECT_DOUBLE_EQ(backdrop->y(), -5 - 5);
  // Order: backdrop, head, plate, name.
  int head = -1;
  for (int i = 0; i < box->numChildren(); ++i)
    if (std::dynamic_pointer_cast<modules::fuben::HeadLoader>(box->getChildAt(i))) head = i;
  ASSERT_GE(head, 0);
  EXPECT_LT(box->getChildIndex(backdrop.get()), head);
  EXPECT_LT(head, box->getChildIndex(plate.get()));
  EXPECT_LT(box->getChildIndex(plate.get()), box->getChildIndex(name.get()));
  const auto p = plate->getBounds(box.get());
  const auto n = name->getBounds(box.get());
  EXPECT_GE(n.x, p.x - 0.5);
  EXPECT_LE(n.x + n.width, p.x + p.width + 0.5);
  EXPECT_NEAR(n.y + n.height / 2, p.y + p.height / 2, 2) << "the name is centred on its plate";
  EXPECT_GT(p.y, backdrop->getBounds(box.get()).y) << "the plate is under the head";

  // The right speaker mirrors it.
  tap(320, 500);
  EXPECT_DOUBLE_EQ(backdrop->x(), 640 - PlotTalkView::HEAD_INSET - PlotTalkView::HEAD_SIZE - 5);
  EXPECT_GT(plate->x(), 320);

  // The picture: the backdrop shows beside the head's corner, the plate around the name.
  testsupport::RenderFixture render;
  ASSERT_TRUE(render.ok());
  tap(320, 500);  // ends the plot; show the first line again on the picture's stage
  talk->story(7);
  render.stage().addChild(view);
  auto snap = render.snap();
  ASSERT_TRUE(snap && snap->ok());
  const int boxTop = static_cast<int>(PlotTalkView::BOX_Y);
  EXPECT_TRUE(snap->at(static_cast<int>(headX - 3), boxTop - 8).near(0x2060C0, 12)) << snap->at(7, boxTop - 8).text();
  EXPECT_TRUE(snap->at(static_cast<int>(p.x + 3), boxTop + static_cast<int>(p.y + 3)).near(0xC03020, 12));
  render.renderer().renderFrame(render.stage());
  EXPECT_TRUE(render.renderer().savePng(testsupport::outputPath("plot_box.png")));
  view->removeFromParent();
}

TEST(PlotMarkup, OnlyWhitelistedTags) {
  EXPECT_EQ(PlotTalkView::cleanMarkup("<font color=\"#ff0000\" face=\"x\">红</font>"), "<font color=\"#ff0000\">红</font>");
  EXPECT_EQ(PlotTalkView::cleanMarkup("a<br/>b<b>c</b>"), "a<br>b<b>c</b>");
  EXPECT_EQ(PlotTalkView::cleanMarkup("<a href=\"http://x\">点</a><img src=\"y\">"), "点");
  EXPECT_EQ(PlotTalkView::cleanMarkup("<u>下</u><p align='center'>中</p>"), "下中");
  EXPECT_EQ(PlotTalkView::cleanMarkup("3 < 4"), "3 < 4");
}

namespace {
// The former regex reading of the markup, kept here as the reference on short texts.
std::string regexReference(const std::string& html) {
  static const std::regex tag(R"(<\s*(/?)\s*([a-zA-Z]+)([^>]*)>)");
  static const std::regex attr(R"re(\b(color|size)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))re");
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    out += html.substr(last, static_cast<std::size_t>(m.position()) - last);
    last = static_cast<std::size_t>(m.position() + m.length());
    std::string name = m[2].str();
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool closing = !m[1].str().empty();
    if (name == "b" || name == "br") {
      out += closing ? "</" + name + ">" : "<" + name + ">";
    } else if (name == "font") {
      if (closing) {
        out += "</font>";
      } else {
        std::string attrs;
        const std::string a = m[3].str();
        for (auto at = std::sregex_iterator(a.begin(), a.end(), attr); at != std::sregex_iterator(); ++at)
          attrs += " " + (*at)[1].str() + "=" + (*at)[2].str();
        out += "<font" + attrs + ">";
      }
    }
  }
  return out + html.substr(last);
}
}  // namespace

// Texts built from the pieces markup is made of, well-formed or not: the scanner reads them as
// the regex did.
TEST(PlotMarkup, ReadsEveryTextAsTheRegexDid) {
  const char* pieces[] = {"<", ">", "/", " ", "\t", "font", "FONT", "b", "br", "p", "color", "size", "bgcolor",
                          "=", "\"", "'", "#ff0000", "2", "红", "x", "_", "<font color=\"#0f0\">", "</font>"};
  std::mt19937 rng(21);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 14);
  for (int n = 0; n < 4000; ++n) {
    std::string text;
    for (std::size_t k = length(rng); k > 0; --k) text += pieces[piece(rng)];
    ASSERT_EQ(PlotTalkView::cleanMarkup(text), regexReference(text)) << text;
  }
  const char* fixed[] = {"<font  color = '#fff'  size=20 face=x>一</font >", "< b >粗</ b>", "<font color=\"#f00>断",
                         "<font color=>空</font>", "<fontcolor=1>x", "<font2 size=3>y", "a<<b>>c", "<>"};
  for (const char* text : fixed) EXPECT_EQ(PlotTalkView::cleanMarkup(text), regexReference(text)) << text;
}

// Long lines with long or unclosed tags, which overflowed the regex engine's stack: the result is
// the text itself (an unclosed tag is text) or the tag dropped.
TEST(PlotMarkup, LongLinesAndUnclosedTagsAreText) {
  for (std::size_t kb : {1u, 16u, 64u, 256u}) {
    SCOPED_TRACE(kb);
    const std::string body(kb * 1024, 'a');
    EXPECT_EQ(PlotTalkView::cleanMarkup("<font color=\"" + body), "<font color=\"" + body);
    EXPECT_EQ(PlotTalkView::cleanMarkup("<p " + body + ">x"), "x");
    EXPECT_EQ(PlotTalkView::cleanMarkup("<font size=1 " + body + ">x"), "<font size=1>x");
    std::string many;
    for (std::size_t i = 0; i < kb * 256; ++i) many += "<a ";
    EXPECT_EQ(PlotTalkView::cleanMarkup(many), many);
    std::string quotes = "<font";
    for (std::size_t i = 0; i < kb * 128; ++i) quotes += " color=\"x";
    // Pairs of quotes: color="x color=" kept each time, the text between dropped with the tag.
    const std::string cleaned = PlotTalkView::cleanMarkup(quotes + ">after");
    EXPECT_EQ(cleaned.substr(0, 22), "<font color=\"x color=\"");
    EXPECT_EQ(cleaned.substr(cleaned.size() - 6), ">after");
  }
}
