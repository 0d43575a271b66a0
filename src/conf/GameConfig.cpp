/*
 * Derives the run-time part of the configuration: the endpoint addresses from the settings, the
 * version texts from VER, and random role names from two tables. The endpoints are static strings
 * that applySettings() rebuilds as a whole, first during static initialisation with whatever the
 * settings hold then, and again when called after the settings file is loaded. The store edition's
 * address is not kept but put together on each call.
 */
#include "conf/GameConfig.h"

#include <cmath>

#include "platform/settings/Settings.h"

namespace conf {

namespace {

std::string accountBase() {
  auto& s = platform::Settings::instance();
  return s.getString("game.account_scheme", "http") + "://" + s.getString("game.account_host", "127.0.0.1") + ":" +
         std::to_string(s.getInt("game.account_port", 8888));
}

// Fills the endpoints before main(); applySettings() repeats it once the settings file is read.
const bool kApplied = (GameConfig::applySettings(), true);

// Maps r to the nearest index from 0 to last. With last = 201, r = 0.5 gives floor(100.5 + 0.5) =
// 101, and r = 0.999 gives floor(201.299) = 201. Because of the rounding, the first and last
// entries get half the share of an inner one.
std::size_t nearestIndex(double r, std::size_t last) {
  if (!(r >= 0)) r = 0;  // NaN too
  double i = std::floor(r * static_cast<double>(last) + 0.5);
  // The comparison is made on doubles before the cast, since converting a double too large for
  // size_t is undefined; an r above 1, even infinity, ends at last.
  return i > static_cast<double>(last) ? last : static_cast<std::size_t>(i);
}

}  // namespace

// Each call overwrites every field set here, so calling it after a server was chosen puts HOST and
// PORT back to the settings' values.
void GameConfig::applySettings() {
  (void)kApplied;
  auto& s = platform::Settings::instance();
  const std::string base = accountBase();
  SERVER_LIST = base + "/serverList.php";
  // Fast registration carries its parameters in the address; the other two gateway addresses are
  // bare and identical.
  FAST_REG_PASSPORT = base + "/gateway.php?mod=1&act=1";
  REG_PASSPORT = base + "/gateway.php";
  PASSPORT_LOGIN = base + "/gateway.php";
  HOST = s.getString("game.host", "127.0.0.1");
  PORT = static_cast<int>(s.getInt("game.port", 9999));
}

std::string GameConfig::verNumber() {
  std::string_view v = VER;
  auto colon = v.find(':');
  // For "Ver:1.0.2" the colon is at 3 and the text from 4 on is returned; without a colon the
  // whole of VER is.
  return std::string(colon == std::string_view::npos ? v : v.substr(colon + 1));
}

std::string GameConfig::verQuery() { return "?ver=" + verNumber(); }

std::string GameConfig::storeServerList() {
  auto& s = platform::Settings::instance();
  return s.getString("game.store_account_scheme", "http") + "://" +
         s.getString("game.store_account_host", "127.0.0.1") + ":" +
         std::to_string(s.getInt("game.store_account_port", 8888)) + "/Orca/serverList.php";
}

// The caller supplies the random numbers, so the same pair gives the same name: (0, 0) is "赵泽沛",
// and 0.5 as r2 picks index floor(112.5 + 0.5) = 113, "天妍".
std::string GameConfig::randomRoleName(double r1, double r2) {
  return std::string(REG_FRIST_NAMES[nearestIndex(r1, REG_FRIST_NAMES.size() - 1)]) +
         std::string(REG_SECOND_NAMES[nearestIndex(r2, REG_SECOND_NAMES.size() - 1)]);
}

// 240 gives 2. Id 0 matches the placeholder at index 0, so only a result above 0 means a real
// token.
int GameConfig::tokenIndexOf(int itemId) {
  for (std::size_t i = 0; i < TOKEN_ID.size(); ++i)
    if (TOKEN_ID[i] == itemId) return static_cast<int>(i);
  return -1;
}

// 146 one-character surnames, then 56 two-character ones.
const std::array<std::string_view, 202> GameConfig::REG_FRIST_NAMES = {
    "赵", "钱", "孙", "李", "周", "吴", "郑", "王", "冯", "陈", "褚", "卫", "蒋", "沈", "韩", "杨",
    "朱", "秦", "尤", "许", "何", "吕", "施", "张", "孔", "曹", "严", "华", "金", "魏", "陶", "姜",
    "戚", "谢", "邹", "喻", "柏", "水", "窦", "章", "云", "苏", "潘", "葛", "奚", "范", "彭", "郎",
    "鲁", "韦", "昌", "马", "苗", "凤", "花", "方", "俞", "任", "袁", "柳", "酆", "鲍", "史", "唐",
    "费", "廉", "岑", "薛", "雷", "贺", "倪", "汤", "滕", "殷", "罗", "毕", "郝", "邬", "安", "常",
    "乐", "于", "时", "傅", "皮", "卞", "齐", "康", "伍", "余", "元", "卜", "顾", "孟", "平", "黄",
    "和", "穆", "萧", "尹", "姚", "邵", "湛", "汪", "祁", "毛", "禹", "狄", "米", "贝", "明", "臧",
    "计", "伏", "成", "戴", "谈", "宋", "茅", "庞", "熊", "纪", "舒", "屈", "项", "祝", "董", "梁",
    "杜", "阮", "蓝", "闵", "席", "季", "麻", "强", "贾", "路", "娄", "危", "江", "童", "颜", "郭",
    "梅", "帅", "梁丘", "万俟", "司马", "上官", "欧阳", "夏侯", "诸葛", "闻人", "东方", "赫连", "皇甫", "尉迟", "公羊", "澹台",
    "公冶", "宗政", "濮阳", "淳于", "单于", "太叔", "申屠", "公孙", "仲孙", "轩辕", "令狐", "钟离", "宇文", "长孙", "慕容", "鲜于",
    "闾丘", "司徒", "司空", "亓官", "司寇", "子车", "颛孙", "端木", "巫马", "公西", "漆雕", "乐正", "壤驷", "公良", "拓跋", "夹谷",
    "宰父", "谷梁", "段干", "百里", "东郭", "南门", "呼延", "微生", "左丘", "羊舌",
};

// Two-character given names; a few stand twice, which makes them likelier.
const std::array<std::string_view, 226> GameConfig::REG_SECOND_NAMES = {
    "泽沛", "宇祥", "泽祥", "泽轩", "泽杰", "泽辰", "泽航", "泽萱", "泽妍", "泽宁", "泽菲", "泽岚", "宇沛", "宇然", "宇涵", "宇豪",
    "宇远", "宇琪", "宇怡", "宇彤", "宇悦", "宇林", "宇瑶", "浩祥", "浩轩", "浩杰", "浩辰", "浩航", "浩萱", "浩妍", "浩宁", "浩菲",
    "浩岚", "子沛", "子然", "子涵", "子豪", "子远", "子琪", "子怡", "子彤", "子悦", "子林", "子瑶", "梓祥", "梓轩", "梓杰", "梓辰",
    "梓航", "梓萱", "梓妍", "梓宁", "梓菲", "梓岚", "俊沛", "俊然", "俊涵", "俊豪", "俊远", "俊琪", "俊怡", "俊彤", "俊悦", "俊林",
    "俊瑶", "嘉祥", "嘉轩", "嘉杰", "嘉辰", "嘉航", "嘉萱", "嘉妍", "嘉宁", "嘉菲", "嘉岚", "文沛", "文然", "文涵", "文豪", "文远",
    "文琪", "文怡", "文彤", "文悦", "文林", "文瑶", "志祥", "志轩", "志杰", "志辰", "志航", "志萱", "志妍", "志宁", "志菲", "志岚",
    "明沛", "明然", "明涵", "明豪", "明远", "明琪", "明怡", "明彤", "明悦", "明林", "明瑶", "天祥", "天轩", "天杰", "天辰", "天航",
    "天萱", "天妍", "天宁", "天菲", "天岚", "雨沛", "雨然", "雨涵", "雨豪", "雨远", "雨琪", "雨怡", "雨彤", "雨悦", "雨林", "雨瑶",
    "思祥", "思轩", "思杰", "思辰", "思航", "思萱", "思妍", "思宁", "思菲", "思岚", "欣沛", "欣然", "欣涵", "欣豪", "欣远", "欣琪",
    "欣怡", "欣彤", "欣悦", "欣林", "欣瑶", "若祥", "若轩", "若杰", "若辰", "若航", "若萱", "若妍", "若宁", "若菲", "若岚", "婉沛",
    "婉然", "婉涵", "婉豪", "婉远", "婉琪", "婉怡", "婉彤", "婉悦", "婉林", "婉瑶", "雅祥", "雅轩", "雅杰", "雅辰", "雅航", "雅萱",
    "雅妍", "雅宁", "雅菲", "雅岚", "静沛", "静然", "静涵", "静豪", "静远", "静琪", "静怡", "静彤", "静悦", "静林", "静瑶", "晓祥",
    "晓轩", "晓杰", "晓辰", "晓航", "晓萱", "晓妍", "晓宁", "晓菲", "晓岚", "诗沛", "诗然", "诗涵", "诗豪", "诗远", "诗琪", "诗怡",
    "诗彤", "诗悦", "诗林", "诗瑶", "云祥", "云轩", "云杰", "云辰", "云航", "云萱", "云妍", "云宁", "云菲", "云岚", "泽然", "泽萱",
    "子林", "咏荷",
};

}  // namespace conf
