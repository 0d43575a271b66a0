#pragma once
// Configuration records of the dungeon, one per row of tables 26, 27, 28 and 31.
#include <string>

namespace modules::fuben {

struct FubenChapterVo {
  int id = 0;  // large_map_id
  std::string name;
};

struct FubenMapVo {
  int id = 0;  // map_id
  int chapterId = 0;
  int prevMap = 0;  // 0 none
  int nextMap = 0;  // 0 none
  std::string mapIco;       // building slot on the chapter page
  std::string name;
  std::string awardHard;    // difficult_drop; empty: no hard drops
  std::string awardNormal;  // normal_drop
  std::string awardPass;    // pass_award (perfect clear)
};

struct FubenNpcVo {
  int id = 0;  // node_id
  int mapId = 0;
  int floor = 0;       // floors in the node
  std::string npcIco;  // node_img: boss head image name
  std::string nodeBg;  // node_color: floor style "1", "2" or "3"
  std::string name;
  std::string npcName;  // boss_name
  int npcLv = 0;
  int starPlot = 0;
  int endPlot = 0;
  int needLv = 0;
  int needTili = 0;     // vit_point
  int difficult = 0;    // 0 normal node
  int difficultId = 0;  // open_diffcult_node: the hard twin of a normal node
  int tjSkillId = 0;
  int costYB = 0;
};

struct FubenWordEventVo {
  int id = 0;
  std::string icon;      // "0" none
  std::string item_icon;
  std::string npc_icon;
  std::string title;
  std::string detail;
};

}  // namespace modules::fuben
