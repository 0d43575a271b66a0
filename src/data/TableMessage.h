#pragma once
// One configuration table as the archive carries it: {data: {table_type, table: [rows]}}.
#include "platform/value/Value.h"

namespace data {

using TableMessage = platform::Value;

// table_type as an integer (0 when missing or not a number).
inline int tableTypeOf(const TableMessage& msg) { return msg.get("data").get("table_type").toInt(); }
// The rows; an empty array when the message carries none.
inline platform::Value tableRowsOf(const TableMessage& msg) {
  platform::Value rows = msg.get("data").get("table");
  return rows.isArray() ? rows : platform::Value::array();
}

}  // namespace data
