#pragma once
// Records of the three tables that the server sends on request: story-stage maps ("07002"),
// stage nodes ("07003") and plot lines ("07004").
#include <cstdint>
#include <string>

namespace data {

struct MapVo {
  int id = 0;
  std::string name;          // map_name
  std::string word1, word2;  // banner texts
  std::string perfectAward;  // pass_award
  std::string normalAward;   // normal_drop
  std::string hardAward;     // difficult_drop; empty hides the elite drops
};

struct GatewayVo {
  int id = 0;  // node_id
  int mapId = 0;
  int nextNodeId = 0;
  std::string name;  // node_name
  std::string ico;   // node_img: a picture id, used in texture and file names
  std::string desc;  // node_detail
  int lv = 0;        // need_lv
  int tili = 0;      // need_tl
  int dayTimes = 0;  // 0 = unlimited
  int exp = 0;
  int money = 0;
  std::string firstAward, firstAward1;
  std::string passAward, passAward1;
  int eliteId = 0;
  bool isElite = false;
  int startPlot = 0;
  int endPlot = 0;
  int tjSkillId = 0;

  // Even role ids see the "1" awards, odd ids the others.
  const std::string& firstAwardFor(std::int64_t roleId) const { return roleId % 2 == 0 ? firstAward1 : firstAward; }
  const std::string& passAwardFor(std::int64_t roleId) const { return roleId % 2 == 0 ? passAward1 : passAward; }
};

struct TalkVO {
  int id = 0;
  int order = 0;         // plot_order; lines are shown in table order, not by this
  std::string showPos;   // talk_pos: "1" speaker on the left
  int type = 0;          // plot_type
  std::string name;      // npc_name
  std::string content;   // npc_talk (simple HTML)
  std::string headRes;   // npc_ico: head picture id, "0" = the player's main hero

  bool speakerOnLeft() const { return showPos == "1"; }
};

}  // namespace data
