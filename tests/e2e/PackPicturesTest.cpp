// The generated pack's pictures read from its files: a hero's portrait is a figure of that hero,
// and rings and glows let what they ring show through their middle.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/texture/AtfContainer.h"
#include "support/pack/OnThePack.h"
#include "support/pack/PackLook.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// A picture of the pack (PNG, or PNG in the texture container), as RGBA.
Surface load(const std::string& rel) {
  Surface none(nullptr, SDL_FreeSurface);
  std::ifstream in(testsupport::packDir() / rel, std::ios::binary);
  if (!in) return none;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::ByteView view(bytes.data(), bytes.size());
  if (platform::atf::isAtf(view))
    if (auto p = platform::atf::payload(view)) view = *p;
  SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(view.data(), static_cast<int>(view.size())), 1);
  if (!raw) return none;
  Surface s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  SDL_FreeSurface(raw);
  return s;
}

std::uint32_t rgbaAt(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
  return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

// A region of an atlas by its name in the atlas's XML.
bool region(const std::string& xmlRel, const std::string& name, SDL_Rect& out) {
  std::ifstream in(testsupport::packDir() / xmlRel);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex sub("<SubTexture name=\"" + name + "\" x=\"([0-9]+)\" y=\"([0-9]+)\" width=\"([0-9]+)\" height=\"([0-9]+)\"");
  std::smatch m;
  if (!std::regex_search(xml, m, sub)) return false;
  out = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
  return true;
}

class PackPictures : public testsupport::OnThePackTest {};

std::vector<int> allSizes() {
  std::vector<int> all = testsupport::kLabelSizes;
  all.insert(all.end(), testsupport::kButtonCaptionSizes.begin(), testsupport::kButtonCaptionSizes.end());
  return all;
}

}  // namespace

// Each head file shows a figure: no one colour fills most of it (a plate with a number would),
// and two heroes differ over a good part of the picture.
TEST_F(PackPictures, HeroPortraitsAreFiguresDistinctPerHero) {
  const int ids[] = {1, 2, 3, 4, 101, 102, 103, 201, 202};
  std::map<int, Surface> heads;
  for (int id : ids) {
    auto s = load("atf_a/headImg/" + std::to_string(id) + ".atf");
    ASSERT_TRUE(s) << id;
    std::map<std::uint32_t, int> counts;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) ++counts[rgbaAt(s.get(), x, y)];
    int most = 0;
    for (const auto& [c, n] : counts) most = std::max(most, n);
    EXPECT_LT(most, 120 * 120 * 6 / 10) << "head " << id << " is mostly one colour";
    heads.emplace(id, std::move(s));
  }
  for (auto a = heads.begin(); a != heads.end(); ++a)
    for (auto b = std::next(a); b != heads.end(); ++b) {
      int differ = 0;
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) differ += rgbaAt(a->second.get(), x, y) != rgbaAt(b->second.get(), x, y);
      EXPECT_GT(differ, 120 * 120 * 3 / 10) << "heads " << a->first << " and " << b->first << " look alike";
    }
}

// A ring's middle is clear and its edge is lit; role creation's light rings the portrait only,
// and its blood leaves the name bar below the portrait clear.
TEST_F(PackPictures, RingsAndGlowsHaveAClearMiddle) {
  struct Case {
    const char* atlas;  // without extension
    const char* name;
    SDL_Point middle;  // in the picture
    SDL_Point lit;     // a point of the ring's band
  };
  const Case cases[] = {
      {"Resource/common/roundLight/roundLight", "light1", {91, 91}, {91, 9}},
      {"Resource/common/roundLight/roundLight", "light3", {91, 91}, {91, 12}},
      {"Resource/common/roundLight/roundLight", "light5", {91, 91}, {91, 15}},
      {"atf_a/roleReg/roleReg", "light", {71, 150}, {5, 150}},
  };
  for (const auto& c : cases) {
    SDL_Rect r;
    ASSERT_TRUE(region(std::string(c.atlas) + ".xml", c.name, r)) << c.name;
    auto page = load(std::string(c.atlas) + ".png");
    ASSERT_TRUE(page) << c.atlas;
    EXPECT_EQ(rgbaAt(page.get(), r.x + c.middle.x, r.y + c.middle.y) & 0xFF, 0u) << c.name << " hides its middle";
    int lit = 0;
    for (int d = -6; d <= 6; ++d)
      lit = std::max<int>(lit, rgbaAt(page.get(), r.x + c.lit.x + (c.lit.x < 20 ? d + 6 : 0), r.y + c.lit.y + (c.lit.x < 20 ? 0 : d)) & 0xFF);
    EXPECT_GT(lit, 100) << c.name << " shows no ring";
  }
  // Under the portrait (300 high) the light and the blood leave the screen as it is.
  for (const char* name : {"light", "blood"}) {
    SDL_Rect r;
    ASSERT_TRUE(region("atf_a/roleReg/roleReg.xml", name, r)) << name;
    auto page = load("atf_a/roleReg/roleReg.png");
    ASSERT_TRUE(page);
    int opaque = 0;
    for (int y = r.y + 320; y < r.y + r.h; y += 4)
      for (int x = r.x; x < r.x + std::min(r.w, 142); x += 4) opaque += (rgbaAt(page.get(), x, y) & 0xFF) > 0;
    EXPECT_EQ(opaque, 0) << name << " covers the name bar";
  }
}

