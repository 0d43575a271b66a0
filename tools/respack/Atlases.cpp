#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {
std::vector<Tex> named(const std::vector<std::string>& names, int w, int h) {
  std::vector<Tex> out;
  for (const auto& n : names) out.push_back({n, w, h});
  return out;
}
std::vector<Tex> numbered(const std::string& prefix, int from, int to, int w, int h) {
  std::vector<Tex> out;
  for (int i = from; i <= to; ++i) out.push_back({prefix + std::to_string(i), w, h});
  return out;
}
template <class... V>
std::vector<Tex> join(V... parts) {
  std::vector<Tex> out;
  (out.insert(out.end(), parts.begin(), parts.end()), ...);
  return out;
}
}  // namespace

const std::vector<AtlasSpec>& atlases() {
  static const std::vector<AtlasSpec> list = {
      // The main atlas of the shared manager: HUD, chat and result-screen pieces.
      {"atf_a/common", "global", true,
       // The HUD is kept low so the screens above keep their room: the bar (drawn twice, the left
       // half and its mirror) is 60 high under a 30-point strip that holds the ticker, the input
       // line and the chat and send buttons; the adventure face in the middle covers its 70 x 90
       // touch area and rises above the strip. The chat panel spans the screen, 523 high.
       join(named({"bottomBg"}, 320, 60), named({"msgBg"}, 640, 30), named({"chatBoxBg"}, 640, 523),
            named({"dealBoxBg"}, 300, 80), named({"bottomHome", "bottomRole", "bottomEquip", "bottomBag"}, 80, 52),
            named({"chatBtn1", "chatBtn2"}, 52, 28), named({"sendBtn"}, 64, 28),
            named({"chatClose", "showBtn", "privateChatBtn", "addFriendBtn", "closeDealBtn", "globalBtn4",
                   "globalBtn5"},
                  96, 64),
            // The adventure face sits inside its touch area, the gauge as a rim round it, the
            // backdrop a rim round that; the rule above is a hairline.
            named({"bg2"}, 74, 94), named({"bg3", "bg4"}, 70, 90), named({"bg1"}, 62, 82),
            named({"fightText"}, 56, 20), named({"midLine"}, 74, 2), named({"gateRed"}, 120, 40),
            // The count badge on the bag button (and the tower's inspire button): a small plate
            // that stays inside the screen at the bag button's corner.
            named({"numBg"}, 36, 30),
            named({"world0", "world1", "guild0", "guild1", "private0", "private1", "world", "guild", "private", "to"},
                  64, 32),
            // ---- Widget kit II: item, skill and hero widgets, list rows, hero panel ----
            numbered("smBorder", 1, 5, 90, 90), named({"level_bg"}, 40, 24),
            named({"heroNull", "heroNo", "arm_box", "clothes_box", "shoe_box", "jewelry_box", "out_ack", "inside_ack",
                   "light_ack", "air_ack", "gestboxBg", "skillNull2", "panelBg", "bookInfoBg"},
                  100, 100),
            named({"addSign"}, 30, 30), named({"mergeBoxBg"}, 150, 150), named({"gestNameBg"}, 120, 30),
            named({"mergeBoxPoint"}, 20, 20), numbered("lightSide", 1, 4, 54, 54), named({"gestPoint"}, 16, 16),
            named({"nameBg1"}, 200, 30), named({"yellowLine"}, 500, 4), named({"globalBtn1"}, 180, 70),
            named({"globalBtn2"}, 120, 56), named({"skillLock", "skillNull"}, 80, 80),
            numbered("skillBorder", 1, 5, 86, 86), named({"skill_chose_status"}, 104, 104),
            numbered("icon_pos_", 1, 3, 36, 39), numbered("icon_team_", 1, 3, 30, 30), numbered("side", 1, 2, 30, 30),
            numbered("choseBorder", 1, 5, 104, 104), named({"star0"}, 20, 34), named({"star1"}, 34, 34),
            named({"star2"}, 100, 34), named({"exp_bg"}, 190, 40), named({"expVal1"}, 340, 26),
            named({"choseBoxBg"}, 306, 121), named({"choseBox0", "choseBox1"}, 40, 40),
            named({"gold", "silver", "icon_power", "icon_break"}, 30, 30), named({"pos_mid"}, 40, 30),
            named({"heroBoxBg"}, 80, 80), named({"buttomBg2"}, 640, 80),
            named({"mapBorder"}, 109, 420), named({"mapTitleBg"}, 109, 36), named({"mapChoseBorder"}, 121, 432),
            named({"pro_bg1"}, 300, 36), named({"AC_Arrow"}, 40, 24), named({"yellowLine_1"}, 500, 4), named({"gemBorder"}, 40, 40), named({"gemClose"}, 20, 20),
            named({"topSign"}, 70, 60),
            // The attribute panel's power background runs down under its two attribute pages.
            named({"pro_bg"}, 300, 190), named({"expbox_bg"}, 300, 60),
            named({"exp_box_val"}, 160, 14), named({"icon_book", "break_icon_btn"}, 50, 50),
            named({"pro_left", "pro_right"}, 20, 40), named({"page_light", "page_dark"}, 14, 14),
            named({"icon_bg"}, 70, 70), numbered("main_attr_", 1, 3, 40, 40), named({"titleBtn"}, 160, 40),
            templeSharedTextures(), gemSharedTextures()
            // ---- end of widget kit II ----
            ,
            // ---- Home screen, settings and plot dialogue ----
            named({"proBgHome"}, 400, 120), named({"dragon"}, 60, 120), named({"expBar"}, 300, 14),
            named({"mall", "ybBtn", "lotteryBtn", "activeBtn", "fristPayBtn", "wulin", "shenbing", "gameSetBtn",
                   "bubble"},
                  70, 70),
            // The gift's countdown ("00:04:59") is written under it in a box as wide as the picture.
            named({"prizeBtn"}, 90, 70),
            named({"heraldBg"}, 160, 40), numbered("ui", 1, 8, 90, 80), numbered("monCard", 1, 6, 70, 70),
            numbered("taskBtn_", 0, 3, 70, 70), numbered("pk_role_", 1, 8, 100, 120), named({"plotNameBg"}, 140, 40),
            named({"navBg"}, 640, 70), numbered("head", 1, 4, 90, 90)
            // ---- end of home screen, settings and plot dialogue ----
            )},
      // ---- The module groups "Home" and "GameSet" ----
      {"atf_a/home", "home", false, named({"bg_main"}, 640, 960)},
      {"atf_a/gameSet", "gameSet", false, named({"listBg"}, 600, 100)},
      // ---- end of the module groups "Home" and "GameSet" ----
      // ---- The hero-visit group: the hero card's frame tiles by rank, and "goTeam" ----
      {"atf_a/heroVisit", "heroVisit", false,
       join(named({"border0_1", "border0_3", "border1_1", "border1_3", "border2_1", "border2_3", "border3_1",
                   "border3_3"},
                  60, 50),
            named({"border0_2", "border1_2", "border2_2", "border3_2"}, 20, 60), named({"goTeam"}, 120, 40),
            templeVisitTextures())},
      // ---- end of the hero-visit group ----
      heroTempleAtlas(), getTokenAtlas(),
      heroBookAtlas(), heroBreakShowAtlas(), uiHeroVisitAtlas(),
      arenaAtlas(),
      topAtlas(),
      {"atf_a/common", "skill", true, numbered("skill", 1, 12, 80, 80)},
      {"atf_a/common", "bskill", true, numbered("bskill", 1, 12, 100, 100)},
      {"atf_a/common", "heroHead", true, numbered("h", 1, 12, 90, 90)},
      {"atf_a/common", "commonEffect", true, numbered("commonEffect", 1, 8, 64, 64)},
      {"Resource/common", "PropsBoxEct", false, numbered("propsect_", 1, 8, 100, 100)},
      // ---- Widget kit I (texts, buttons, frames, dialogs, toasts, banners, tabs, bars, badges) ----
      // Frame tiles are at least as wide as their column step (64 and 90); the web bar is 76 high,
      // where the page below it starts.
      {"atf_a/common", "widgets1", true,
       // "globalBtn1" and "globalBtn2" stand in the global atlas already.
       join(named({"navBtn0", "navBtn1"}, 130, 52), encounterWidgetTextures(),
            named({"windowCloseBtn"}, 60, 60), named({"closeBtn"}, 56, 56), named({"titleBg"}, 320, 72),
            named({"commonBg1"}, 32, 64), named({"commonBg2"}, 64, 64), named({"leftTop"}, 45, 95),
            named({"leftMiddle"}, 45, 40), named({"leftBottom"}, 45, 45), named({"middleTop"}, 90, 95),
            named({"middleMid"}, 90, 40), named({"middleBottom"}, 90, 45), named({"titleBg1"}, 260, 60),
            named({"yellowBg"}, 100, 100), named({"greenGridBg"}, 101, 101), named({"pubicMsgBg"}, 440, 60),
            named({"sessMv1"}, 120, 90), named({"sessMv2"}, 640, 140), named({"sessMv3"}, 320, 110),
            named({"sessMv4"}, 48, 64), named({"GeffectBg1", "GeffectBg2"}, 256, 256),
            named({"GeffectWord"}, 240, 90), named({"top_bg"}, 640, 100), named({"vip_ico"}, 34, 26),
            named({"xiaoquanquan"}, 24, 24), numbered("can", 1, 4, 48, 48), named({"close"}, 60, 60),
            named({"side11", "side12"}, 40, 76), named({"mid"}, 64, 76), named({"shadow"}, 12, 64))},
      // The highlight ring's own atlas, loaded by each ring into its own manager.
      {"Resource/common/roundLight", "roundLight", false, numbered("light", 1, 5, 183, 183)},
      // ---- end of widget kit I ----
      // ---- Login screen: the textures of the group "Start" ----
      {"atf_a/start", "start", false,
       join(named({"bg_start"}, 640, 960), named({"passport", "panelReg", "panelLogin"}, 120, 60),
            named({"inter"}, 240, 90), named({"server"}, 160, 60), named({"fast", "login", "reg"}, 180, 70),
            named({"okBtn"}, 160, 64), named({"serverListBg"}, 520, 640), named({"serverBoxBg"}, 400, 60),
            named({"loginBox"}, 560, 480), named({"errorBg"}, 520, 300), named({"loading_bg"}, 560, 40),
            named({"loading_val"}, 529, 24))},
      // ---- end of login screen ----
      // ---- Role creation: the textures of the group "RoleReg" ----
      {"atf_a/roleReg", "roleReg", false,
       join(named({"bg_1", "bg_2"}, 640, 480), named({"title_1"}, 300, 70), named({"title_2"}, 60, 70),
            numbered("role_", 1, 4, 130, 300), named({"light"}, 142, 700), named({"blood"}, 640, 960),
            named({"nameTitle"}, 90, 40), named({"nameBox"}, 280, 56), named({"randNameBtn"}, 70, 60),
            named({"okBtn"}, 180, 70))},
      // ---- end of role creation ----
      rechargeAtlas(), cardAtlas(), vipAtlas(),
      mallAtlas("mall"), mallAtlas("lottery"), mallAtlas("active"),
      // ---- The hero screens' groups and their fixtures' pictures (TeamArt.cpp) ----
      teamAtlas("team"), teamAtlas("mental"), teamAtlas("heroMind"), teamAtlas("swapMind"), teamAtlas("actionSkill"),
      teamAtlas("heroPage"),
      pickerAtlas("swapMindDiscs"), pickerAtlas("picker"),
      // ---- end of the hero screens' groups ----
      // ---- Role page and hero information (RolePageArt.cpp) ----
      rolePageAtlas("role"), rolePageAtlas("heroInfo"),
      // ---- end of role page and hero information ----
      // ---- Equipment detail and crafting (Equip2Art.cpp) ----
      equip2Atlas("equipInfo"), equip2Atlas("equipMake"),
      // ---- end of equipment detail and crafting ----
      // ---- Bag and pawn exchange (BagArt.cpp) ----
      bagAtlas("bag"), bagAtlas("hock"), bagAtlas("bagShared"),
      // ---- end of bag and pawn exchange ----
  };
  return list;
}

