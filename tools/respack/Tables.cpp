#include <sstream>

#include "tools/respack/Pack.h"

namespace respack {

namespace {

struct Res {
  const char* id;
  const char* type;
  const char* path;
};

// The shared manager's common group, entry for entry.
const std::vector<Res> kCommon2 = {
    {"1", "jpg", "./Resource/bgImg/bg_public.png"},     {"21", "dat", "./Resource/common/PropsBoxEct.xml"},
    {"22", "jpg", "./Resource/common/PropsBoxEct.png"}, {"2", "dat", "./atf_a/common/global.xml"},
    {"3", "atf", "./atf_a/common/global.atf"},          {"6", "dat", "./atf_a/common/skill.xml"},
    {"7", "png", "./atf_a/common/skill.atf"},           {"8", "dat", "./atf_a/common/bskill.xml"},
    {"9", "png", "./atf_a/common/bskill.atf"},          {"10", "dat", "./atf_a/common/heroHead.xml"},
    {"11", "jpg", "./atf_a/common/heroHead.atf"},       {"12", "dat", "./atf_a/item/itemOrgiWH.json"},
    {"12", "dat", "./atf_a/headImg/headOrgiWH.json"},   {"13", "dat", "./Resource/fight/effect.xml"},
    {"14", "dat", "./atf_a/common/commonEffect.xml"},   {"15", "jpg", "./atf_a/common/commonEffect.atf"},
    {"16", "jpg", "./Resource/fight/FightBgEffect.xml"},
    // ---- Widget kit I: its atlas in the shared manager ----
    // Its compressed atlas uploads without being awaited: "82000" waits for "global" alone.
    {"101", "dat", "./atf_a/common/widgets1.xml"},      {"102", "png", "./atf_a/common/widgets1.atf"},
    // ---- end of widget kit I ----
    // ---- Hero pages: the heads and move pictures of their fixtures (TeamArt.cpp) ----
    {"111", "dat", "./atf_a/common/heroPage.xml"},     {"112", "png", "./atf_a/common/heroPage.png"},
    // ---- end of hero pages ----
    // ---- Equipment screens: the hero strip's band and switch (EquipArt.cpp) ----
    {"121", "dat", "./atf_a/common/equipShared.xml"},  {"122", "png", "./atf_a/common/equipShared.png"},
    // ---- end of equipment screens ----
    // ---- Passive-skill wheel: the fixture's skill pictures (PickerArt.cpp) ----
    {"151", "dat", "./atf_a/common/picker.xml"},       {"152", "png", "./atf_a/common/picker.png"},
    // ---- end of passive-skill wheel ----
    // ---- Buddhist page, recipes, fragments and looting: their shared pieces (BuddhistArt.cpp) ----
    {"161", "dat", "./atf_a/common/buddhistShared.xml"}, {"162", "png", "./atf_a/common/buddhistShared.png"},
    // ---- end of Buddhist page ----
    // ---- Item use dialog: its lower button (BagArt.cpp; the raise button is the picker's "addBtn") ----
    {"163", "dat", "./atf_a/common/bagShared.xml"},    {"164", "png", "./atf_a/common/bagShared.png"},
    // ---- end of item use dialog ----
    // ---- Another player's view: its band and frame (PowerArt.cpp) ----
    {"165", "dat", "./atf_a/common/otherView.xml"},    {"166", "png", "./atf_a/common/otherView.png"},
    // ---- end of another player's view ----
};

// One group per module that has resources, named by the module name's last segment. Screens add
// their group here as they are built (with the atlases they name in Atlases.cpp).
const std::vector<std::pair<const char*, std::vector<Res>>> kModuleGroups = {
    // ---- Login screen ----
    {"Start", {{"1", "dat", "./atf_a/start/start.xml"}, {"2", "png", "./atf_a/start/start.png"}}},
    // ---- end of login screen ----
    // ---- Role creation ----
    {"RoleReg", {{"1", "dat", "./atf_a/roleReg/roleReg.xml"}, {"2", "png", "./atf_a/roleReg/roleReg.png"}}},
    // ---- end of role creation ----
    // ---- Home screen and settings ----
    {"Home", {{"1", "dat", "./atf_a/home/home.xml"}, {"2", "png", "./atf_a/home/home.png"}}},
    {"GameSet", {{"1", "dat", "./atf_a/gameSet/gameSet.xml"}, {"2", "png", "./atf_a/gameSet/gameSet.png"}}},
    {"HeroVisit", {{"1", "dat", "./atf_a/heroVisit/heroVisit.xml"}, {"2", "png", "./atf_a/heroVisit/heroVisit.png"}}},
    // The hero temple and its pages (art in TempleArt.cpp); the exchanges draw shared pictures only.
    {"HeroTemple", {{"1", "dat", "./atf_a/heroTemple/heroTemple.xml"}, {"2", "png", "./atf_a/heroTemple/heroTemple.png"}}},
    {"GetToken", {{"1", "dat", "./atf_a/getToken/getToken.xml"}, {"2", "png", "./atf_a/getToken/getToken.png"}}},
    {"SoulSwap", {}},
    // The arena (art in ArenaArt.cpp).
    {"BiWuChang", {{"1", "dat", "./atf_a/biwuchang/biwuchang.xml"}, {"2", "png", "./atf_a/biwuchang/biwuchang.png"}}},
    {"ExpSwap", {}},
    {"HeroBook", {{"1", "dat", "./atf_a/heroBook/heroBook.xml"}, {"2", "png", "./atf_a/heroBook/heroBook.png"}}},
    {"HeroBreakList", {}},
    {"HeroBreakShow",
     {{"1", "dat", "./atf_a/heroBreakShow/heroBreakShow.xml"}, {"2", "png", "./atf_a/heroBreakShow/heroBreakShow.png"}}},
    // ---- end of home screen and settings ----
    // ---- Battle: its atlas, the result backdrop and the bitmap font (art in FightArt.cpp) ----
    {"Fight2",
     {{"1", "dat", "./atf_a/fight/fight.xml"},
      {"2", "atf", "./atf_a/fight/fight.atf"},
      {"3", "png", "./Resource/fight/fightoverBg.png"},
      {"4", "dat", "./Resource/fight/fightTop.xml"},
      {"5", "png", "./Resource/fight/fontTop.png"},
      {"6", "dat", "./Resource/fight/UpgradeVipBtn.ExportJson"},
      {"7", "png", "./Resource/fight/UpgradeVipBtn.png"},
      {"8", "dat", "./Resource/fight/UpgradeVipBtn.xml"},
      {"9", "dat", "./Resource/fight/fightvictory1.ExportJson"},
      {"10", "png", "./Resource/fight/fightvictory1.png"},
      {"11", "dat", "./Resource/fight/fightvictory1.xml"},
      {"12", "dat", "./Resource/fight/fightvictory2.ExportJson"},
      {"13", "png", "./Resource/fight/fightvictory2.png"},
      {"14", "dat", "./Resource/fight/fightvictory2.xml"},
      {"15", "dat", "./Resource/fight/fightvictory3.ExportJson"},
      {"16", "png", "./Resource/fight/fightvictory3.png"},
      {"17", "dat", "./Resource/fight/fightvictory3.xml"}}},
    // ---- end of battle ----
    // ---- Formation, passive skills, comprehension and its swap (atlases in TeamArt.cpp) ----
    {"Team", {{"1", "dat", "./atf_a/team/team.xml"}, {"2", "png", "./atf_a/team/team.png"}}},
    {"Mental", {{"1", "dat", "./atf_a/mental/mental.xml"}, {"2", "png", "./atf_a/mental/mental.png"}}},
    {"HeroMind", {{"1", "dat", "./atf_a/heroMind/heroMind.xml"}, {"2", "png", "./atf_a/heroMind/heroMind.png"}}},
    {"SwapMind",
     {{"1", "dat", "./atf_a/swapMind/swapMind.xml"},
      {"2", "png", "./atf_a/swapMind/swapMind.png"},
      {"3", "dat", "./atf_a/swapMind/swapMindDiscs.xml"},
      {"4", "png", "./atf_a/swapMind/swapMindDiscs.png"}}},
    // The picker draws shared pictures only.
    {"HeroList", {}},
    {"ActionSkill",
     {{"1", "dat", "./atf_a/actionSkill/actionSkill.xml"}, {"2", "png", "./atf_a/actionSkill/actionSkill.png"}}},
    // ---- end of formation, passive skills, comprehension and its swap ----
    // ---- Role page and hero information (atlases in RolePageArt.cpp) ----
    {"Role", {{"1", "dat", "./atf_a/role/role.xml"}, {"2", "png", "./atf_a/role/role.png"}}},
    {"HeroInfo", {{"1", "dat", "./atf_a/heroInfo/heroInfo.xml"}, {"2", "png", "./atf_a/heroInfo/heroInfo.png"}}},
    // ---- end of role page and hero information ----
    // ---- Power transfer, another player's view, information sheet (art in PowerArt.cpp) ----
    {"TransPower", {{"1", "dat", "./atf_a/transPower/transPower.xml"}, {"2", "png", "./atf_a/transPower/transPower.png"}}},
    // Another player's view draws shared pictures only.
    {"Other", {}},
    {"InfoList", {{"1", "dat", "./atf_a/infoList/infoList.xml"}, {"2", "png", "./atf_a/infoList/infoList.png"}}},
    // ---- end of power transfer, another player's view, information sheet ----
    // ---- Sect screen, camp choice and disciple host (art in SectArt.cpp) ----
    {"Side", {{"1", "dat", "./atf_a/side/side.xml"}, {"2", "png", "./atf_a/side/side.png"}}},
    {"SideJoin", {{"1", "dat", "./atf_a/sideJoin/sideJoin.xml"}, {"2", "png", "./atf_a/sideJoin/sideJoin.png"}}},
    {"Student", {{"1", "dat", "./atf_a/student/student.xml"}, {"2", "png", "./atf_a/student/student.png"}}},
    {"SideLearn", {{"1", "dat", "./atf_a/sideLearn/sideLearn.xml"}, {"2", "png", "./atf_a/sideLearn/sideLearn.png"}}},
    {"SideInfo", {{"1", "dat", "./atf_a/sideInfo/sideInfo.xml"}, {"2", "png", "./atf_a/sideInfo/sideInfo.png"}}},
    {"SideSwap", {{"1", "dat", "./atf_a/sideSwap/sideSwap.xml"}, {"2", "png", "./atf_a/sideSwap/sideSwap.png"}}},
    // ---- end of sect ----
    // ---- Recharge, cards and VIP (atlases in RechargeArt.cpp) ----
    {"Recharge", {{"1", "dat", "./atf_a/recharge/recharge.xml"}, {"2", "png", "./atf_a/recharge/recharge.png"}}},
    {"Card",
     {{"1", "dat", "./atf_a/card/card.xml"},
      {"2", "png", "./atf_a/card/card.png"},
      {"3", "dat", "./atf_a/recharge/recharge.xml"},
      {"4", "png", "./atf_a/recharge/recharge.png"}}},
    {"Vip", {{"1", "dat", "./atf_a/vipScreen/vipScreen.xml"}, {"2", "png", "./atf_a/vipScreen/vipScreen.png"}}},
    // ---- end of recharge, cards and VIP ----
    // ---- Shop, lottery and events (art in MallArt.cpp) ----
    {"Mall", {{"1", "dat", "./atf_a/mall/mall.xml"}, {"2", "png", "./atf_a/mall/mall.png"}}},
    {"Lottery", {{"1", "dat", "./atf_a/lottery/lottery.xml"}, {"2", "png", "./atf_a/lottery/lottery.png"}}},
    {"Active", {{"1", "dat", "./atf_a/active/active.xml"}, {"2", "png", "./atf_a/active/active.png"}}},
    // ---- end of shop, lottery and events ----
    // The rankings (art in TopArt.cpp).
    {"Top", {{"1", "dat", "./atf_a/top/top.xml"}, {"2", "png", "./atf_a/top/top.png"}}},
    // ---- Friends and daily tasks (art in SocialArt.cpp) ----
    {"Friend", {{"1", "dat", "./atf_a/friend/friend.xml"}, {"2", "png", "./atf_a/friend/friend.png"}}},
    {"Task", {{"1", "dat", "./atf_a/task/task.xml"}, {"2", "png", "./atf_a/task/task.png"}}},
    // ---- end of friends and daily tasks ----
    // ---- Dungeon (art in DungeonArt.cpp) ----
    {"Fuben2", {{"1", "dat", "./atf_a/fuben/fuben.xml"}, {"2", "atf", "./atf_a/fuben/fuben.atf"}}},
    // ---- end of dungeon ----
    // ---- Stage adventure (art in StageArt.cpp) ----
    {"Chuangdang",
     {{"1", "dat", "./atf_a/chuangdang/chuangdang.xml"}, {"2", "png", "./atf_a/chuangdang/chuangdang.png"}}},
    // ---- end of stage adventure ----
    // ---- Equipment host (art in EquipArt.cpp) ----
    {"Equip", {{"1", "dat", "./atf_a/equip/equip.xml"}, {"2", "png", "./atf_a/equip/equip.png"}}},
    // ---- end of equipment host ----
    // ---- Manual recipes and fragments (art in BuddhistArt.cpp) ----
    {"GestMerge", {{"1", "dat", "./atf_a/gestMerge/gestMerge.xml"}, {"2", "png", "./atf_a/gestMerge/gestMerge.png"}}},
    {"GestPatchInfo",
     {{"1", "dat", "./atf_a/gestPatchInfo/gestPatchInfo.xml"},
      {"2", "png", "./atf_a/gestPatchInfo/gestPatchInfo.png"},
      {"3", "dat", "./atf_a/gestPatchInfo/gestFire.xml"},
      {"4", "png", "./atf_a/gestPatchInfo/gestFire.png"}}},
    // ---- end of manual recipes and fragments ----
    // ---- Equipment detail and crafting (art in Equip2Art.cpp) ----
    {"EquipInfo", {{"1", "dat", "./atf_a/equipInfo/equipInfo.xml"}, {"2", "png", "./atf_a/equipInfo/equipInfo.png"}}},
    {"EquipMake", {{"1", "dat", "./atf_a/equipMake/equipMake.xml"}, {"2", "png", "./atf_a/equipMake/equipMake.png"}}},
    // ---- end of equipment detail and crafting ----
    // ---- Manual chooser, detail and training (art in ManualArt.cpp) ----
    {"GestList", {{"1", "dat", "./atf_a/gestList/gestList.xml"}, {"2", "png", "./atf_a/gestList/gestList.png"}}},
    {"GestInfo", {{"1", "dat", "./atf_a/gestInfo/gestInfo.xml"}, {"2", "png", "./atf_a/gestInfo/gestInfo.png"}}},
    {"GestLearn", {{"1", "dat", "./atf_a/gestLearn/gestLearn.xml"}, {"2", "png", "./atf_a/gestLearn/gestLearn.png"}}},
    // ---- end of manual screens ----
    // ---- Bag and pawn exchange (art in BagArt.cpp) ----
    {"Bag", {{"1", "dat", "./atf_a/bag/bag.xml"}, {"2", "png", "./atf_a/bag/bag.png"}}},
    {"Hock", {{"1", "dat", "./atf_a/hock/hock.xml"}, {"2", "png", "./atf_a/hock/hock.png"}}},
    // ---- end of bag and pawn exchange ----
    // ---- Role information frame, meridian pages, divine weapon (art in MeridianArt.cpp) ----
    {"RoleInfo", {}},
    {"Bodily", {{"1", "dat", "./atf_a/bodily/bodily.xml"}, {"2", "png", "./atf_a/bodily/bodily.png"}}},
    {"Weapon", {{"1", "dat", "./atf_a/weapon/weapon.xml"}, {"2", "png", "./atf_a/weapon/weapon.png"}}},
    // ---- end of role information frame, meridian pages, divine weapon ----
};

std::string resPathXml() {
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
  auto group = [&](const char* name, const std::vector<Res>& entries) {
    x << "  <Module name=\"" << name << "\">\n";
    for (const auto& r : entries) x << "    <res id=\"" << r.id << "\" type=\"" << r.type << "\">" << r.path << "</res>\n";
    x << "  </Module>\n";
  };
  group("Common2", kCommon2);
  for (const auto& [name, entries] : kModuleGroups) group(name, entries);
  x << "</root>\n";
  return x.str();
}

// The battle effect table: frame, replay, skeletal and flying effects by their kind.
std::string effectXml() {
  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
  auto row = [&](const std::string& id, const std::string& other, int px, int py, int fx, int fy, double fps, int mode,
                 bool isNew = false, int initDst = -1) {
    x << "  <ect id=\"" << id << "\" otherId=\"" << other << "\" x=\"" << px << "\" y=\"" << py << "\" flipx=\"" << fx
      << "\" flipy=\"" << fy << "\" fps=\"" << fps << "\" playMode=\"" << mode << "\"";
    if (isNew) x << " newEct=\"1\"";
    if (initDst >= 0) x << " initDst=\"" << initDst << "\"";
    x << "/>\n";
  };
  row("deadEct", "", 99, 129, 103, -114, 15, 501);
  row("fg7", "", 71, 176, 0, 0, 20, 501);
  for (const char* id : {"fg11", "fg12", "fg15", "fg80", "fg81", "fg90", "fg91"}) row(id, "", 0, 0, 0, 0, 12, 501);
  row("angerEffect", "", 71, 91, 0, 0, 8, 501);
  for (int i = 100; i <= 110; ++i) row("fg" + std::to_string(i * 10 + 1), "fg" + std::to_string(i), 0, 0, 0, 0, 12, 502);
  for (int i = 100; i <= 110; ++i) row("fg" + std::to_string(i), "", 0, 0, 0, 0, 12, 503);
  for (const auto& [id, fps] : std::vector<std::pair<const char*, double>>{{"fg1", 18}, {"fg2", 12}, {"fg3", 12},
                                                                           {"fg4", 12}, {"fg5", 12}, {"fg6", 12},
                                                                           {"fg10", 12}, {"fg13", 12}, {"fg14", 15},
                                                                           {"fg16", 12}, {"fg17", 10}, {"fg18", 10}})
    row(id, "", 0, 0, 0, 0, fps, 505);
  int k = 0;
  for (const char* id : {"fg201", "fg202", "fg203", "fg204", "fg205", "fg206", "fg207", "fg208", "fg213", "fg214",
                         "fg217", "fg218"}) {
    const int y = -150 + 25 * k++;
    row(id, "", 0, y, 0, -y, 0.8, 508, true);
  }
  for (const char* id : {"fg210", "fg211", "fg215", "fg216", "fg2120"}) row(id, "", 0, 0, 0, 0, 0.8, 509, true);
  row("fg209", "", 0, 0, 0, 0, 0.8, 510, true, 270);
  row("fg212", "", 0, 0, 0, 0, 0.8, 510, true, 190);
  for (int i = 220; i <= 229; ++i) row("fg" + std::to_string(i), "", 0, 0, 0, 0, 0.51, 510, true, 0);
  x << "</root>\n";
  return x.str();
}

std::string fightBgEffectXml() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
         "  <ect id=\"0\" res=\"fg200\" x=\"0\" y=\"0\"/>\n"
         "  <ect id=\"1\" res=\"fg200\" x=\"0\" y=\"0\"/>\n"
         "  <ect id=\"2\" res=\"fg500\" x=\"320\" y=\"480\"/>\n"
         "  <ect id=\"3\" res=\"fg502\" x=\"320\" y=\"480\"/>\n"
         "  <ect id=\"4\" res=\"fg500\" x=\"320\" y=\"480\"/>\n"
         "  <ect id=\"5\" res=\"fg501\" x=\"320\" y=\"480\"/>\n"
         "</root>\n";
}

std::string sizeTable(const std::string& prefix, const std::vector<int>& ids, int w, int h) {
  std::ostringstream x;
  x << "{";
  for (std::size_t i = 0; i < ids.size(); ++i)
    x << (i ? "," : "") << "\"" << prefix << ids[i] << "\":{\"w\":" << w << ",\"h\":" << h << "}";
  x << "}";
  return x.str();
}

}  // namespace

void writeTables(Out& out) {
  out.write("Data/ResPath.xml", resPathXml());
  out.write("Resource/fight/effect.xml", effectXml());
  out.write("Resource/fight/FightBgEffect.xml", fightBgEffectXml());
  out.write("atf_a/item/itemOrgiWH.json", sizeTable("item", itemIcons(), 80, 80));
  // Atlas heads by "h" + id, head files (plot and dungeon portraits) by their id.
  std::string heads = sizeTable("h", heroHeads(), 90, 90);
  const std::string files = sizeTable("", headFiles(), 92, 115);
  if (files.size() > 2) heads = heads.substr(0, heads.size() - 1) + "," + files.substr(1);
  out.write("atf_a/headImg/headOrgiWH.json", heads);
  // The settings beside the resources: the defaults, written out so they can be edited.
  out.write("settings.json", std::string("{\n  \"display.width\": 640,\n  \"display.height\": 960\n}\n"));
}

}  // namespace respack