// Pictures a player taps or must recognise say what they open or are, in the game's words: the
// caption is written on the picture itself (also the feature screens' buttons that their screens
// leave without a caption, and the figures' names on a background that the screen leaves bare).
TEST_F(PackPictures, TappedPicturesCarryTheirCaption) {
  struct Case {
    const char* atlas;  // without extension
    const char* image;  // the page's extension
    const char* name;
    const char* caption;
  };
  const Case cases[] = {
      {"atf_a/common/global", ".atf", "icon_book", "英雄录"},
      {"atf_a/roleReg/roleReg", ".png", "nameTitle", "名字"},
      {"atf_a/biwuchang/biwuchang", ".png", "biwuBtn01", "排名赛"},
      {"atf_a/biwuchang/biwuchang", ".png", "biwuBtn04", "操练"},
      {"atf_a/biwuchang/biwuchang", ".png", "biwujiangli", "奖励"},
      {"atf_a/biwuchang/biwuchang", ".png", "biwuzhankuang", "战况"},
      {"Resource/activity/shilianta/shilianta", ".png", "SLT_saodang", "扫荡"},
      {"Resource/activity/shilianta/shilianta", ".png", "SLT_refresh", "刷新"},
      {"atf_a/fuben/fuben", ".atf", "hard1", "困难"},
      {"atf_a/fuben/fuben", ".atf", "gobackBigmap", "返回"},
      {"Resource/activity/GMD", ".png", "lijifuhuo", "立即复活"},
      {"Resource/activity/GMD", ".png", "guwu", "鼓舞"},
      // A tab's chosen skin says what its plain skin says.
      {"atf_a/side/side", ".png", "sideBtnOn", "阵营"},
      {"atf_a/side/side", ".png", "swapBtnOn", "交换"},
      {"atf_a/task/task", ".png", "goBtn", "前往"},
      {"atf_a/team/team", ".png", "teamBuff", "加成"},
      {"atf_a/team/team", ".png", "templeBtn", "名人堂"},
      {"atf_a/roleReg/roleReg", ".png", "title_1", "创建角色"},
      {"atf_a/mall/mall", ".png", "nextRefresh", "下次刷新"},
      {"atf_a/hock/hock", ".png", "bg_hock", "剩余次数"},
      {"atf_a/hock/hock", ".png", "bg_hock", "消耗元宝"},
      {"atf_a/hock/hock", ".png", "bg_hock", "获得银两"},
      {"atf_a/heroInfo/heroInfo", ".png", "probg", "气血成长"},
      {"atf_a/heroInfo/heroInfo", ".png", "probg", "身法成长"},
      {"atf_a/heroInfo/heroInfo", ".png", "probg", "绝技"},
  };
  for (const auto& c : cases) {
    SDL_Rect r;
    ASSERT_TRUE(region(std::string(c.atlas) + ".xml", c.name, r)) << c.name;
    auto page = load(std::string(c.atlas) + c.image);
    ASSERT_TRUE(page) << c.atlas;
    EXPECT_TRUE(testsupport::nameDrawnIn(page.get(), r, c.caption, allSizes())) << c.name << " does not say \"" << c.caption << "\"";
  }
}

