#include "platform/value/Json.h"

#include <simdjson.h>

#include <cmath>

#include "platform/formats/Utf8.h"
#include "platform/util/Trace.h"

namespace platform::json {

namespace {

Value convert(simdjson::dom::element el) {
  using T = simdjson::dom::element_type;
  switch (el.type()) {
    case T::ARRAY: {
      Value arr = Value::array();
      auto* items = arr.mutableItems();
      for (auto child : el.get_array()) items->push_back(convert(child));
      return arr;
    }
    case T::OBJECT: {
      Value obj = Value::object();
      auto* data = obj.objectData();
      for (auto field : el.get_object()) data->set(std::string(field.key), convert(field.value));
      return obj;
    }
    case T::INT64: return Value(static_cast<double>(int64_t(el)));
    case T::UINT64: return Value(static_cast<double>(uint64_t(el)));
    case T::DOUBLE: return Value(double(el));
    case T::STRING: return Value(std::string_view(el));
    case T::BOOL: return Value(bool(el));
    case T::NULL_VALUE: return Value::null();
  }
  return Value();
}

void writeString(std::string& out, std::string_view raw) {
  static const char* hex = "0123456789abcdef";
  // The text we write must parse again: malformed UTF-8 becomes U+FFFD.
  std::string repaired;
  std::string_view s = raw;
  if (!utf8::isValid(raw)) {
    repaired = utf8::encode(utf8::decode(raw));
    s = repaired;
  }
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Containers being written, to refuse a value that contains itself.
using Path = std::vector<const void*>;

bool enter(Path& path, const void* container) {
  for (const void* p : path)
    if (p == container) return false;
  if (path.size() >= kMaxWriteDepth) return false;
  path.push_back(container);
  return true;
}

void write(std::string& out, const Value& v, Path& path) {
  switch (v.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null: out += "null"; return;
    case Value::Kind::Bool: out += v.asBool() ? "true" : "false"; return;
    case Value::Kind::Number: {
      double d = v.asNumber();
      out += std::isfinite(d) ? numberToText(d) : "null";
      return;
    }
    case Value::Kind::String: writeString(out, v.asString()); return;
    case Value::Kind::Array: {
      if (!enter(path, v.arrayData())) {
        JH_TRACE("json", "array nested in itself or too deep; written as null");
        out += "null";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& item : v.items()) {
        if (!first) out += ',';
        first = false;
        write(out, item, path);
      }
      out += ']';
      path.pop_back();
      return;
    }
    case Value::Kind::Object: {
      if (!enter(path, v.objectData())) {
        JH_TRACE("json", "object nested in itself or too deep; written as null");
        out += "null";
        return;
      }
      out += '{';
      bool first = true;
      for (const auto& [key, member] : v.members()) {
        if (member.isUndefined()) continue;
        if (!first) out += ',';
        first = false;
        writeString(out, key);
        out += ':';
        write(out, member, path);
      }
      out += '}';
      path.pop_back();
      return;
    }
  }
}

}  // namespace

ParseResult parse(std::string_view text, std::size_t maxDepth) {
  ParseResult result;
  // A leading byte-order mark is tolerated (files saved by some editors carry one).
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  simdjson::dom::parser parser(text.size() + simdjson::SIMDJSON_PADDING);
  if (parser.allocate(text.size(), maxDepth) != simdjson::SUCCESS) {
    result.error = "cannot allocate parser";
    return result;
  }
  simdjson::dom::element root;
  auto err = parser.parse(text.data(), text.size(), true).get(root);
  if (err) {
    result.error = simdjson::error_message(err);
    return result;
  }
  result.value = convert(root);
  result.ok = true;
  return result;
}

Value parseOrUndefined(std::string_view text, std::string_view traceChannel) {
  auto r = parse(text);
  if (!r.ok) JH_TRACE(traceChannel, "JSON refused: ", r.error, " (", text.size(), " bytes)");
  return r.value;
}

std::string stringify(const Value& v) {
  std::string out;
  Path path;
  write(out, v, path);
  return out;
}

}  // namespace platform::json
