#pragma once
// VIP rules: the rows of "t_vip_times" grouped by rule code, answering what a rule gives the
// player at their VIP level. The server still enforces every limit.
#include <map>
#include <string>
#include <vector>

#include "data/TableMessage.h"
#include "platform/value/Value.h"

namespace data {

struct VipRule {
  int lv = 0;        // the player's VIP level
  int times = 0;     // allowed count, 0 when no row applies
  std::string tips;  // refusal text; empty = allowed
};

class VipUtils {
 public:
  static constexpr int CODE_ZSLW = 1;
  static constexpr int CODE_TLGM = 3;
  static constexpr int CODE_KLGK = 6;
  static constexpr int CODE_WGZD = 13;
  static constexpr int CODE_BWCGM = 14;
  static constexpr int CODE_SLTFP = 17;
  static constexpr int CODE_DDCS = 20;
  static constexpr int CODE_ZDJS = 101;
  static constexpr int CODE_FBSD = 102;
  static constexpr int CODE_FBZY = 103;
  static constexpr int CODE_FBKLSD = 104;
  static constexpr int CODE_WLFC = 105;
  static constexpr int CODE_SLTSZ = 106;
  static constexpr int CODE_CRXR = 107;
  static constexpr int CODE_SLTSD = 108;
  static constexpr int CODE_BWCSZ = 109;
  static constexpr int CODE_WGZDSZ = 110;
  static constexpr int CODE_YYDT = 111;
  static constexpr int CODE_MRRWHD = 112;

  static VipUtils& getInstance();

  // Groups the rows by code, converting vip_lv to an integer in the row itself. A new table replaces
  // the groups: a login to another server must not answer with the old server's rules.
  void parse(const TableMessage& msg);
  VipRule getVipByCode(int code) const;
  int getVipLv() const;
  // The code's rows, highest vip_lv first (empty when none).
  const std::vector<platform::Value>& rowsOfCode(int code) const;
  void clear() { groups_.clear(); }

 private:
  VipUtils() = default;
  std::map<int, std::vector<platform::Value>> groups_;
};

}  // namespace data
