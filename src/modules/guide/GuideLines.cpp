/*
 * Holds the opening's spoken lines in tables that are built on first use and handed out by
 * reference.
 */
#include "modules/guide/GuideLines.h"

namespace modules::guide {

// Stamina in light blue; what to touch in red between 『 and 』; other names in red.
#define STAMINA(t) "<font color='#3ccdf1'>" t "</font>"
// Joins adjacent string literals at compile time, so t must be a literal and not a variable.
#define TOUCH(t) "<font color='#FF0000'>『" t "』</font>"
#define RED(t) "<font color='#FF0000'>" t "</font>"

// The static table lasts until the program exits, so callers may keep the reference. The 7 is part
// of the return type, so a further line needs the header changed too.
const std::array<GuideLine, 7>& GuideLines::home() {
  static const std::array<GuideLine, 7> lines{{
      {"少侠留步！小女子观你骨骼清奇，天赋异禀，乃百年难遇的练武奇才。不知少侠可愿与我结伴，同闯这江湖？", 1},
      {"哈哈，姑娘好眼力！实不相瞒，在下行走江湖，至今未逢敌手，天下无敌说的就是我！", 2},
      {"哦？天下无敌？既是如此英雄，为何要遮遮掩掩，不肯以真面目示人？", 1},
      {"咳，只因在下生得太过英俊，怕惹得满城女子心神不宁……至于脸上那颗痣嘛，乃是天机，不可泄露。", 2},
      {"少侠真是个好人！小女子这里有一本绝世武功秘籍，只卖十文钱，虽说是盗版的，招式倒也齐全。", 1},
      {"岂有此理！堂堂大侠，怎能练盗版秘籍？此等有辱斯文之物，速速拿开！", 2},
      {"好啦好啦，那我便与你说说江湖的规矩：你现有100点" STAMINA("体力") "，每次探险都要消耗" STAMINA("体力") "。点击下方的" TOUCH("冒险") "，这就出发吧！", 1},
  }};
  return lines;
}

// Removing a line without lowering the 3 would still compile, leaving a last entry with null text
// and speaker 0.
const std::array<GuideLine, 3>& GuideLines::walk() {
  static const std::array<GuideLine, 3> lines{{
      {"少侠请点击下方的" TOUCH("第一张地图") "，开始你的江湖之旅。", 1},
      {"怎么，看花眼了？快点击下方的" TOUCH("人物头像") "呀，人家可不会等你太久哦。", 1},
      {"点击发光的" TOUCH("格子") "即可开始冒险，每翻开一格消耗1点" STAMINA("体力") "。接下来的路，小女子就帮不了你啦，少侠保重！", 1},
  }};
  return lines;
}

const std::array<GuideLine, 3>& GuideLines::floorTips() {
  static const std::array<GuideLine, 3> lines{{
      {"前方有个凶神恶煞的莽汉挡住了去路，少侠，上前与他一战吧！", 1},
      {"路遇一位同样闯荡江湖的侠客，狭路相逢，运气好者胜。击败他还可能夺得他的" RED("声望") "哦！", 1},
      {"终于找到" RED("出口") "了！不过把守出口的家伙看上去十分厉害，少侠千万小心！", 1},
  }};
  return lines;
}

#undef STAMINA
#undef TOUCH
#undef RED

}  // namespace modules::guide
