#pragma once
// Every module name of the client: feature folder and class joined by dots. RECHARGE and CARD are
// variables: the store edition points them at its own modules before any module exists, and every
// recharge and card entry point opens what they name.
#include <string>
#include <utility>
#include <vector>

// clang-format off
#define JH_MODULE_NAMES(X) \
  X(LOADINGBAR, "loadingbar.LoadingBar") \
  X(DROP, "drop.Drop") \
  X(START, "start.Start") \
  X(ROLE_REG, "roleReg.RoleReg") \
  X(HOME, "home.Home") \
  X(HERO, "hero.Hero") \
  X(CHUANGDANG, "chuangdang.Chuangdang") \
  X(BOTTOMMENU, "bottommenu.BottomMenu") \
  X(FIGHT, "fight.Fight") \
  X(ROLE, "role.Role") \
  X(MENTAL, "mental.Mental") \
  X(HERO_INFO, "heroInfo.HeroInfo") \
  X(TEAM, "team.Team") \
  X(ACTION_SKILL, "actionSkill.ActionSkill") \
  X(EQUIP_INFO, "equipInfo.EquipInfo") \
  X(GEST_INFO, "gestInfo.GestInfo") \
  X(EQUIP_LIST, "equipList.EquipList") \
  X(GEST_LIST, "gestList.GestList") \
  X(TRANS_POWER, "transPower.TransPower") \
  X(HERO_LIST, "heroList.HeroList") \
  X(BODILY, "bodily.Bodily") \
  X(HERO_MIND, "heroMind.HeroMind") \
  X(SWAP_MIND, "swapMind.SwapMind") \
  X(HERO_BREAK_LIST, "heroBreakList.HeroBreakList") \
  X(HERO_BREAK_SHOW, "heroBreakShow.HeroBreakShow") \
  X(GEST_LEARN, "gestLearn.GestLearn") \
  X(BAG, "bag.Bag") \
  X(HERO_TEMPLE, "heroTemple.HeroTemple") \
  X(BUDDHIST, "buddhist.Buddhist") \
  X(HERO_VISIT, "heroVisit.HeroVisit") \
  X(GET_TOKEN, "getToken.GetToken") \
  X(EXP_SWAP, "expSwap.ExpSwap") \
  X(SOUL_SWAP, "soulSwap.SoulSwap") \
  X(HERO_BOOK, "heroBook.HeroBook") \
  X(ROLE_INFO, "roleInfo.RoleInfo") \
  X(INFO_LIST, "infoList.InfoList") \
  X(EQUIP, "equip.Equip") \
  X(EQUIP_STRONG, "equipStrong.EquipStrong") \
  X(EQUIP_WASH, "equipWash.EquipWash") \
  X(EQUIP_EXTEND, "equipExtend.EquipExtend") \
  X(EQUIP_MAKE, "equipMake.EquipMake") \
  X(LOTTERY, "lottery.Lottery") \
  X(HOCK, "hock.Hock") \
  X(GEM, "gem.Gem") \
  X(GEM_MERGE, "gemMerge.GemMerge") \
  X(GEM_INLAY, "gemInlay.GemInlay") \
  X(GEM_LIST, "gemList.GemList") \
  X(SIDE, "side.Side") \
  X(SIDE_JOIN, "sideJoin.SideJoin") \
  X(SIDE_INFO, "sideInfo.SideInfo") \
  X(SIDE_LEARN, "sideLearn.SideLearn") \
  X(STUDENT, "student.Student") \
  X(STUDENT_STATUS, "studentStatus.StudentStatus") \
  X(STUDENT_LOOT, "studentLoot.StudentLoot") \
  X(STUDENT_SAVE, "studentSave.StudentSave") \
  X(STUDENT_LEARN, "studentLearn.StudentLearn") \
  X(STUDENT_OUT, "studentOut.StudentOut") \
  X(STUDENT_TEACH, "studentTeach.StudentTeach") \
  X(STUDENT_TALK, "studentTalk.StudentTalk") \
  X(STUDENT_REBEL, "studentRebel.StudentRebel") \
  X(SIDE_SWAP, "sideSwap.SideSwap") \
  X(GEST_MERGE, "gestMerge.GestMerge") \
  X(GEST_PATCH_INFO, "gestPatchInfo.GestPatchInfo") \
  X(GEST_PATCH_LOOT, "gestPatchLoot.GestPatchLoot") \
  X(TOP, "top.Top") \
  X(OTHER, "other.Other") \
  X(MALL, "mall.Mall") \
  X(ACTIVE, "active.Active") \
  X(FRIEND, "friend.Friend") \
  X(GAME_SET, "gameSet.GameSet") \
  X(VIP, "vip.Vip") \
  X(WEAPON, "weapon.Weapon") \
  X(TASK, "task.Task") \
  X(TALK, "talk.Talk") \
  X(BIWUCHANG, "biwuchang.BiWuChang") \
  X(ELITEMAP, "elitemap.EliteMap") \
  X(FUBEN, "fuben.Fuben") \
  X(GMD, "activity.guangmingding.GuangMingDing") \
  X(SHILIANTA, "activity.shilianta.ShiLianTa") \
  X(GESTLOG, "gestlog.GestLog")
// clang-format on

namespace core {

struct ModuleName {
#define JH_X(name, value) static constexpr const char* name = value;
  JH_MODULE_NAMES(JH_X)
#undef JH_X

  // Defaults "recharge.Recharge" and "card.Card".
  static inline std::string RECHARGE = "recharge.Recharge";
  static inline std::string CARD = "card.Card";

  // Every entry as (constant, module name), in declaration order, RECHARGE and CARD with their
  // values of the moment: 82 in all.
  static std::vector<std::pair<std::string, std::string>> all();
  // Back to the default edition's values.
  static void resetVariables();
};

}  // namespace core
