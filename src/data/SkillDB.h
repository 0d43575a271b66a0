#pragma once
// The battle's move records, built from the configuration table "hero_skill".
#include <map>
#include <memory>
#include <string>

#include "data/TableMessage.h"

namespace data {

struct SkillVo {
  int id = 0;
  std::string name;            // skill_name
  std::string ico;             // skill_ico: picture id of the cut-in and the recommended-move box
  std::string desc;            // skill_desc
  std::string desc1;           // simple_detail
  std::string atkStartEctRes;  // "fg" + skill_attk_ico1, empty for "0"
  std::string atkEctRes;       // "fg" + skill_attk_ico2
  std::string hurtEctRes;      // "fg" + skill_attk_ico3
  bool atkStartIsFlip = false;
  bool atkIsFlip = false;
  bool hurtIsFlip = false;
  int atkType = 0;        // 1 melee, other ranged
  int showSkillName = 0;  // 0 none, 1 name caption, 2 big move cut-in
};

class SkillDB {
 public:
  static SkillDB& getInstance();
  static inline bool isParse = false;

  // Entries are replaced by id; moves of an earlier table stay.
  void parse(const TableMessage& msg);
  std::shared_ptr<const SkillVo> get(int id) const;
  void clear();

  std::map<int, std::shared_ptr<SkillVo>> db;

 private:
  SkillDB() = default;
};

}  // namespace data
