#include "tools/respack/Captions.h"

#include <cctype>
#include <map>

namespace respack {

namespace {

// Pictures a player taps or must recognise, by what they open or do. Skins whose screen writes
// its own caption stay out of the table, and so do backgrounds, frames, plates and tiles.
const std::map<std::string, std::string>& table() {
  static const std::map<std::string, std::string> t = {
      // The HUD's bar and strip.
      {"bottomHome", "主页"},
      {"bottomRole", "侠客"},
      {"bottomEquip", "装备"},
      {"bottomBag", "背包"},
      {"fightText", "闯荡"},
      {"chatBtn1", "聊天"},
      {"chatBtn2", "聊天"},
      {"sendBtn", "发送"},
      // The chat panel's tabs, channel marks and talker box.
      {"world0", "世界"},
      {"world1", "世界"},
      {"guild0", "阵营"},
      {"guild1", "阵营"},
      {"private0", "私聊"},
      {"private1", "私聊"},
      {"world", "世界"},
      {"guild", "阵营"},
      {"private", "私聊"},
      {"showBtn", "查看"},
      {"privateChatBtn", "私聊"},
      {"addFriendBtn", "加好友"},
      {"closeDealBtn", "关闭"},
      // The home screen's buildings, by the feature each opens.
      {"ui1", "比武场"},
      {"ui2", "排行榜"},
      {"ui3", "藏经阁"},
      {"ui4", "典当"},
      {"ui5", "名人堂"},
      {"ui6", "阵营"},
      {"ui7", "玉石坊"},
      {"ui8", "聚义塔"},
      // The home screen's buttons.
      {"mall", "商城"},
      {"lotteryBtn", "抽奖"},
      {"activeBtn", "活动"},
      {"fristPayBtn", "首充"},
      {"wulin", "试炼塔"},
      {"shenbing", "神兵"},
      {"gameSetBtn", "设置"},
      {"bubble", "聊天"},
      {"prizeBtn", "礼包"},
      {"rechangeBtn", "充值"},
      {"monCard1", "月卡"},
      {"monCard2", "月卡"},
      {"monCard3", "月卡"},
      {"monCard4", "月卡"},
      {"monCard5", "月卡"},
      {"monCard6", "月卡"},
      {"taskBtn_0", "任务"},
      {"taskBtn_1", "任务"},
      {"taskBtn_2", "任务"},
      {"taskBtn_3", "任务"},
      // The login screen and role creation.
      {"passport", "账号"},
      {"inter", "进入游戏"},
      {"server", "选择服务器"},
      {"fast", "快速注册"},
      {"login", "登录"},
      {"reg", "注册"},
      {"panelReg", "注册"},
      {"panelLogin", "登录"},
      {"okBtn", "确定"},
      {"randNameBtn", "随机"},
      // The name field's label picture.
      {"nameTitle", "名字"},
      // The arena's tabs and its two hanging buttons.
      {"biwuBtn01", "排名赛"},
      {"biwuBtn02", "排名赛"},
      {"biwuBtn03", "操练"},
      {"biwuBtn04", "操练"},
      {"biwujiangli", "奖励"},
      {"biwuzhankuang", "战况"},
      // The hero panel's shortcut into the hero book.
      {"icon_book", "英雄录"},
      // The tower's sweep, cancel and refresh, the inspire button of the tower and the boss, the
      // boss's revive.
      {"SLT_saodang", "扫荡"},
      {"SLT_cancel", "取消"},
      {"SLT_refresh", "刷新"},
      {"guwu", "鼓舞"},
      {"lijifuhuo", "立即复活"},
      // The dungeon's difficulty choices and its way back to the chapters, the stage's drop list.
      {"simple1", "普通"},
      {"simple2", "普通"},
      {"hard1", "困难"},
      {"hard2", "困难"},
      {"gobackBigmap", "返回"},
      {"dropBox", "掉落"},
      // Empty equipment and manual slots, by the kind of piece they take.
      {"arm_box", "攻击"},
      {"clothes_box", "防御"},
      {"shoe_box", "身法"},
      {"jewelry_box", "气血"},
      {"out_ack", "攻击"},
      {"inside_ack", "防御"},
      {"light_ack", "身法"},
      {"air_ack", "气血"},
      // Buttons of the feature screens that carry no caption of their screen's.
      {"goTeam", "上阵"},
      {"SLT_TOPBtn", "排行"},
      {"topBtn", "排行"},
      {"detailBtn", "规则"},
      {"refreshBtn", "刷新"},
      {"gobackBtn", "返回"},
      {"jumpBtn", "跳过"},
      {"bookBtn", "英雄录"},
      {"breakBtn", "突破"},
      {"break_icon_btn", "突破"},
      {"expSwapBtn", "兑换"},
      {"soulSwapBtn", "兑换"},
      {"caolianBtn1", "弟子"},
      {"caolianBtn2", "换一批"},
      {"saodangBtn1", "扫荡"},
      {"saodangBtn2", "扫荡"},
      {"mountBtn", "镶嵌"},
      {"washBtn", "洗炼"},
      {"recordBtn", "记录"},
      {"statusBtn", "状态"},
      {"vipBtn", "VIP"},
      {"zhankuanBtn", "回放"},
      {"rechargeBtn", "充值"},
      {"startBtn1", "开始"},
      {"startBtn2", "开始"},
      {"sideBtn", "阵营"},
      {"learnBtn", "学艺"},
      {"apprenBtn", "弟子"},
      {"swapBtn", "交换"},
      {"joinBtn1", "加入"},
      {"joinBtn2", "加入"},
      {"goBtn", "前往"},
      // The formation page's bonus panel (held) and its way into the hero temple.
      {"teamBuff", "加成"},
      {"templeBtn", "名人堂"},
      // The item use dialog's steps: raise and lower the count.
      {"addBtn", "+"},
      {"reduceBtn", "−"},
      // The black market's label before its next refresh time.
      {"nextRefresh", "下次刷新"},
      // Role creation's title.
      {"title_1", "创建角色"},
  };
  return t;
}

bool asciiOnly(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

const std::string& captionOf(const std::string& name) {
  static const std::string none;
  auto it = table().find(name);
  // A tab's chosen skin ("sideBtnOn") says what its plain skin says.
  if (it == table().end() && name.size() > 2 && name.compare(name.size() - 2, 2, "On") == 0)
    it = table().find(name.substr(0, name.size() - 2));
  return it == table().end() ? none : it->second;
}

std::string shownText(const std::string& label) {
  if (const auto& c = captionOf(label); !c.empty()) return c;
  // Words of the game carry characters past ASCII; a sign is one character, not a digit (ids are
  // file names).
  if (!asciiOnly(label) || (label.size() == 1 && !std::isdigit(static_cast<unsigned char>(label[0])))) return label;
  return "";
}

}  // namespace respack