// A button's caption reads at the button's size: on a 50-point button a player reads it at 18
// to 22 points, as the captions the screens write on theirs; a label's small type is not enough.
TEST_F(PackPictures, ButtonCaptionsReadAtTheirButtonsSize) {
  struct Case {
    const char* atlas;  // without extension; null: the picture is a file of its own
    const char* image;  // the page's extension, or the file
    const char* name;
    const char* caption;
  };
  const Case cases[] = {
      {"atf_a/start/start", ".png", "inter", "进入游戏"},
      {"atf_a/start/start", ".png", "server", "选择服务器"},
      {"atf_a/start/start", ".png", "login", "登录"},
      {"atf_a/start/start", ".png", "passport", "账号"},
      {"Resource/activity/shilianta/shilianta", ".png", "SLT_saodang", "扫荡"},
      {"Resource/activity/GMD", ".png", "lijifuhuo", "立即复活"},
      {nullptr, "Resource/fuben/saodangWord.png", "saodangWord", "扫荡结果"},
  };
  for (const auto& c : cases) {
    auto page = load(c.atlas ? std::string(c.atlas) + c.image : std::string(c.image));
    ASSERT_TRUE(page) << c.name;
    SDL_Rect r{0, 0, page->w, page->h};
    if (c.atlas) {
      ASSERT_TRUE(region(std::string(c.atlas) + ".xml", c.name, r)) << c.name;
    }
    // About a third of the height, and no more than a tall button's caption needs.
    const double least = 0.35 * std::min(r.h, 70);
    std::vector<int> sizes;
    for (int size : testsupport::kButtonCaptionSizes)
      if (size >= least) sizes.push_back(size);
    EXPECT_TRUE(testsupport::nameDrawnIn(page.get(), r, c.caption, sizes))
        << c.name << " (" << r.w << " x " << r.h << ") does not say \"" << c.caption << "\" at " << int(least + 0.5)
        << " points or more";
  }
}

// An empty slot says its kind above the corner where the page lays its plus mark (10 in from the
// bottom-right edges: from x 42, y 42 of the 100-point picture), so that the mark never hides it.
TEST_F(PackPictures, EmptySlotsSayTheirKindAboveThePlusMark) {
  auto page = load("atf_a/common/global.atf");
  ASSERT_TRUE(page);
  const std::pair<const char*, const char*> slots[] = {
      {"arm_box", "攻击"}, {"clothes_box", "防御"}, {"shoe_box", "身法"}, {"jewelry_box", "气血"},
      {"out_ack", "攻击"}, {"inside_ack", "防御"}, {"light_ack", "身法"}, {"air_ack", "气血"}};
  for (const auto& [name, kind] : slots) {
    SDL_Rect r;
    ASSERT_TRUE(region("atf_a/common/global.xml", name, r)) << name;
    const SDL_Rect above{r.x, r.y, r.w, 42};
    EXPECT_TRUE(testsupport::nameDrawnIn(page.get(), above, kind))
        << name << " does not say \"" << kind << "\" above the mark";
  }
}

// The plus mark that a host lays on a slot or a head is a plus on a clear ground: its middle and
// its arms are lit, its corners let what it lies on show (the slot's kind, the head's frame).
TEST_F(PackPictures, ThePlusMarkIsAPlusOnAClearGround) {
  auto page = load("atf_a/common/widgets1.atf");
  ASSERT_TRUE(page);
  for (const char* name : {"can1", "can2", "can3", "can4"}) {
    SDL_Rect r;
    ASSERT_TRUE(region("atf_a/common/widgets1.xml", name, r)) << name;
    const int cx = r.x + r.w / 2, cy = r.y + r.h / 2, arm = r.w / 4;
    for (const SDL_Point p : {SDL_Point{cx, cy}, {cx - arm, cy}, {cx + arm, cy}, {cx, cy - arm}, {cx, cy + arm}})
      EXPECT_EQ(rgbaAt(page.get(), p.x, p.y) & 0xFF, 0xFFu) << name << " is not lit at " << p.x - r.x << "," << p.y - r.y;
    for (const SDL_Point p : {SDL_Point{r.x + 3, r.y + 3}, {r.x + r.w - 4, r.y + 3}, {r.x + 3, r.y + r.h - 4},
                              {r.x + r.w - 4, r.y + r.h - 4}})
      EXPECT_EQ(rgbaAt(page.get(), p.x, p.y) & 0xFF, 0u) << name << " hides what lies under its corner";
  }
}

// The role page's formation button shows the formation's nine cells where the page puts its marks
// (columns 22 apart from x 3, rows 29 apart from y 7), each with a clear middle for the mark.
TEST_F(PackPictures, TheFormationButtonShowsItsNineCells) {
  SDL_Rect r;
  ASSERT_TRUE(region("atf_a/role/role.xml", "teamBtn", r));
  auto page = load("atf_a/role/role.png");
  ASSERT_TRUE(page);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const int x = r.x + 3 + col * 22, y = r.y + 7 + row * 29;
      EXPECT_NE(rgbaAt(page.get(), x, y + 11) >> 8, rgbaAt(page.get(), x + 9, y + 11) >> 8)
          << "cell " << row << "," << col << " has no edge";
    }
}

