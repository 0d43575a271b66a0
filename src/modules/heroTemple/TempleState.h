#pragma once
// The temple state reply ("03016" data): which page comes first and the exchange tables.
#include "platform/value/Value.h"

namespace modules::heroTemple {

class TempleState {
 public:
  // The record of the unfinished visit; null when the first page is the recruitment page
  // (false, missing, or anything that is not an object).
  static platform::Value unfinishedVisit(const platform::Value& data);
  // Fills the run-wide exchange tables from the fields the reply carries; a field of the wrong
  // shape leaves its table as it was.
  static void applyTables(const platform::Value& data);
};

}  // namespace modules::heroTemple
