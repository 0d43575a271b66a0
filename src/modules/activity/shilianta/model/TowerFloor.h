#pragma once
// One floor of the tower: the server's own record, shared with mapList and changed in place by the
// ladder, so every reader (the battle's skip rule among them) sees the same stars.
#include <string>

#include "platform/value/Value.h"

namespace modules::activity::shilianta {

class TowerFloor {
 public:
  TowerFloor() = default;
  explicit TowerFloor(platform::Value record) : record_(std::move(record)) {}

  bool valid() const { return record_.isObject(); }
  const platform::Value& record() const { return record_; }
  int node_id() const { return record_["node_id"].toInt(); }
  // The stars as sent ("2" and 2 alike when read through starCount).
  platform::Value star() const { return record_["star"]; }
  int starCount() const { return record_["star"].toInt(); }
  // "0" (or 0) is not passed in this run; anything else is.
  bool passed() const { return !record_["pass_times"].looseEquals(platform::Value("0")); }
  std::string node_ico() const { return record_["node_ico"].toText(); }

  void setStar(int stars) const { record_.set("star", stars); }
  void setPassed() const { record_.set("pass_times", "1"); }

 private:
  platform::Value record_;
};

}  // namespace modules::activity::shilianta