// A frame's tiles are drawn side by side at fractional places, smoothed: each samples one pixel
// past its edge, which must be the tile's own edge again and not the atlas's empty gap (a seam
// would cross the frame).
TEST_F(PackPictures, AtlasPicturesRepeatTheirEdgeIntoTheGapAroundThem) {
  for (const char* name : {"middleMid", "middleTop", "leftMiddle", "middleBottom"}) {
    SDL_Rect r;
    ASSERT_TRUE(region("atf_a/common/widgets1.xml", name, r)) << name;
    auto page = load("atf_a/common/widgets1.atf");
    ASSERT_TRUE(page);
    const int mx = r.x + r.w / 2, my = r.y + r.h / 2;
    EXPECT_EQ(rgbaAt(page.get(), r.x - 1, my), rgbaAt(page.get(), r.x, my)) << name << " left";
    EXPECT_EQ(rgbaAt(page.get(), r.x + r.w, my), rgbaAt(page.get(), r.x + r.w - 1, my)) << name << " right";
    EXPECT_EQ(rgbaAt(page.get(), mx, r.y - 1), rgbaAt(page.get(), mx, r.y)) << name << " top";
    EXPECT_EQ(rgbaAt(page.get(), mx, r.y + r.h), rgbaAt(page.get(), mx, r.y + r.h - 1)) << name << " bottom";
  }
}

// The attribute panel's power background lies under the power row and the two attribute pages:
// dark at the top, parchment below, and whole: its bottom border is one colour between its corner
// studs, with nothing of its neighbour in the atlas drawn over it.
TEST_F(PackPictures, TheAttributePanelIsDarkAboveAndWholeParchmentBelow) {
  SDL_Rect r;
  ASSERT_TRUE(region("atf_a/common/global.xml", "pro_bg", r));
  auto page = load("atf_a/common/global.atf");
  ASSERT_TRUE(page);
  ASSERT_GE(r.h, 180) << "the picture stops above the attribute pages";
  const auto at = [&](int x, int y) { return rgbaAt(page.get(), r.x + x, r.y + y) >> 8; };
  const double dark = testsupport::contrastOf(0xFFFFFF, at(r.w / 2, 30));
  EXPECT_GE(dark, 4.5) << "white does not read on the top band";
  for (int y = 75; y < r.h - 10; y += 20)
    for (int x = 30; x < r.w - 30; x += 30) {
      EXPECT_GE(testsupport::contrastOf(0x2F2108, at(x, y)), 4.5) << "dark names do not read at " << x << ", " << y;
      EXPECT_GE(testsupport::contrastOf(0x94160A, at(x, y)), 4.5) << "dark values do not read at " << x << ", " << y;
    }
  for (int x = 20; x < r.w - 20; ++x) EXPECT_EQ(at(x, r.h - 1), at(20, r.h - 1)) << "bottom edge at x " << x;
}

// A step button's sign reads at the button's size: the plus's two bars and the minus's one bar
// are white, at least two fifths of the button long and a few points thick, in its middle.
TEST_F(PackPictures, StepButtonsShowTheirSignAtTheButtonsSize) {
  struct Case {
    const char* atlas;  // without extension
    const char* name;
    bool plus;
  };
  const Case cases[] = {
      {"atf_a/common/picker", "addBtn", true},
      {"atf_a/common/bagShared", "reduceBtn", false},
      {"atf_a/chuangdang/chuangdang", "gateSaodangPlusBtn", true},
      {"atf_a/chuangdang/chuangdang", "gateSaodangSubBtn", false},
  };
  for (const auto& c : cases) {
    SDL_Rect r;
    ASSERT_TRUE(region(std::string(c.atlas) + ".xml", c.name, r)) << c.name;
    auto page = load(std::string(c.atlas) + ".png");
    ASSERT_TRUE(page) << c.atlas;
    const auto ink = testsupport::whiteInkIn(page.get(), r);
    ASSERT_GT(ink.pixels, 0) << c.name << " shows no sign";
    EXPECT_GE(ink.box.w * 5, r.w * 2) << c.name << ": its sign is " << ink.box.w << " wide on " << r.w;
    if (c.plus)
      EXPECT_GE(ink.box.h * 5, r.h * 2) << c.name << ": its plus is " << ink.box.h << " high on " << r.h;
    else
      EXPECT_LE(ink.box.h * 4, r.h) << c.name << ": its minus is " << ink.box.h << " high on " << r.h;
    // Bars, not hairlines: a plus of two bars 3 thick fills at least 6 times its length.
    EXPECT_GE(ink.pixels, ink.box.w * (c.plus ? 5 : 3)) << c.name << ": its sign is a hairline";
    const int mx = ink.box.x + ink.box.w / 2 - r.x, my = ink.box.y + ink.box.h / 2 - r.y;
    EXPECT_NEAR(mx, r.w / 2, 2) << c.name << " off its middle";
    EXPECT_NEAR(my, r.h / 2, 2) << c.name << " off its middle";
  }
}