const std::vector<int>& itemIcons() {
  // One list for every screen's icons (the bag, the shop's goods, the manuals, the role page's
  // worn pieces), so each has its size record and shows cut to its icon.
  static const std::vector<int> ids = [] {
    std::vector<int> v = {1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   239,
                          266,  267,  1001, 1002, 1110, 1120, 1130, 1140, 1150, 1160, 1170,
                          2001, 2002, 3001, 4001, 4002, 4101, 5102, 6001, 6002, 6003};
    for (int id = 3101; id <= 3111; ++id) v.push_back(id);
    return v;
  }();
  return ids;
}

const std::vector<int>& heroHeads() {
  static const std::vector<int> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  return ids;
}

const std::vector<int>& headFiles() {
  static const std::vector<int> ids = {1, 2, 3, 4, 101, 102, 103, 201, 202};
  return ids;
}

const std::vector<int>& heroBodies() {
  static const std::vector<int> ids = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
  return ids;
}

void writeAtlases(Out& out) {
  for (const auto& sheet : atlases()) writeSheet(out, sheet);
  // Item icons: the icon drawn at its real size in the top-left corner of a 128 x 128 texture.
  for (int id : itemIcons()) {
    SDL_Surface* s = newSurface(128, 128);
    const std::string name = "item" + std::to_string(id);
    panel(s, {0, 0, 80, 80}, colourOf(name), name);
    out.write("atf_a/item/" + name + ".atf", platform::atf::wrap(pngBytes(s)));
    SDL_FreeSurface(s);
  }
  for (int id : headFiles()) {
    SDL_Surface* s = newSurface(128, 128);
    figure(s, {0, 0, 120, 120}, id);
    out.write("atf_a/headImg/" + std::to_string(id) + ".atf", platform::atf::wrap(pngBytes(s)));
    // The battle's preload reads the same portraits from the "atf" tree.
    out.write("atf/headImg/" + std::to_string(id) + ".atf", platform::atf::wrap(pngBytes(s)));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
